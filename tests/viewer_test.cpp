// The paged viewer: display cycles, page keys, the page walk, and the
// line-by-line display of exercise files.
#include <gtest/gtest.h>

#include <tuple>

#include "console.h"
#include "memory_budget.h"
#include "shell.h"
#include "support/lesson_fixture.h"

namespace {

struct ViewerRun {
    bool returned = false;
};

// Shows a file until it returns or the key script ends.
ViewerRun view(const std::string& name, const std::vector<int>& keys, int adapter_code = 9) {
    start_test_console(keys, adapter_code);
    shell_adapter = adapter_code == 9 ? AdapterKind::vga : AdapterKind::other;
    ViewerRun run;
    try {
        LessonViewer(name);
        run.returned = true;
    } catch (const ScriptEnded&) {
    }
    return run;
}

// A lesson of ten pages whose first lines name their page.
std::vector<std::string> ten_pages() {
    std::vector<std::string> lines = {"*TTen pages"};
    for (int page = 1; page <= 10; ++page) {
        char marker[8];
        std::snprintf(marker, sizeof marker, "*0%02d", page);
        lines.push_back(marker);
        lines.push_back("page " + std::to_string(page));
        lines.push_back("second line");
    }
    return lines;
}

// The page whose first line the text window shows, or 0.
int page_shown() {
    std::string first = row_text(5);
    size_t at = first.find("page ");
    return at == std::string::npos ? 0 : std::stoi(first.substr(at + 5));
}

struct Course {
    TempDir dir;
    InDirectory here{dir.path};
};

TEST(Viewer, ShowsTheTitlePageOneAndThePageMenuAtOnce) {
    Course course;
    write_lesson("L.250", {"*TLição de teste", "*001", "Primeira linha da página", "", "Terceira: ĉiu ŝipo"});
    view("L.250", {});
    expect_screen("lesson_page");
    EXPECT_EQ(cursor_column(), 77);
    EXPECT_EQ(cursor_row(), 22);
}

TEST(Viewer, MenuKeysChooseThePage) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        int page;
        bool returned;
    };
    const Case cases[] = {
        {"first display", {}, 1, false},
        {"5", {'5'}, 5, false},
        {"0 is page 10", {'0'}, 10, false},
        {"ENTER is the next page", {CHAR_ENTER}, 2, false},
        {"ENTER on page 9", {'9', CHAR_ENTER}, 10, false},
        {"ENTER on page 10", {'0', CHAR_ENTER}, 1, false},
        {"a letter is page 10", {'x'}, 10, false},
        {"a blank is page 10", {' '}, 10, false},
        {"an extended key is two keys", {extended_key(SCAN_F1)}, 10, false},
        {"s shows page 10 and stays", {'s'}, 10, false},
        {"S shows page 10 and leaves", {'S'}, 10, true},
        {"* leaves", {'4', '*'}, 0, true},
    };
    for (const Case& c : cases) {
        Course course;
        write_lesson("L.250", ten_pages());
        ViewerRun run = view("L.250", c.keys);
        EXPECT_EQ(run.returned, c.returned) << c.name;
        EXPECT_EQ(page_shown(), c.page) << c.name;
        EXPECT_EQ(keys_left(), 0u) << c.name;
        if (run.returned) {
            EXPECT_EQ(memory_in_use(), 0u) << c.name << ": the lines are released";
        }
    }
}

TEST(Viewer, StarAsTheFirstKeyLeavesWithoutDrawingAnotherPage) {
    Course course;
    write_lesson("L.250", ten_pages());
    ViewerRun run = view("L.250", {'*'});
    EXPECT_TRUE(run.returned);
    EXPECT_EQ(screen_text().find_first_not_of(" \n"), std::string::npos) << "the screen is left cleared";
    EXPECT_EQ(screens_at_waits().size(), 1u);
}

TEST(Viewer, ThePageWalkShowsTheLinesOfTheRequestedPageOnly) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<int> keys;
        std::vector<std::string> rows;  // the text on rows 5, 6, ... from column 4
    };
    const Case cases[] = {
        {"the label stands before the first line", {"*001", "one", "two"}, {}, {"<01>  one", "two"}},
        {"lines before the first marker are never shown", {"early", "*001", "one"}, {}, {"<01>  one"}},
        {"a page without lines is empty", {"*001", "one", "*003", "three"}, {'2'}, {""}},
        {"markers out of order end the walk", {"*001", "a", "*003", "c", "*002", "b"}, {'2'}, {""}},
        {"the higher page still shows", {"*001", "a", "*003", "c", "*002", "b"}, {'3'}, {"<03>  c", ""}},
        {"pages below 1 are never shown", {"*000", "zero", "*001", "one"}, {}, {"<01>  one"}},
        {"pages above 10 are never shown", {"*010", "ten", "*011", "eleven"}, {'0'}, {"<10>  ten", ""}},
        {"*L and *D change nothing in a lesson", {"*001", "*L", "one", "*D", "two"}, {}, {"<01>  one", "two"}},
        {"a blank field gives page 0", {"*0  ", "x", "*001", "one"}, {}, {"<01>  one"}},
        {"a fraction is rounded", {"*01.6", "two", "*001", "one"}, {'2'}, {"<1.6>  two"}},
    };
    for (const Case& c : cases) {
        Course course;
        std::vector<std::string> lines = {"*TT"};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        write_lesson("L.250", lines);
        view("L.250", c.keys);
        for (size_t i = 0; i < c.rows.size(); ++i) {
            int row = 5 + static_cast<int>(i);
            std::string text = cells_text(4, row, static_cast<int>(c.rows[i].size()));
            std::string expected = c.rows[i].empty() ? cells_text(4, row, 10) : c.rows[i];
            if (c.rows[i].empty()) {
                EXPECT_EQ(text.find_first_not_of("═ "), std::string::npos) << c.name << " row " << row << ": " << text;
            } else {
                EXPECT_EQ(text, expected) << c.name << " row " << row;
            }
        }
    }
}

TEST(Viewer, TheTitleIsTheLastTitleLineAndMayBeMissing) {
    Course course;
    write_lesson("L.250", {"*TFirst", "*001", "x", "*TSecond"});
    view("L.250", {});
    EXPECT_EQ(cells_text(4, 2, 7), "Second ");
    write_lesson("L.250", {"*001", "x"});
    view("L.250", {});
    EXPECT_EQ(cells_text(2, 2, 78), std::string(78, ' ')) << "an empty title box";
}

TEST(Viewer, LinesPastTheNineteenthAreNotDrawn) {
    Course course;
    std::vector<std::string> lines = {"*TT", "*001"};
    for (int i = 1; i <= 21; ++i) lines.push_back("line " + std::to_string(i));
    write_lesson("L.250", lines);
    view("L.250", {});
    EXPECT_EQ(cells_text(4, 23, 7), "line 19");
    EXPECT_EQ(cells_text(4, 24, 4), "════") << "the bottom frame stays";
    EXPECT_EQ(cells_text(4, 25, 4), "    ");
}

// An exercise page: a heading, then a task and its answer, a gap and a
// pause-free stretch.
std::vector<std::string> exercise_page() {
    return {"*TExercícios", "*E",          "*001",       "Exercício 1", "Traduza:", "la hundo", "o cachorro", " ", "",
            "*L",           "Dialogo unu", "Dialogo du", "*D",          "la kato"};
}

TEST(Viewer, ExercisePagesShowLineByLineWithThePrompt) {
    Course course;
    write_lesson("E.250", exercise_page());
    view("E.250", {'a', 'b'});
    expect_screen("exercise_pause");
}

TEST(Viewer, ExerciseLinesWaitAndTakeTheirColoursByNumber) {
    Course course;
    write_lesson("E.250", exercise_page());
    struct Step {
        int keys;
        int row;        // the row of the newest line
        int attribute;  // its colour
        bool prompt;    // the prompt is on screen at that wait
    };
    const Step steps[] = {
        {0, 5, 0x1F, true},    // line 1: white, prompt
        {1, 6, 0x1F, true},    // line 2: white, prompt
        {2, 7, 0x1E, true},    // line 3: yellow, prompt
        {3, 8, 0x1F, false},   // line 4: white, no prompt
        {4, 10, 0x1F, false},  // line 5 is one blank (no pause); line 6 is empty: even, white
        {5, 13, 0x1E, true},   // lines 7, 8 pause-free in yellow; line 9 odd: yellow, prompt
    };
    for (const Step& step : steps) {
        view("E.250", std::vector<int>(static_cast<size_t>(step.keys), 'k'));
        EXPECT_EQ(attribute_at(4, step.row), step.attribute) << "after " << step.keys << " keys";
        EXPECT_EQ(cells_text(51, 2, 17) == " aperte ENTER... ", step.prompt) << "after " << step.keys << " keys";
        if (step.prompt) {
            EXPECT_EQ(attribute_at(51, 2), 0xF0);
        }
        EXPECT_EQ(cells_text(74, 7, 6), "      ") << "no page menu while the page is shown";
    }
    view("E.250", std::vector<int>(6, 'k'));
    EXPECT_EQ(cells_text(74, 7, 6), "<1>p01") << "the page menu after the page's last line";
    EXPECT_EQ(attribute_at(4, 11), 0x1E) << "pause-free lines are yellow";
    EXPECT_EQ(cells_text(51, 2, 7), "       ") << "the title box wiped the prompt";
}

// Hearing marks ("*V" and the Esperanto to speak) are control lines: with
// marks before, between and after the text lines, every screen at every key
// wait is the same as without them, in a lesson and in an exercise file.
TEST(Viewer, HearingMarksTakeNoRowAndShowNothing) {
    Course course;
    const std::vector<std::string> lesson = {"*TMarks", "*001", "domo - casa", "", "kato - gato", "*002", "ĉu?"};
    const std::vector<std::string> exercise = {"*TMarks", "*E", "*001", "Heading", "Tasks", "1. Ĉu?", "   Jes."};
    for (const auto& [name, lines, keys] : {std::tuple{"L.250", lesson, std::vector<int>{'2', '1'}},
                                            std::tuple{"esp_E01.250", exercise, std::vector<int>(5, 'k')}}) {
        std::vector<std::string> marked;
        for (const std::string& line : lines) {
            marked.push_back(line);
            if (line[0] != '*') marked.push_back("*Vdomo, ĉu, kato");
        }
        marked.insert(marked.begin() + 1, "*Vbefore the first page");
        write_lesson(name, lines);
        view(name, keys);
        // A copy: the next view starts the screens again.
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
        std::vector<std::string> plain = screens_at_waits();
        write_lesson(name, marked);
        view(name, keys);
        EXPECT_EQ(screens_at_waits(), plain) << name;
        EXPECT_EQ(screens_at_waits().size(), keys.size() + 1) << name;
    }
}

TEST(Viewer, AMissingFileStopsWithErrorTwoBeforeAnythingIsDrawn) {
    Course course;
    start_test_console({});
    write_text("caller's screen");
    try {
        LessonViewer("ESP_L99.250");
        ADD_FAILURE() << "no error";
    } catch (const FatalStopped& stop) {
        EXPECT_EQ(stop.number, 2);
    }
    EXPECT_EQ(cells_text(1, 1, 15), "caller's screen");
}

}  // namespace
