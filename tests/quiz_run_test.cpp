// Quiz runs: question turns, the score line, the feedback, the result
// screen and the grade.
#include <gtest/gtest.h>

#include <set>

#include "console.h"
#include "quiz.h"
#include "support/bank_fixture.h"

namespace {

// A sample whose entry i holds "eoI" and "ptI", without a bank file.
void fill_sample() {
    for (int i = 1; i <= SAMPLE_SIZE; ++i) {
        // Both words carry the entry's number, which is what lets right_row work out the answer
        // from the question it reads.
        quiz_sample.entries[i] = {"eo" + std::to_string(i), "pt" + std::to_string(i), "eo" + std::to_string(i)};
    }
}

// Starts a quiz run without going through the menus. The same keys and seed give the same
// questions in the same rows, and the tests that first look at a screen and then run again depend
// on it.
void start_run(const std::vector<int>& keys, uint32_t seed = 7) {
    start_test_console(keys);
    set_quiz_seed(seed);
    seed_quiz_generator();
    long drawn[SAMPLE_SIZE + 1];
    draw_record_numbers(10, drawn);  // the sample's draw comes first, as in the quiz
    fill_sample();
    // The menus are skipped, so the colours the quiz is drawn in are set here: 1 on 14 gives the
    // 0x1E that the score line test expects.
    set_background(1);
    set_foreground(14);
}

// The row (9, 10 or 11) that offers the right word of the question on
// screen, read from the screen itself.
int right_row() {
    // Cell 28 holds the opening quote, so the word starts at 29. Six cells are enough for the
    // longest word asked, "eo100", and its closing quote, which ends the number.
    std::string asked = cells_text(29, 7, 6);
    std::string number = asked.substr(2, asked.find('"') - 2);
    // The offers are in the other language with the same number: a question "eo12" has the answer
    // "pt12".
    std::string right = (asked[0] == 'p' ? "eo" : "pt") + number;
    for (int row = 9; row <= 11; ++row) {
        // One cell more than the word is read and must be blank; without it "pt1" would also match
        // a row that offers "pt10".
        std::string offered = cells_text(28, row, static_cast<int>(right.size()) + 1);
        if (offered == right + " ") return row;
    }
    return 0;
}

// Answers the question on screen rightly or wrongly: the key to press.
int answer(bool right) {
    int row = right_row();
    // The rows 9 to 11 belong to the keys '1' to '3'. The wrong key is the next one round: for row
    // 9 it is 1 % 3 + 1 = 2, and for row 11 it is 3 % 3 + 1 = 1.
    return right ? '0' + (row - 8) : '0' + ((row - 8) % 3) + 1;
}

// Runs a quiz answering by a pattern of rights and wrongs, and stops at the
// next question (or leaves there with "S").
QuizRunEnd run_answering(const std::vector<bool>& pattern, QuizDirection direction, bool leave_at_end = true) {
    // The screen tells which key is right, so the script grows one question
    // at a time; the fixed seed repeats the same questions every time.
    std::vector<int> keys;
    // Each pass replays all the answers found so far from the start and stops at the first
    // question without one. Only then is the screen read for the next key, so three answers take
    // three passes, and the run below is the fourth.
    for (bool right : pattern) {
        start_run(keys);
        EXPECT_THROW(run_quiz(direction), ScriptEnded);
        // A question takes two keys: the answer, and ENTER to go on from the feedback.
        keys = keys + std::vector<int>{answer(right), CHAR_ENTER};
    }
    start_run(leave_at_end ? keys + std::vector<int>{'S'} : keys);
    try {
        return run_quiz(direction);
    } catch (const ScriptEnded&) {
        // The script ran out at the next question. The value only fills the return; a caller that
        // stops there looks at the screen and the score.
        return QuizRunEnd::completed;
    }
}

TEST(QuestionTurn, DrawsTheQuestionScreen) {
    start_run({});
    try {
        run_quiz(QuizDirection::ask_esperanto);
    } catch (const ScriptEnded&) {
    }
    expect_screen("question_turn");
    EXPECT_EQ(cursor_column(), 25);
    EXPECT_EQ(cursor_row(), 7);
    EXPECT_EQ(cells_text(28, 7, 5), "\"eo1\"");
}

TEST(QuestionTurn, TheFeedbackSaysRightOrWrong) {
    start_run({});
    EXPECT_THROW(run_quiz(QuizDirection::ask_esperanto), ScriptEnded);
    // Both keys are read from the same question before start_run clears it. They stay valid
    // because the next runs use the same seed.
    int right = answer(true), wrong = answer(false);
    start_run({right});
    // The one key answers the question, so the script ends at the wait after the feedback.
    EXPECT_THROW(run_quiz(QuizDirection::ask_esperanto), ScriptEnded);
    expect_screen("feedback_right");
    start_run({wrong});
    EXPECT_THROW(run_quiz(QuizDirection::ask_esperanto), ScriptEnded);
    expect_screen("feedback_wrong");
    EXPECT_EQ(cells_text(20, 19, 22), " >>>> Respondo: \"pt1\" ");
}

TEST(QuestionTurn, TheScoreLineCountsAndRounds) {
    struct Case {
        const char* name;
        std::vector<bool> answers;
        const char *correct, *asked, *percent;
    };
    // 1 of 8 is 12.5 per cent, the value where rounding halves up would show 13 and the line has
    // to show 12.
    const std::vector<bool> one_of_eight = {true, false, false, false, false, false, false, false};
    const Case cases[] = {
        {"first turn", {}, "  0", "  0", "  0"},
        {"after one right", {true}, "  1", "  1", "100"},
        {"after one wrong", {false}, "  0", "  1", "  0"},
        {"1 of 8 is 12, not 13", one_of_eight, "  1", "  8", " 12"},
    };
    // The score line is read at the question after the last answer. That question is on the screen
    // but not counted yet, so one answer shows 1 asked, and the first turn shows 0.
    for (const Case& c : cases) {
        run_answering(c.answers, QuizDirection::ask_esperanto, false);
        EXPECT_EQ(cells_text(32, 21, 3), c.correct) << c.name;
        EXPECT_EQ(cells_text(41, 21, 3), c.asked) << c.name;
        EXPECT_EQ(cells_text(51, 21, 3), c.percent) << c.name;
        EXPECT_EQ(attribute_at(34, 21), 0x1F) << c.name << ": white figures";
        EXPECT_EQ(attribute_at(23, 21), 0x1E) << c.name << ": yellow screen";
    }
}

TEST(QuestionTurn, LeaveKeysEndTheRunOnlyWhileAQuestionWaits) {
    for (int leave : {int('S'), int('s'), int('*')}) {
        // 'x', ENTER and '4' choose no row and are passed over at the answer wait, so the run ends
        // on the leave key alone.
        start_run({'x', CHAR_ENTER, '4', leave});
        EXPECT_EQ(run_quiz(QuizDirection::ask_portuguese), QuizRunEnd::left);
        EXPECT_EQ(cells_text(20, 18, 10), "          ") << "no feedback";
        EXPECT_EQ(keys_left(), 0u);
        start_run({'1', leave});
        EXPECT_THROW(run_quiz(QuizDirection::ask_portuguese), ScriptEnded) << "after the feedback it goes on";
        // asked holds the questions put on the screen plus 0.001. Here the leave key only closed
        // the feedback, and the second question is waiting, hence 2.001.
        EXPECT_EQ(score.asked, 2.001);
    }
}

TEST(QuestionTurn, AnExtendedKeyIsTwoKeysAtBothWaits) {
    start_run({extended_key(SCAN_UP)});
    EXPECT_THROW(run_quiz(QuizDirection::ask_portuguese), ScriptEnded);
    EXPECT_EQ(cells_text(20, 18, 5), "     ") << "the 0 and the scan code are ignored at the answer wait";
    // After the feedback the 0 goes on at once, and the scan code is the
    // first key of the next answer wait: a code equal to "*" leaves there.
    start_run({'1', extended_key('*')});
    EXPECT_EQ(run_quiz(QuizDirection::ask_portuguese), QuizRunEnd::left);
    EXPECT_EQ(score.asked, 2.001);
}

TEST(QuestionTurn, DistractorsAndPositionsAreDrawnFromEntriesOneTo100) {
    std::vector<int> keys;
    for (int i = 0; i < 100; ++i) keys = keys + std::vector<int>{'1', CHAR_ENTER};
    start_run(keys, 3);
    EXPECT_EQ(run_quiz(QuizDirection::ask_esperanto), QuizRunEnd::completed);
    std::set<int> positions;
    // The waits after the feedback are looked at as well as those at the questions.
    for (const std::string& screen : screens_at_waits()) {
        std::vector<std::string> rows;
        size_t start = 0;
        // Twelve lines are enough, since the offers stand on rows 9 to 11. Screen rows count from
        // 1 and the vector from 0, hence the row - 1 below.
        for (int r = 0; r < 12; ++r) {
            size_t end = screen.find('\n', start);
            rows.push_back(screen.substr(start, end - start));
            start = end + 1;
        }
        for (int row = 9; row <= 11; ++row) {
            size_t at = rows[row - 1].find("pt");
            if (at == std::string::npos) continue;
            // stoi stops at the first character that is no digit, so the blanks and the frame
            // after the number do no harm.
            int entry = std::stoi(rows[row - 1].substr(at + 2));
            EXPECT_GE(entry, 1);
            EXPECT_LE(entry, 100) << "entry 101 is never offered";
        }
    }
    EXPECT_EQ(score.asked, 100.001);
}

// The three words offered on each question screen at its answer wait.
std::vector<std::vector<std::string>> offered_at_questions() {
    std::vector<std::vector<std::string>> questions;
    for (const std::string& screen : screens_at_waits()) {
        // A feedback screen still shows its question, so the "!!!" of the feedback tells it apart.
        // Without this check each question would be collected twice.
        if (screen.find("Kion signifas") == std::string::npos || screen.find("!!!") != std::string::npos) continue;
        std::vector<std::string> words;
        for (const char* number : {"<1>", "<2>", "<3>"}) {
            // The 4 steps over the three characters of "<1>" and the blank after it; the word then
            // runs to the frame at the right.
            size_t start = screen.find(number) + 4, end = screen.find("│", start);
            std::string word = screen.substr(start, end - start);
            // Cuts the filling blanks, without which equal words could not be told by comparing.
            // In an all-blank field the search gives npos, and npos + 1 is 0, so the word is
            // empty.
            words.push_back(word.substr(0, word.find_last_not_of(' ') + 1));
        }
        questions.push_back(words);
    }
    return questions;
}

// Quiz runs of 100 questions each answered "1", over a sample drawn from a
// bank file with a fixed seed; the offered words of every question.
std::vector<std::vector<std::string>> offered_in_runs(const std::string& bank_bytes, QuizDirection direction,
                                                      int runs = 1) {
    TempDir dir;
    InDirectory here(dir.path);
    write_bytes("bank.reg", bank_bytes);
    std::vector<int> keys;
    for (int i = 0; i < QUESTIONS * runs; ++i) keys = keys + std::vector<int>{'1', CHAR_ENTER};
    start_test_console(keys);
    set_quiz_seed(2024);
    seed_quiz_generator();
    // The sample is loaded once and serves all the runs. The console is started only once too, so
    // its recorded screens pile up over the runs and are read together at the end.
    load_quiz_sample("bank.reg", AdapterKind::vga);
    for (int run = 0; run < runs; ++run) EXPECT_EQ(run_quiz(direction), QuizRunEnd::completed);
    return offered_at_questions();
}

// Takes exactly three words, as offered_at_questions collects them; the indexes are not checked.
bool all_different(const std::vector<std::string>& words) {
    return words[0] != words[1] && words[0] != words[2] && words[1] != words[2];
}

TEST(QuestionTurn, EveryQuestionOffersThreeDifferentWords) {
    struct Case {
        const char* name;
        std::string bank;
        QuizDirection direction;
        int runs;
    };
    const Case cases[] = {
        {"a bank of three pairs, Esperanto asked", numbered_bank(3), QuizDirection::ask_esperanto, 1},
        {"a bank of three pairs, Portuguese asked", numbered_bank(3), QuizDirection::ask_portuguese, 1},
        // The sample repeats some of the bank's 833 pairs, which a question
        // would otherwise offer twice now and then.
        {"the course's bank, 100 runs", course_bank(COURSE_SOURCE_DIR "/esp_baz.tsv"), QuizDirection::ask_esperanto,
         100},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<std::string>> questions = offered_in_runs(c.bank, c.direction, c.runs);
        // Checked first because a count of equal rows proves nothing if questions were missed:
        // with no question collected, it would be 0 as well. The course's bank has to give 100 *
        // 100 = 10000.
        ASSERT_EQ(questions.size(), static_cast<size_t>(QUESTIONS * c.runs)) << c.name;
        int equal_rows = 0;
        for (const std::vector<std::string>& words : questions) equal_rows += all_different(words) ? 0 : 1;
        EXPECT_EQ(equal_rows, 0) << c.name << ": questions with two equal rows";
    }
}

TEST(QuestionTurn, ABankOfTwoPairsStillAsksItsQuestions) {
    for (QuizDirection direction : {QuizDirection::ask_esperanto, QuizDirection::ask_portuguese}) {
        std::vector<std::vector<std::string>> questions = offered_in_runs(numbered_bank(2), direction);
        ASSERT_EQ(questions.size(), static_cast<size_t>(QUESTIONS));
        EXPECT_EQ(score.asked, 100.001);
        // The offers are in the language that is not asked, so a question in Esperanto has rows
        // starting with "pt".
        const std::string prefix = direction == QuizDirection::ask_esperanto ? "pt" : "eo";
        for (const std::vector<std::string>& words : questions) {
            // Both words of the bank are offered; the third row repeats one.
            std::set<std::string> offered(words.begin(), words.end());
            EXPECT_EQ(offered, (std::set<std::string>{prefix + "1", prefix + "2"}));
        }
    }
}

TEST(QuestionTurn, TwoRunsAskTheSameEntriesInTheSameOrder) {
    // Each run answers two questions and leaves at the third. Whether an answer is right does not
    // matter here, only which words are asked.
    start_run({'1', CHAR_ENTER, '1', CHAR_ENTER, 'S', '2', CHAR_ENTER, '2', CHAR_ENTER, 'S'});
    run_quiz(QuizDirection::ask_esperanto);
    run_quiz(QuizDirection::ask_portuguese);
    std::vector<std::string> asked;
    for (const std::string& screen : screens_at_waits()) {
        size_t at = screen.find('"');
        // The first quoted text on a screen is the word asked, also on a feedback screen, where
        // the answer is quoted further down.
        if (at != std::string::npos) asked.push_back(screen.substr(at + 1, screen.find('"', at + 1) - at - 1));
    }
    ASSERT_GE(asked.size(), 8u);
    EXPECT_EQ(asked[0], "eo1");
    EXPECT_EQ(asked[2], "eo2");
    // The first run has five waits: question and feedback twice, then the third question, where
    // 'S' leaves. They take the places 0 to 4, so the second run starts at 5 and its second
    // question is at 7.
    EXPECT_EQ(asked[5], "pt1");
    EXPECT_EQ(asked[7], "pt2");
}

TEST(FinalResult, GradesByTheFloatingThresholds) {
    struct Case {
        double percentage;
        int grade;
    };
    // The limits do not all fall on the same side: 90 itself still gets the better grade, while 75
    // and 50 get the lower one. Values such as 89.991 come from the 0.001 in the count, as 9 /
    // 10.001.
    const Case cases[] = {{99.999, 1}, {90.0, 1}, {89.991, 2}, {75.1, 2},  {75.0, 3},
                          {74.98, 3},  {50.1, 3}, {50.0, 4},   {49.98, 4}, {0.0, 4}};
    for (const Case& c : cases) EXPECT_EQ(grade_for(c.percentage), c.grade) << c.percentage;
}

TEST(FinalResult, ShowsPercentageCountAndGrade) {
    struct Case {
        const char* name;
        int correct, shown;  // right answers, questions put on screen
        QuizRunEnd end;
        const char *percent, *count, *grade;
    };
    const Case cases[] = {
        {"left at the first question", 0, 1, QuizRunEnd::left, "  0", "  0", "MALBONA"},
        {"left at question 11 after 9 right", 9, 11, QuizRunEnd::left, " 90", " 10", "BONA"},
        {"18 of 20", 18, 20, QuizRunEnd::completed, " 90", " 20", "BONA"},
        {"3 of 4", 3, 4, QuizRunEnd::completed, " 75", "  4", "REGULA"},
        {"1 of 2", 1, 2, QuizRunEnd::completed, " 50", "  2", "MALBONA"},
        {"100 of 100", 100, 100, QuizRunEnd::completed, "100", "100", "TRE BONA"},
        {"0 of 100", 0, 100, QuizRunEnd::completed, "  0", "100", "MALBONA"},
    };
    // The percentage shown is rounded but the grade is taken from the exact one. 18 of 20 is 18 /
    // 20.001, about 89.9955, so the screen says 90 and the grade is still BONA.
    for (const Case& c : cases) {
        start_test_console({'x', CHAR_ENTER});
        set_background(1);
        score.correct = static_cast<int16_t>(c.correct);
        // Sets the count as a run leaves it, with the question on the screen included. A run that
        // was left does not count that last question: 11 shown give 10 in the result, and 1 shown
        // gives 0.
        score.asked = c.shown + 0.001;
        EXPECT_EQ(show_final_result(c.end), CHAR_ENTER) << c.name;
        EXPECT_EQ(cells_text(38, 9, 3), c.percent) << c.name;
        EXPECT_EQ(cells_text(47, 9, 3), c.count) << c.name;
        // The grade is compared with blanks up to nine cells, so anything left standing behind a
        // short grade would be noticed.
        EXPECT_EQ(cells_text(43, 10, 9), std::string(c.grade) + std::string(9 - std::string(c.grade).size(), ' '))
            << c.name;
        // The count starts over at 0.001 rather than 0, ready for the next run.
        EXPECT_EQ(score.asked, 0.001) << c.name;
        EXPECT_EQ(score.correct, c.correct) << c.name << ": kept until the next run";
    }
    // Compares the screen of the last case, 0 of 100, so a case added or moved to the end of the
    // table would change what is expected here.
    expect_screen("final_result");
}

TEST(FinalResult, OnlyEnterStarAndSCloseTheResult) {
    for (int closing : {int(CHAR_ENTER), int('*'), int('S'), int('s')}) {
        // All the keys before the closing one have to be passed over, including both halves of the
        // extended key.
        start_test_console({'1', ' ', CHAR_ESCAPE, extended_key(SCAN_UP), closing});
        EXPECT_EQ(show_final_result(QuizRunEnd::completed), closing);
        EXPECT_EQ(last_key, closing);
        EXPECT_EQ(keys_left(), 0u);
    }
}

TEST(FinalResult, StarAfterAQuizRunGoesBackToTheModeMenu) {
    TempDir dir;
    InDirectory here(dir.path);
    write_bytes("esp_baz.reg", numbered_bank(50));
    // The keys choose the bank, choose the quiz, leave it at the first question and close the
    // result. A '*' in the mode menu would end the program, so stopping with ScriptEnded shows
    // that the result screen used this one up.
    start_test_console({'1', '1', 'S', '*'});
    set_quiz_seed(5);
    EXPECT_THROW(run_vedaz(), ScriptEnded);
    EXPECT_NE(screen_text().find("Escolha a sua"), std::string::npos);
}

}  // namespace
