// The memory's files: the card file and its check, the answer log, the
// state folder, two quizzes at once and crashes in the middle of a write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "calendar.h"
#include "memory.h"
#include "state_folder.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed with everything in it when the object goes out of
// scope. Pass its path around and not the object, because the destructor of a copy would remove
// the same folder.
struct Folder {
    std::string path;
    Folder() {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char name[] = "/tmp/memory_test.XXXXXX";
        path = ::mkdtemp(name);
    }
    ~Folder() { fs::remove_all(path); }
};

// A file that cannot be opened reads as an empty string, so a comparison with the expected text is
// what shows it missing.
std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the file held. The temporary stream is closed at the end of the statement, so
// the text can be read back by the very next line.
void write_text(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The default day 20833 is 2027-01-15; the tests count their due days from it.
AnswerEntry answer(const std::string& word, bool right, long day = 20833,
                   CardDirection direction = CardDirection::portuguese_shown) {
    return AnswerEntry{day, "esp_baz.reg", direction, right, word};
}

// Counts the answer lines of the log.
size_t logged_answers(const std::string& folder) {
    LogTail tail;
    std::string fault;
    EXPECT_TRUE(log_read_tail(folder + "/answers.log", 0, tail, fault)) << fault;
    return tail.answers.size();
}

// The cards and runs of a bank as its file would hold them, whatever part
// of the log the memory has read.
std::string cards_of(BankMemory bank) {
    // The bank came in by value, so the caller keeps its own offset. Without this, two banks with
    // equal cards would give different texts when they had read the log up to different points.
    bank.log_bytes = 0;
    return card_file_text(bank);
}

// Adds up answers and not cards: a word answered three times in one direction is one card but
// counts 3 here.
int answers_on_cards(const BankMemory& bank) {
    int total = 0;
    for (const Card& card : bank.cards) total += card.answers;
    return total;
}

// Writes a bank out, reads it back and writes it again: equal texts show that nothing was lost on
// the way. The same text is then spoiled in several ways, each of which card_file_read has to
// refuse.
TEST(CardFile, WhatIsWrittenReadsBackAndAnyDamageFailsTheCheck) {
    BankMemory bank = empty_bank_memory("esp_baz.reg");
    apply_answer(bank, answer("domo", false));
    apply_answer(bank, answer("c^evalo", true, 20834, CardDirection::esperanto_shown));
    apply_answer(bank, answer("domo", true, 20834));
    apply_run(bank, RunEntry{20834, "esp_baz.reg", RunKind::review, 12, 9});
    bank.log_bytes = 4321;
    std::string text = card_file_text(bank);
    BankMemory back = empty_bank_memory("esp_baz.reg");
    std::string fault;
    ASSERT_TRUE(card_file_read(text, back, fault)) << fault;
    ASSERT_EQ(back.cards.size(), 2u);
    EXPECT_EQ(card_file_text(back), text);
    EXPECT_EQ(back.log_bytes, 4321);
    // Both answers to "domo" were given in the same direction, so they share one card; with
    // "c^evalo" that makes the two cards counted above.
    EXPECT_EQ(find_card(back, CardDirection::portuguese_shown, "domo")->answers, 2);
    // A first answer that is right puts the card off by two days, here from 20834 to 20836.
    EXPECT_EQ(find_card(back, CardDirection::esperanto_shown, "c^evalo")->due_day, 20834 + 2);

    struct Damage {
        const char* name;
        std::string text;
    };
    std::string flipped = text;
    // "Domo" has the same length and could be a word, so the layout of the file gives no hint of
    // the change; only the check over its contents can.
    flipped[text.find("domo")] = 'D';
    const Damage damages[] = {
        {"one letter changed", flipped},
        {"cut short", text.substr(0, text.size() / 2)},
        {"last line cut", text.substr(0, text.size() - 3)},
        {"a line added after the end", text + "card\tpt\n"},
        {"empty", ""},
        {"another bank's file",
         [&] {
             // This text comes straight from card_file_text and is undamaged. It has to be refused
             // because the bank being read into was made for esp_baz.reg.
             BankMemory other = bank;
             other.bank = "esp_por.reg";
             return card_file_text(other);
         }()},
    };
    for (const Damage& d : damages) {
        EXPECT_FALSE(card_file_read(d.text, back, fault)) << d.name;
    }
}

// An append that simply wrote at the end would join the new answer to the unfinished piece and
// spoil both. The test follows the log through the crash, the next append and a read from the
// middle.
TEST(AnswerLog, ALineCutShortByACrashIsDroppedBeforeTheNextOne) {
    Folder folder;
    std::string log = folder.path + "/answers.log";
    std::string why;
    ASSERT_TRUE(log_append(log, log_answer_line(answer("domo", true)), why)) << why;
    std::string whole = read_text(log);
    // The first append to a log that does not exist yet also writes its heading line.
    EXPECT_EQ(whole.rfind("verdalumo-log 1\n", 0), 0u);
    write_text(log, whole + "answer\t2027-01-15\tesp_b");  // the piece a kill left
    LogTail tail;
    ASSERT_TRUE(log_read_tail(log, 0, tail, why));
    EXPECT_EQ(tail.answers.size(), 1u) << "an unfinished line is not read";
    // The end is the offset just after the last finished line, not the size of the file, so a
    // later read from there misses nothing.
    EXPECT_EQ(tail.end, static_cast<long>(whole.size()));
    ASSERT_TRUE(log_append(log, log_answer_line(answer("arbo", false)), why)) << why;
    ASSERT_TRUE(log_read_tail(log, 0, tail, why));
    ASSERT_EQ(tail.answers.size(), 2u);
    EXPECT_EQ(tail.answers[1].word, "arbo");
    // With the piece cut off, "arbo" starts exactly where the whole log used to end. The same tail
    // object is used again, and the count going from 2 back to 1 shows that each read replaces its
    // answers.
    ASSERT_TRUE(log_read_tail(log, static_cast<long>(whole.size()), tail, why));
    ASSERT_EQ(tail.answers.size(), 1u) << "read from an offset";
    EXPECT_FALSE(tail.answers[0].right);
}

TEST(StateFolder, MadeWhereTheEnvironmentSaysAndPrivate) {
    Folder folder;
    setenv("XDG_STATE_HOME", (folder.path + "/state").c_str(), 1);
    EXPECT_EQ(state_folder_path(), folder.path + "/state/verdalumo");
    setenv("XDG_STATE_HOME", "relative/path", 1);
    setenv("HOME", folder.path.c_str(), 1);
    EXPECT_EQ(state_folder_path(), folder.path + "/.local/state/verdalumo")
        << "a relative XDG_STATE_HOME is passed over";
    // With this gone, memory_start, which gets no folder here, has to find its place through HOME.
    unsetenv("XDG_STATE_HOME");
    Memory memory;
    ASSERT_TRUE(memory_start(memory, "vedaz"));
    struct stat info;
    ASSERT_EQ(::stat((folder.path + "/.local/state/verdalumo").c_str(), &info), 0);
    // The mask leaves out the file type bits that st_mode also holds. The folder above, .local, is
    // checked as well, since it had to be made on the way.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((folder.path + "/.local").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(memory.notices.empty());
}

TEST(StateFolder, AFolderThatCannotBeWrittenGivesOneLineAndNoMemory) {
    Folder folder;
    // A path through a plain file cannot be made, even by root (which the
    // permission bits of a folder would not stop).
    write_text(folder.path + "/file", "");
    Memory memory;
    EXPECT_FALSE(memory_start(memory, "vedaz", folder.path + "/file/verdalumo"));
    ASSERT_EQ(memory.notices.size(), 1u);
    EXPECT_NE(memory.notices[0].find("memory off"), std::string::npos) << memory.notices[0];
    BankMemory bank = memory_load(memory, "esp_baz.reg");
    // With the memory off, keeping and saving must still be harmless to call: no second notice
    // comes, and the bank in hand gets no card either.
    memory_keep_answer(memory, bank, answer("domo", true));
    memory_save(memory, bank);
    EXPECT_EQ(memory.notices.size(), 1u) << "nothing more is tried";
    EXPECT_TRUE(bank.cards.empty());
}

// Loading joins two sources: the card file, if there is one, and the answers logged after the
// offset stored in it. The test goes through the log alone, then the card file with one later
// answer.
TEST(Memory, AnswersKeptAreThereAfterLoadingWithOrWithoutASave) {
    Folder folder;
    Memory memory;
    ASSERT_TRUE(memory_start(memory, "vedaz", folder.path));
    BankMemory bank = memory_load(memory, "esp_baz.reg");
    memory_keep_answer(memory, bank, answer("domo", false));
    memory_keep_answer(memory, bank, answer("arbo", true));
    BankMemory other = empty_bank_memory("esp_por.reg");
    // Both banks write to the same log, so each load has to pick out its own answers: "lernejo"
    // must not turn up among the two cards of esp_baz.reg.
    memory_keep_answer(memory, other,
                       AnswerEntry{20833, "esp_por.reg", CardDirection::esperanto_shown, false, "lernejo"});
    EXPECT_EQ(memory_load(memory, "esp_baz.reg").cards.size(), 2u) << "from the log alone";
    memory_save(memory, bank);
    EXPECT_TRUE(fs::exists(folder.path + "/esp_baz.cards"));
    memory_keep_answer(memory, bank, answer("domo", true, 20834));
    BankMemory again = memory_load(memory, "esp_baz.reg");
    EXPECT_EQ(cards_of(again), cards_of(bank)) << "the card file and the answer after it";
    // One answer comes from the card file and one from the log after it. Reading the log from its
    // start on top of the card file would count the first one twice and give 3.
    EXPECT_EQ(find_card(again, CardDirection::portuguese_shown, "domo")->answers, 2);
    EXPECT_EQ(memory_load(memory, "esp_por.reg").cards.size(), 1u);
    EXPECT_TRUE(memory.notices.empty());
}

// Cards are ordered by due day, and those due on the same day by the day they were last answered.
// A first answer gives one day when wrong and two when right, which is where the days noted below
// come from.
TEST(Memory, DueCardsComeMostOverdueFirst) {
    BankMemory bank = empty_bank_memory("esp_baz.reg");
    apply_answer(bank, answer("tri", true, 20830));   // due 20832
    apply_answer(bank, answer("unu", false, 20830));  // due 20831
    apply_answer(bank, answer("du", false, 20831));   // due 20832, answered later than "tri"
    apply_answer(bank, answer("kvar", true, 20833));  // due 20835
    std::vector<Card> due = memory_due_cards(bank, 20833, 100);
    ASSERT_EQ(due.size(), 3u);
    EXPECT_EQ(due[0].word, "unu");
    EXPECT_EQ(due[1].word, "tri");
    EXPECT_EQ(due[2].word, "du");
    EXPECT_EQ(memory_due_cards(bank, 20833, 2).size(), 2u);
    EXPECT_EQ(memory_due_count(bank, 20833), 3u);
    // Looks only for days after the one given: on 20833 that is "kvar", due 20835. On 20835 "kvar"
    // is itself due and nothing follows, hence -1.
    EXPECT_EQ(memory_next_due_day(bank, 20833), 20835);
    EXPECT_EQ(memory_next_due_day(bank, 20835), -1);
}

TEST(Memory, ADamagedFileIsSetAsideAndTheCardsComeBackFromTheLog) {
    Folder folder;
    // The name of a file set aside ends in today's date, so the day is fixed to make that name
    // known.
    setenv("VERDALUMO_TODAY", "2027-01-15", 1);
    Memory memory;
    ASSERT_TRUE(memory_start(memory, "vedaz", folder.path));
    BankMemory bank = memory_load(memory, "esp_baz.reg");
    memory_keep_answer(memory, bank, answer("domo", false));
    memory_save(memory, bank);
    // Kept after the save, so "arbo" is in the log but not in the card file that is about to be
    // damaged.
    memory_keep_answer(memory, bank, answer("arbo", true));
    std::string cards = folder.path + "/esp_baz.cards";
    std::string text = read_text(cards);
    text[text.find("domo")] = 'X';
    write_text(cards, text);
    BankMemory again = memory_load(memory, "esp_baz.reg");
    ASSERT_EQ(memory.notices.size(), 1u);
    std::string aside = cards + ".damaged-2027-01-15";
    EXPECT_NE(memory.notices[0].find(aside), std::string::npos) << memory.notices[0];
    EXPECT_EQ(read_text(aside), text) << "kept as it was";
    // The offset in a damaged file cannot be used, so the log is read from its start; "domo" comes
    // back as well as "arbo".
    EXPECT_EQ(cards_of(again), cards_of(bank)) << "rebuilt from the whole log";
    EXPECT_TRUE(fs::exists(cards)) << "written anew at once";

    // A log that is not a log is set aside too; the cards keep what it held.
    write_text(folder.path + "/answers.log", "garbage\n");
    BankMemory third = memory_load(memory, "esp_baz.reg");
    ASSERT_EQ(memory.notices.size(), 2u);
    EXPECT_TRUE(fs::exists(folder.path + "/answers.log.damaged-2027-01-15"));
    // These two cards can only come from the card file that the load before wrote anew, as the log
    // now holds nothing of use.
    EXPECT_EQ(third.cards.size(), 2u);
    memory_keep_answer(memory, third, answer("domo", true));
    // One answer from the card file and one from the new log: the offset that belonged to the old
    // log must not hide the new line.
    EXPECT_EQ(find_card(memory_load(memory, "esp_baz.reg"), CardDirection::portuguese_shown, "domo")->answers, 2);
    EXPECT_EQ(memory.notices.size(), 2u);
    unsetenv("VERDALUMO_TODAY");
}

// A child process that keeps answers (and saves every few), telling the
// parent on a pipe after each answer kept; it never returns.
[[noreturn]] void keep_answers(const std::string& folder, const std::string& word_prefix, int count, int pipe_fd) {
    Memory memory;
    // Leaves by _Exit throughout, which runs no destructors or exit handlers. A normal exit from
    // the forked copy could run the test program's own clean-up in the child.
    if (!memory_start(memory, "vedaz", folder)) std::_Exit(3);
    BankMemory bank = memory_load(memory, "esp_baz.reg");
    for (int i = 0; i < count; ++i) {
        // The words repeat after 37 and every third answer, starting with the first, is wrong, so
        // cards are both made and updated.
        memory_keep_answer(memory, bank, answer(word_prefix + std::to_string(i % 37), i % 3 != 0));
        // The byte goes out only once the answer has been kept, so the parent can never count more
        // answers than were logged.
        if (pipe_fd >= 0 && ::write(pipe_fd, "k", 1) != 1) std::_Exit(4);
        if (i % 7 == 6) memory_save(memory, bank);
    }
    memory_save(memory, bank);
    std::_Exit(memory.on && memory.notices.empty() ? 0 : 5);
}

TEST(Memory, TwoQuizzesAtOnceKeepEachOthersAnswers) {
    Folder folder;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = fork();
        ASSERT_GE(children[c], 0);
        // The different prefixes keep the words of the two children apart: 150 answers each over
        // 37 words make 300 answers on 74 cards.
        if (children[c] == 0) keep_answers(folder.path, c == 0 ? "a" : "b", 150, -1);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    Memory memory;
    ASSERT_TRUE(memory_start(memory, "vedaz", folder.path));
    EXPECT_EQ(logged_answers(folder.path), 300u);
    BankMemory bank = memory_load(memory, "esp_baz.reg");
    EXPECT_EQ(answers_on_cards(bank), 300);
    EXPECT_EQ(bank.cards.size(), 74u);
    // The card file alone, as the last save left it, holds them all too.
    BankMemory saved = empty_bank_memory("esp_baz.reg");
    std::string fault;
    ASSERT_TRUE(card_file_read(read_text(folder.path + "/esp_baz.cards"), saved, fault)) << fault;
    // Whichever child saved last must have taken in the other's log lines before writing; saving
    // only its own cards would leave the total short of 300.
    EXPECT_EQ(answers_on_cards(saved), 300);
}

// Every round goes on in the same folder, so each child starts from what the last kill left
// behind. The seed fixes the waiting times, but where in its work a child is struck still varies.
TEST(Memory, KillsAtRandomMomentsLoseNothingButTheAnswerInFlight) {
    Folder folder;
    std::mt19937 random(2027);
    size_t acknowledged = 0;
    for (int round = 0; round < 80; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            // Far more answers than fit in the 30 milliseconds at most before the kill, so the
            // child is still at work when it comes.
            keep_answers(folder.path, "w", 1000000, fds[1]);
        }
        ::close(fds[1]);
        usleep(std::uniform_int_distribution<int>(0, 30000)(random));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        char buffer[4096];
        // Bytes already in the pipe outlive the child. The loop ends when read returns 0, which
        // needs every writing end closed: the parent's just after the fork, the child's by its
        // death.
        for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) acknowledged += static_cast<size_t>(n);
        ::close(fds[0]);

        Memory memory;
        ASSERT_TRUE(memory_start(memory, "vedaz", folder.path));
        BankMemory bank = memory_load(memory, "esp_baz.reg");
        // A kill must not leave a file that has to be set aside. The message reads the first
        // notice only when the check fails, so an empty list is never indexed.
        ASSERT_TRUE(memory.notices.empty()) << "round " << round << ": " << memory.notices[0];
        size_t logged = logged_answers(folder.path);
        ASSERT_GE(logged, acknowledged) << "round " << round;
        // The one extra answer is for a child killed after logging it but before writing its byte
        // to the pipe.
        ASSERT_LE(logged, acknowledged + 1) << "round " << round << ": at most the answer in flight";
        ASSERT_EQ(static_cast<size_t>(answers_on_cards(bank)), logged) << "round " << round;
        // Takes over the logged number, including an answer that was never acknowledged, so the
        // allowance of one starts afresh in each round and does not add up.
        acknowledged = logged;
        // An early kill can come before the first save, so the file may not exist yet; once it
        // does, it must read as whole after any kill.
        if (fs::exists(folder.path + "/esp_baz.cards")) {
            BankMemory saved = empty_bank_memory("esp_baz.reg");
            std::string fault;
            ASSERT_TRUE(card_file_read(read_text(folder.path + "/esp_baz.cards"), saved, fault)) << fault;
        }
    }
    // Without this the test could pass with every child killed before it had kept anything.
    EXPECT_GT(acknowledged, 100u) << "the kills came while answers were being kept";
}

}  // namespace
