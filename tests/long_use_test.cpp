// Long use in one program run: nothing is kept from one viewer call or one
// quiz run to the next, so the thousandth behaves like the first.
#include <gtest/gtest.h>

#include <algorithm>

#include "child_program.h"
#include "console.h"
#include "memory_budget.h"
#include "quiz.h"
#include "shell.h"
#include "support/bank_fixture.h"
#include "support/lesson_fixture.h"

namespace {

// Key waits whose screen shows a text, and not another one.
size_t screens_showing(const std::string& text, const std::string& not_text = "\x01") {
    const std::vector<std::string>& screens = screens_at_waits();
    return static_cast<size_t>(std::count_if(screens.begin(), screens.end(), [&](const std::string& screen) {
        return screen.find(text) != std::string::npos && screen.find(not_text) == std::string::npos;
    }));
}

// The first introductory text as large as the memory budget allows: a
// single node kept back by any earlier call would make it fail.
TEST(LongUse, TheViewerOpenedAndLeft1000TimesReleasesEverything) {
    TempDir dir;
    InDirectory here(dir.path);
    set_program_directory(dir.path);
    std::vector<std::string> lines = {"*TLargest", "*001"};
    for (int line = 3; line <= 248; ++line) lines.push_back("line " + std::to_string(line));
    write_lesson("Esp_Uso.250", lines);

    std::vector<int> keys = {'p'};
    for (int visit = 0; visit < 1000; ++visit) keys = keys + std::vector<int>{'1', '*'};
    start_test_console(keys + std::vector<int>{'9', CHAR_ENTER});
    EXPECT_EQ(stop_of([] { EXPECT_EQ(run_tutor(), 0); }).number, -1) << "no run-time error on any visit";
    EXPECT_EQ(memory_in_use(), 0u);
    EXPECT_EQ(screens_showing("Largest"), 1000u) << "every visit showed the text";
    const std::vector<std::string>& screens = screens_at_waits();
    // Waits: the question, then a title screen and a viewer page per visit.
    ASSERT_EQ(screens.size(), size_t{1} + size_t{2} * 1000 + 1 + 1) << "then the last title screen and the farewell";
    EXPECT_EQ(screens[2], screens[size_t{2} * 1000]) << "the last visit looks like the first";
    set_program_directory("");
}

// Twenty runs, each answering two questions and leaving: every run starts
// from a score of nought and its result counts its own questions only.
TEST(LongUse, TwentyQuizRunsBehaveLikeTheFirst) {
    TempDir dir;
    InDirectory here(dir.path);
    write_bytes("esp_baz.reg", numbered_bank(300));
    std::vector<int> keys = {'1'};
    for (int run = 0; run < 20; ++run) keys = keys + std::vector<int>{'2', '1', CHAR_ENTER, '2', CHAR_ENTER, 'S', CHAR_ENTER};
    start_test_console(keys + std::vector<int>{'*'});
    set_quiz_seed(99);
    EXPECT_EQ(run_vedaz(), 0);
    EXPECT_EQ(screens_showing("Poentoj:   0   en   0  -      0 %", "!!!"), 20u) << "each run's first question";
    EXPECT_EQ(screens_showing("Resultado Final"), 20u);
    EXPECT_EQ(screens_showing("em   2  questões"), 20u) << "each result counts two questions";
}

}  // namespace
