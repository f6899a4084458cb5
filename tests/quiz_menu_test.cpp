// The quiz's title screen, bank menu, sampling and mode menu.
#include <gtest/gtest.h>

#include <cerrno>
#include <set>

#include "console.h"
#include "quiz.h"
#include "support/bank_fixture.h"

namespace {

// A temporary directory with both banks in it, made the working directory while the object lives,
// so the program finds the banks by their bare names. The order of the members matters: dir must
// exist before here takes its path, and members are destroyed in reverse, so here goes before the
// directory it points to.
struct QuizCourse {
    TempDir dir;
    InDirectory here{dir.path};
    QuizCourse() {
        // Each bank as large as the bank menu promises.
        write_bytes("esp_baz.reg", numbered_bank(WORD_BANKS[0].pairs, "baz-"));
        write_bytes("esp_por.reg", numbered_bank(WORD_BANKS[1].pairs, "por-"));
    }
};

// The defaults are the result of a run that stopped for want of keys: not ended, and an exit code
// of -1, which cannot be mistaken for the 0 of a normal end.
struct QuizRun {
    bool ended = false;
    int exit_code = -1;
};

// Runs the whole program on a scripted keyboard. When the keys run out, the wait for the next one
// throws ScriptEnded, and the screen stays as it was at that wait for the test to look at. The
// fixed seed makes each run draw the same words.
QuizRun run_quiz_program(const std::vector<int>& keys, int adapter_code = 9) {
    start_test_console(keys, adapter_code);
    set_quiz_seed(1234);
    QuizRun run;
    try {
        run.exit_code = run_vedaz();
        // Reached only when run_vedaz returns by itself; ScriptEnded jumps past it and leaves
        // ended false.
        run.ended = true;
    } catch (const ScriptEnded&) {
    }
    return run;
}

TEST(QuizMenus, DrawsTheTitleScreenWithTheBankMenu) {
    QuizCourse course;
    // With no keys the program stops at its first wait, which is the bank menu.
    run_quiz_program({});
    expect_screen("quiz_title");
    EXPECT_EQ(cursor_column(), 40);
    EXPECT_EQ(cursor_row(), 21);
}

TEST(QuizMenus, TheRowKindsAre74CharactersWide) {
    for (const std::string& row : {shade_row(), top_row(), box_row(""), bottom_row(), shadow_row()}) {
        EXPECT_EQ(row.size(), 74u);
    }
    EXPECT_EQ(box_row(std::string(60, 'x')).size(), 74u) << "a box text is cut to 50";
}

TEST(QuizMenus, BankKeysLoadTheirBankOrEndTheProgram) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        const char* loaded;  // the prefix of the bank's words, "" for none
        bool ended;
    };
    const Case cases[] = {
        {"1", {'1'}, "baz-", false},
        {"2", {'2'}, "por-", false},
        {"3 to 9 too", {'9'}, "por-", false},
        {"S ends", {'S'}, "", true},
        {"s ends", {'s'}, "", true},
        {"* ends", {'*'}, "", true},
        {"0 and letters are ignored", {'0', 'x', CHAR_ENTER, '1'}, "baz-", false},
        {"an extended key is two ignored keys", {extended_key(SCAN_UP), '2'}, "por-", false},
    };
    // Each case gets fresh bank files, but quiz_sample is a global that outlives the case, so it
    // is compared only where a bank was loaded.
    for (const Case& c : cases) {
        QuizCourse course;
        QuizRun run = run_quiz_program(c.keys);
        EXPECT_EQ(run.ended, c.ended) << c.name;
        // No key left means that the ignored keys were really read. With '0', 'x', ENTER, '1' the
        // first three must be used up before '1' can load the bank.
        EXPECT_EQ(keys_left(), 0u) << c.name;
        if (*c.loaded) {
            // One entry is checked by its Esperanto word and a far one by its Portuguese word, so
            // a sample filled only in part, or in one language only, would not pass.
            EXPECT_EQ(quiz_sample.entries[1].esperanto.substr(0, 4), c.loaded) << c.name;
            EXPECT_EQ(quiz_sample.entries[101].portuguese.substr(0, 4), c.loaded) << c.name;
        }
        if (c.ended) {
            EXPECT_EQ(run.exit_code, 0) << c.name;
            EXPECT_EQ(screen_text().find_first_not_of(" \n"), std::string::npos) << c.name << ": cleared";
            // 0x1E is background 1 and foreground 14, the colours the cells were cleared in. The
            // next check reads the colour for later writing, which is already 0x0F, so the order
            // is to clear first and change the colours after.
            EXPECT_EQ(attribute_at(1, 1), 0x1E) << c.name << ": left blue";
            EXPECT_EQ(console_attribute(), 0x0F) << c.name << ": then black and white";
        }
    }
}

TEST(QuizMenus, IgnoredBankKeysLeaveTheCursorInPlace) {
    QuizCourse course;
    run_quiz_program({'0', 'x'});
    // Two keys give three waits: one before each key and one where the script runs out. Screen 2
    // is therefore the one after both ignored keys, and screen 0 the one before them.
    EXPECT_EQ(screens_at_waits().size(), 3u);
    EXPECT_EQ(screens_at_waits()[2], screens_at_waits()[0]) << "nothing written";
    EXPECT_EQ(cursor_column(), 40);
    EXPECT_EQ(cursor_row(), 21);
}

TEST(QuizMenus, DrawsTheModeMenu) {
    QuizCourse course;
    // The '1' is used up by the bank menu, so the script ends at the first wait of the mode menu.
    run_quiz_program({'1'});
    expect_screen("mode_menu");
    EXPECT_EQ(cursor_column(), 56);
    EXPECT_EQ(cursor_row(), 7);
}

TEST(QuizMenus, ModeKeysRunQuizzesOrLeave) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        bool ended;
        // An empty text is found on any screen, so the cases that leave are judged by ended and by
        // the keys left.
        const char* shown;  // a text on the last screen
    };
    const Case cases[] = {
        {"* leaves", {'1', '*'}, true, ""},
        {"4 leaves", {'1', '4'}, true, ""},
        {"0 redraws the menu", {'1', '0'}, false, "Escolha a sua"},
        {"S redraws the menu", {'1', 'S'}, false, "Escolha a sua"},
        {"9 redraws the menu", {'1', '9'}, false, "Escolha a sua"},
        {"an extended key redraws twice", {'1', extended_key(SCAN_UP)}, false, "Escolha a sua"},
        {"1 asks Portuguese words", {'1', '1'}, false, "\"baz-pt"},
        {"2 asks Esperanto words", {'1', '2'}, false, "\"baz-eo"},
        {"3 is not available", {'1', '3'}, false, "Ainda não está disponível tal opção"},
        {"3 then ENTER is the menu again", std::vector<int>{'1', '3'} + typed("abc") + std::vector<int>{CHAR_ENTER}, false,
         "Escolha a sua"},
    };
    for (const Case& c : cases) {
        QuizCourse course;
        QuizRun run = run_quiz_program(c.keys);
        EXPECT_EQ(run.ended, c.ended) << c.name;
        EXPECT_EQ(keys_left(), 0u) << c.name;
        EXPECT_NE(screen_text().find(c.shown), std::string::npos) << c.name << "\n" << screen_text();
    }
}

// The adapter the console detects decides how the words look: the
// Esperanto letters on VGA (9) and EGA (3), the letter notation on any other.
TEST(QuizMenus, TheDetectedAdapterDecidesHowTheWordsShow) {
    // Builds one field of a bank record: a length byte, then the text filled with blanks up to
    // WORD_CAPACITY.
    auto field = [](std::string text) {
        // The length is taken before the resize. Taken after it, the byte would give the full
        // capacity instead of 7 for "c^evalo".
        char length = static_cast<char>(text.size());
        text.resize(WORD_CAPACITY, ' ');
        return length + text;
    };
    // The first two fields form record 0, which is not drawn. That leaves one pair, so whichever
    // question comes first must ask this word.
    const std::string bank = field("H") + field("H") + field("c^evalo") + field("cavalo");
    struct Case {
        int adapter_code;
        const char* asked;  // row 7 of the question
    };
    const Case cases[] = {
        {9, "\"ĉevalo\""}, {3, "\"ĉevalo\""}, {1, "\"c^evalo\""}, {2, "\"c^evalo\""},
        {4, "\"c^evalo\""}, {10, "\"c^evalo\""}, {0, "\"c^evalo\""}, {-2, "\"c^evalo\""},
    };
    for (const Case& c : cases) {
        TempDir dir;
        InDirectory here(dir.path);
        write_bytes("esp_baz.reg", bank);
        run_quiz_program({'1', '2'}, c.adapter_code);
        EXPECT_NE(row_text(7).find(c.asked), std::string::npos) << "code " << c.adapter_code << ": " << row_text(7);
    }
}

TEST(QuizMenus, NotAvailableEchoesWhatIsTypedOnRowTwo) {
    QuizCourse course;
    run_quiz_program(std::vector<int>{'1', '3'} + typed("oi"));
    // The width counts screen cells, not bytes: the text fills 37 cells although its accented
    // letters take more than one byte each in the source.
    EXPECT_EQ(cells_text(1, 1, 37), " Ainda não está disponível tal opção ");
    EXPECT_EQ(cells_text(1, 2, 3), "oi ");
}

// The sample drawn from a bank with a fixed seed.
std::vector<std::string> sampled(const std::string& bank_bytes, AdapterKind kind = AdapterKind::vga) {
    TempDir dir;
    InDirectory here(dir.path);
    write_bytes("bank.reg", bank_bytes);
    start_test_console({});
    // The seed has to be set before the generator is seeded, and both before the load, because
    // loading is what draws the records.
    set_quiz_seed(99);
    seed_quiz_generator();
    load_quiz_sample("bank.reg", kind, show_sample_count);
    std::vector<std::string> entries;
    for (int i = 1; i <= SAMPLE_SIZE; ++i) entries.push_back(quiz_sample.entries[i].esperanto);
    return entries;
}

TEST(WordBank, RecordZeroIsNeverDrawnAndTheLastCanBe) {
    // numbered_bank(1) writes a header and one pair, which makes two records.
    std::vector<std::string> two = sampled(numbered_bank(1));
    EXPECT_EQ(std::set<std::string>(two.begin(), two.end()), std::set<std::string>{"eo1"})
        << "a bank of 2 records fills every entry with record 1";
    std::vector<std::string> three = sampled(numbered_bank(2));
    std::set<std::string> drawn(three.begin(), three.end());
    EXPECT_EQ(drawn, (std::set<std::string>{"eo1", "eo2"})) << "never the header, and the last record too";
    // This is the progress text of show_sample_count, left on the screen by the last call of
    // sampled: the file's name and the number of entries drawn.
    EXPECT_EQ(cells_text(40, 21, 12), "bank.reg 101");
}

TEST(WordBank, LengthBytesAreCutAt30AndMarksConvertedOnVga) {
    // A bank of one pair whose Esperanto field holds a text and a length
    // byte; the rest of the field is "#".
    auto bank = [](int eo_length, const std::string& eo) {
        // The length byte is given apart from the text, so a case can state a length that does not
        // match it. The '#' filling shows when reading goes past the text.
        auto field = [](int length, std::string text, char fill) {
            text.resize(WORD_CAPACITY, fill);
            return static_cast<char>(length) + text;
        };
        return field(0, "", ' ') + field(0, "", ' ') + field(eo_length, eo, '#') + field(1, "x", ' ');
    };
    struct Case {
        const char* name;
        int length_byte;
        const char* text;
        AdapterKind kind;
        std::string shown;
    };
    // The literals are split after "\x91" because a hex escape takes in all hex digits that follow
    // it, and the "e" of "eval" is one.
    const Case cases[] = {
        {"length 0 is an empty text", 0, "", AdapterKind::vga, ""},
        {"a length above 30 reads 30", 200, "abc", AdapterKind::vga, "abc" + std::string(27, '#')},
        {"the mark inside the length converts", 6, "c^evalo", AdapterKind::vga, "\x91" "eval"},
        {"the whole word", 7, "c^evalo", AdapterKind::vga, "\x91" "evalo"},
        {"other adapters keep the marks", 7, "c^evalo", AdapterKind::other, "c^evalo"},
    };
    for (const Case& c : cases) {
        // The cut comes before the marks are converted. Length 6 keeps "c^eval", and "c^" then
        // becomes one byte, which leaves 5 characters; converting first would have kept the final
        // "o".
        EXPECT_EQ(sampled(bank(c.length_byte, c.text), c.kind)[0], c.shown) << c.name;
    }
}

TEST(WordBank, TrailingBytesAndLargeBanks) {
    std::vector<std::string> tail = sampled(numbered_bank(1) + std::string(61, 'x'));
    EXPECT_EQ(std::set<std::string>(tail.begin(), tail.end()), std::set<std::string>{"eo1"})
        << "a piece shorter than a record is no record";
    // The record count is a 16-bit number: the most records a bank may
    // have are drawn from, one more is refused before a record is read.
    std::vector<std::string> largest = sampled(numbered_bank(WORD_BANK_MOST_RECORDS - 1) + std::string(61, 'x'));
    size_t high = 0;
    // Entries read "eoN", so dropping two characters leaves the record number. Each comparison
    // adds 0 or 1, which counts the draws above 30000.
    for (const std::string& entry : largest) high += std::stol(entry.substr(2)) > 30000;
    EXPECT_GT(high, 0u) << "records up to the last are drawn";
    TempDir dir;
    InDirectory here(dir.path);
    write_bytes("bank.reg", numbered_bank(WORD_BANK_MOST_RECORDS));
    start_test_console({});
    FatalStopped stop = stop_of([] { load_quiz_sample("bank.reg", AdapterKind::vga); });
    EXPECT_EQ(stop.number, EFBIG) << stop.what;
}

TEST(WordBank, FaultsStopTheProgram) {
    const FileFault cases[] = {
        {"missing bank", false, "", 2},
        {"only a header", true, numbered_bank(0), 100},
        {"empty bank", true, "", 100},
    };
    for (const FileFault& c : cases) {
        TempDir dir;
        InDirectory here(dir.path);
        // The missing bank is the one case that leaves the file out. A header alone holds no
        // record that may be drawn, so it stops with the same number as an empty file.
        if (c.create) write_bytes("bank.reg", c.bytes);
        start_test_console({});
        FatalStopped stop = stop_of([] { load_quiz_sample("bank.reg", AdapterKind::vga); });
        EXPECT_EQ(stop.number, c.number) << c.name;
        EXPECT_NE(stop.what.find("bank.reg"), std::string::npos) << c.name << ": names the file";
    }
}

}  // namespace
