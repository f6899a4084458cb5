// The quiz with its memory on: answers kept, the review of option 3 on a
// later day (the missed words back, in order, on the question screen), the
// result's extra line and the screen of a review with nothing due.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "console.h"
#include "quiz.h"
#include "support/bank_fixture.h"

namespace {

namespace fs = std::filesystem;

struct MemoryCourse {
    TempDir dir;
    InDirectory here{dir.path};
    TempDir state;
    MemoryCourse() {
        write_bytes("esp_baz.reg", numbered_bank(WORD_BANKS[0].pairs, "baz-"));
        write_bytes("esp_por.reg", numbered_bank(WORD_BANKS[1].pairs, "por-"));
    }
    ~MemoryCourse() {
        stop_quiz_memory();
        unsetenv("VERDALUMO_TODAY");
    }
};

// Runs the whole quiz on a day, with the memory in a folder, as one program
// run; true when it ended (false: it waits after the script's last key).
bool run_remembering(const std::string& day, const std::string& folder, const std::vector<int>& keys) {
    setenv("VERDALUMO_TODAY", day.c_str(), 1);
    stop_quiz_memory();
    start_quiz_memory(folder);
    start_test_console(keys);
    set_quiz_seed(1234);
    try {
        run_vedaz();
        return true;
    } catch (const ScriptEnded&) {
        return false;
    }
}

// The word asked on the screen (row 7, between its quotes).
std::string asked_word() {
    std::string row = cells_text(28, 7, 40);
    return row.substr(1, row.find('"', 1) - 1);
}

// The key of the right or of a wrong answer to the question on screen:
// the right word of "baz-eoN" is "baz-ptN".
int answer_key(bool right) {
    std::string word = asked_word();
    std::string wanted = word.replace(word.find("eo"), 2, "pt");
    for (int row = 9; row <= 11; ++row) {
        if (cells_text(28, row, static_cast<int>(wanted.size()) + 1) == wanted + " ") {
            return right ? '0' + (row - 8) : '0' + (row - 8) % 3 + 1;
        }
    }
    ADD_FAILURE() << "no right word on screen for " << word;
    return 'S';
}

// Keys that answer the next questions by a pattern, found by running the
// program up to each question on a copy of the memory (so that the runs
// that find the keys keep nothing).
std::vector<int> keys_answering(const std::string& day, const std::string& folder, std::vector<int> keys,
                                const std::vector<bool>& pattern, std::vector<std::string>* asked = nullptr) {
    for (bool right : pattern) {
        TempDir scratch;
        fs::copy(folder, scratch.path, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        EXPECT_FALSE(run_remembering(day, scratch.path, keys));
        if (asked) asked->push_back(asked_word());
        keys = keys + std::vector<int>{answer_key(right), CHAR_ENTER};
    }
    return keys;
}

std::string read_log(const std::string& folder) {
    std::ifstream in(folder + "/answers.log");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(QuizMemory, MissedWordsComeBackOnOption3InTheOrderMissed) {
    MemoryCourse course;
    // 15 January: three Esperanto words, the first and third missed.
    std::vector<std::string> asked;
    std::vector<int> keys = keys_answering("2027-01-15", course.state.path, {'1', '2'}, {false, true, false}, &asked);
    ASSERT_TRUE(run_remembering("2027-01-15", course.state.path, keys + std::vector<int>{'S', CHAR_ENTER, '*'}));
    ASSERT_EQ(asked.size(), 3u);
    std::string log = read_log(course.state.path);
    EXPECT_NE(log.find("answer\t2027-01-15\tesp_baz.reg\teo\twrong\t" + asked[0] + "\n"), std::string::npos) << log;
    EXPECT_NE(log.find("answer\t2027-01-15\tesp_baz.reg\teo\tright\t" + asked[1] + "\n"), std::string::npos) << log;
    EXPECT_NE(log.find("run\t2027-01-15\tesp_baz.reg\teo\t3\t1\n"), std::string::npos) << log;

    // The same day nothing is due yet: the menu counts 0.
    run_remembering("2027-01-15", course.state.path, {'1'});
    EXPECT_EQ(cells_text(15, 13, 50), "  Revisar as palavras que errei (0)     [3]       ");

    // 16 January: the two missed words are due.
    run_remembering("2027-01-16", course.state.path, {'1'});
    expect_screen("mode_menu_review");
    run_remembering("2027-01-16", course.state.path, {'1', '3'});
    expect_screen("review_question");
    EXPECT_EQ(asked_word(), asked[0]);

    // Missed again, the first word comes back after the third.
    std::vector<std::string> reviewed;
    keys = keys_answering("2027-01-16", course.state.path, {'1', '3'}, {false, true, true}, &reviewed);
    EXPECT_EQ(reviewed, (std::vector<std::string>{asked[0], asked[2], asked[0]}));
    EXPECT_FALSE(run_remembering("2027-01-16", course.state.path, keys));
    expect_screen("review_result");
    EXPECT_EQ(cells_text(25, 11, 40), "2 palavras voltam a partir de 18/01     ");

    // Nothing left today: one screen says so and when, and waits for ENTER.
    EXPECT_FALSE(run_remembering("2027-01-16", course.state.path, std::vector<int>{'1', '3'} + typed("oi")));
    expect_screen("review_nothing_due");
    EXPECT_FALSE(run_remembering("2027-01-16", course.state.path, {'1', '3', CHAR_ENTER}));
    EXPECT_EQ(cells_text(15, 13, 50), "  Revisar as palavras que errei (0)     [3]       ");
    log = read_log(course.state.path);
    EXPECT_NE(log.find("run\t2027-01-16\tesp_baz.reg\trev\t3\t2\n"), std::string::npos) << log;
}

TEST(QuizMemory, TheOtherDirectionAndTheOtherBankKeepTheirOwnCards) {
    MemoryCourse course;
    std::vector<std::string> asked;
    std::vector<int> keys = keys_answering("2027-01-15", course.state.path, {'1', '2'}, {false}, &asked);
    ASSERT_TRUE(run_remembering("2027-01-15", course.state.path, keys + std::vector<int>{'S', CHAR_ENTER, '*'}));
    run_remembering("2027-01-16", course.state.path, {'2'});
    EXPECT_EQ(cells_text(15, 13, 50), "  Revisar as palavras que errei (0)     [3]       ") << "bank 2 has none";
    run_remembering("2027-01-16", course.state.path, {'1', '3'});
    EXPECT_EQ(asked_word(), asked[0]) << "asked as it was missed: the Esperanto word shown";
}

TEST(QuizMemory, WithoutTheMemoryOption3AndTheFilesAreAsBefore) {
    MemoryCourse course;
    setenv("XDG_STATE_HOME", course.state.path.c_str(), 1);
    stop_quiz_memory();
    start_test_console(std::vector<int>{'1', '2', '1', CHAR_ENTER, 'S', CHAR_ENTER, '3'});
    set_quiz_seed(1234);
    EXPECT_THROW(run_vedaz(), ScriptEnded);
    EXPECT_EQ(cells_text(1, 1, 37), " Ainda não está disponível tal opção ");
    EXPECT_TRUE(fs::is_empty(course.state.path)) << "nothing read or written";
    unsetenv("XDG_STATE_HOME");
}

}  // namespace
