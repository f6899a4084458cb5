// The lesson and exercise choosers: the two-key number entry and the file
// each number opens.
#include <gtest/gtest.h>

#include "choosers.h"
#include "console.h"
#include "shell.h"
#include "support/lesson_fixture.h"

namespace {

// Twelve lesson and twelve exercise files whose titles name them.
struct ChooserCourse {
    TempDir dir;
    InDirectory here{dir.path};
    ChooserCourse() {
        for (int n = 1; n <= 12; ++n) {
            std::string lesson = lesson_file_name("ESP_L", n), exercise = lesson_file_name("esp_E", n);
            write_lesson(lesson, {"*T" + lesson, "*001", "text"});
            write_lesson(exercise, {"*T" + exercise, "*E", "*001", " "});
        }
    }
};

struct ChooserRun {
    bool returned = false;
    std::string opened;  // the title of the file the viewer showed last
};

ChooserRun choose(void (*chooser)(), const std::vector<int>& keys) {
    start_test_console(keys);
    shell_adapter = AdapterKind::vga;
    ChooserRun run;
    try {
        chooser();
        run.returned = true;
    } catch (const ScriptEnded&) {
    }
    for (const std::string& screen : screens_at_waits()) {
        size_t at = screen.find("ESP_L");
        if (at == std::string::npos) at = screen.find("esp_E");
        if (at != std::string::npos) run.opened = screen.substr(at, 11);
    }
    return run;
}

TEST(Chooser, DrawsTheLessonAndExerciseScreens) {
    ChooserCourse course;
    choose(run_lesson_chooser, {});
    expect_screen("lesson_chooser");
    EXPECT_EQ(cursor_column(), 55);
    EXPECT_EQ(cursor_row(), 7);
    choose(run_exercise_chooser, {});
    expect_screen("exercise_chooser");
}

TEST(Chooser, KeyPairsOpenTheirFileOrAreRefused) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        const char* opened;  // "" when refused
    };
    const Case cases[] = {
        {"7 ENTER", {'7', CHAR_ENTER}, "ESP_L07.250"},
        {"0 7", {'0', '7'}, "ESP_L07.250"},
        {"blank 7", {' ', '7'}, "ESP_L07.250"},
        {"+ 7", {'+', '7'}, "ESP_L07.250"},
        {"1 0", {'1', '0'}, "ESP_L10.250"},
        {"1 1", {'1', '1'}, "ESP_L11.250"},
        {"1 2", {'1', '2'}, "ESP_L12.250"},
        {"$ A", {'$', 'A'}, "ESP_L10.250"},
        {"$ b", {'$', 'b'}, "ESP_L11.250"},
        {"$ C", {'$', 'C'}, "ESP_L12.250"},
        {"0 ENTER", {'0', CHAR_ENTER}, ""},
        {"0 0", {'0', '0'}, ""},
        {"1 3", {'1', '3'}, ""},
        {"9 9", {'9', '9'}, ""},
        {"- 1", {'-', '1'}, ""},
        {"7 blank", {'7', ' '}, ""},
        {"1 *", {'1', '*'}, ""},
        {"x ENTER", {'x', CHAR_ENTER}, ""},
        {"an extended key", {extended_key(SCAN_F1)}, ""},
    };
    for (const Case& c : cases) {
        ChooserCourse course;
        ChooserRun run = choose(run_lesson_chooser, c.keys);
        EXPECT_FALSE(run.returned) << c.name;
        EXPECT_EQ(run.opened, c.opened) << c.name;
        EXPECT_EQ(keys_left(), 0u) << c.name;
        if (!*c.opened) {
            EXPECT_EQ(cells_text(55, 7, 2), "  ") << c.name << ": the field is blanked for a new entry";
            EXPECT_EQ(cursor_column(), 55) << c.name;
        }
    }
}

TEST(Chooser, StarOrEnterFirstLeavesAtOnce) {
    ChooserCourse course;
    for (int key : {int('*'), CHAR_ENTER}) {
        ChooserRun run = choose(run_lesson_chooser, {key});
        EXPECT_TRUE(run.returned);
        EXPECT_EQ(run.opened, "");
    }
}

TEST(Chooser, TheChooserComesBackAfterTheViewerWithAnEmptyField) {
    ChooserCourse course;
    ChooserRun run = choose(run_exercise_chooser, {'3', CHAR_ENTER, '*', '1', '2', '*', '*'});
    EXPECT_TRUE(run.returned);
    EXPECT_EQ(run.opened, "esp_E12.250");
}

TEST(Chooser, KeysAreEchoedIntoTheField) {
    ChooserCourse course;
    choose(run_lesson_chooser, {'1'});
    EXPECT_EQ(cells_text(55, 7, 2), "1 ");
    EXPECT_EQ(attribute_at(55, 7), 0x07) << "in the console's colours";
    choose(run_lesson_chooser, {'1', '3'});
    EXPECT_EQ(cells_text(55, 7, 2), "  ") << "refused and blanked";
}

TEST(Chooser, NumbersAndFileNames) {
    EXPECT_EQ(lesson_file_name("ESP_L", 7), "ESP_L07.250");
    EXPECT_EQ(lesson_file_name("esp_E", 12), "esp_E12.250");
    struct Case {
        const char* entry;
        long number;
    };
    const Case cases[] = {{"7", 7}, {" 7", 7}, {"+7", 7}, {"-1", -1}, {"$a", 10}, {"$C", 12}, {"7 ", 0},
                          {"", 0},  {"  ", 0}, {"+", 0},  {"$", 0},   {"1*", 0},  {"$g", 0},  {"0", 0}};
    for (const Case& c : cases) EXPECT_EQ(entry_number(c.entry), c.number) << '"' << c.entry << '"';
}

}  // namespace
