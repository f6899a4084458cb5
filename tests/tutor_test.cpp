// The shell's start-up, title screen, main loop and farewell, run whole on
// the test console.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "child_program.h"
#include "console.h"
#include "course_format.h"
#include "shell.h"
#include "support/test_console.h"
#include "windows.h"

namespace {

// A course directory for the shell: tiny lesson files, and child programs
// that write their names into a log instead of doing anything.
struct ShellCourse {
    TempDir dir;
    InDirectory here{dir.path};

    explicit ShellCourse(std::initializer_list<const char*> children = {}) {
        for (const char* child : children) {
            std::string path = dir.file(child);
            write_bytes(path, std::string("#!/bin/sh\necho ") + child + " >> " + dir.file("started.log") + "\n");
            chmod(path.c_str(), 0755);
        }
        set_program_directory(dir.path);
        std::string lesson = "@*TTitle@*001@Hello";
        char length = static_cast<char>(lesson.size());
        lesson.resize(RECORD_TEXT_CAPACITY, ' ');
        for (const char* name : {"Esp_Uso.250", "Esp_I.250"}) write_bytes(name, length + lesson);
    }
    ~ShellCourse() { set_program_directory(""); }

    std::string started() const { return read_bytes(dir.file("started.log")); }
};

// Runs the shell until it ends or its key script does.
void run_shell(const std::vector<int>& keys, int adapter_code = 9) {
    start_test_console(keys, adapter_code);
    try {
        run_tutor();
    } catch (const ScriptEnded&) {
    }
}

bool shows_farewell() { return row_text(8).find("Kiam eblos") != std::string::npos; }
bool shows_title() { return row_text(2).find("VERDALUMO") != std::string::npos; }

TEST(Tutor, AsksForTheLetterSizeOnVga) {
    ShellCourse course;
    run_shell({});
    expect_screen("vga_question");
    EXPECT_EQ(cursor_column(), 75);
    EXPECT_EQ(cursor_row(), 8);
}

TEST(Tutor, DrawsTheTitleScreenWithTheMainMenu) {
    ShellCourse course;
    run_shell({'p'});
    expect_screen("title_menu");
    EXPECT_EQ(cursor_column(), 35);
    EXPECT_EQ(cursor_row(), 19);
    EXPECT_EQ(row_text(19).substr(0, 40).find('p'), std::string::npos) << "the answer is not echoed";
}

// On VGA the letter-size answer chooses the font program; EGA starts its
// own without a question, other adapters none. Then the main menu.
TEST(Tutor, TheAdapterAndTheLetterSizeAnswerChooseTheFontProgram) {
    struct Case {
        const char* name;
        int adapter_code;
        std::vector<int> keys;
        const char* started;
        bool farewell;  // false: the main menu waits for its key
    };
    const Case cases[] = {
        {"g", 9, {'g'}, "esp_vga.com\n", false},
        {"G", 9, {'G'}, "esp_vga.com\n", false},
        {"p", 9, {'p'}, "esp_vgac.com\n", false},
        {"P", 9, {'P'}, "esp_vgac.com\n", false},
        {"ENTER", 9, {CHAR_ENTER}, "esp_vgac.com\n", false},
        {"ESC", 9, {CHAR_ESCAPE}, "esp_vgac.com\n", false},
        {"an extended key, whose scan code the main menu reads as no digit", 9, {extended_key(SCAN_F1)},
         "esp_vgac.com\n", true},
        {"EGA, no question", 3, {}, "esp_ega.com\n", false},
        {"other adapters, no question and no font program", 1, {}, "", false},
    };
    for (const Case& c : cases) {
        ShellCourse course({"esp_vga.com", "esp_vgac.com", "esp_ega.com"});
        run_shell(c.keys, c.adapter_code);
        EXPECT_EQ(course.started(), c.started) << c.name;
        ASSERT_FALSE(screens_at_waits().empty()) << c.name;
        EXPECT_EQ(screens_at_waits()[0].find("Seu monitor") != std::string::npos, c.adapter_code == 9)
            << c.name << ": the letter-size question only on VGA";
        EXPECT_EQ(shows_farewell(), c.farewell) << c.name;
        EXPECT_EQ(shows_title(), !c.farewell) << c.name;
    }
}

TEST(Tutor, MenuKeysOtherThanOneToFiveLeadToTheFarewell) {
    struct Case {
        const char* name;
        int key;
        bool farewell;
    };
    const Case cases[] = {
        {"1", '1', false},
        {"2", '2', false},
        {"3", '3', false},
        {"4", '4', false},
        {"5", '5', false},
        {"0", '0', true},
        {"6", '6', true},
        {"7", '7', true},
        {"8", '8', true},
        {"9", '9', true},
        {"*", '*', true},
        {"x", 'x', true},
        {"ENTER", CHAR_ENTER, true},
        {"BACKSPACE", CHAR_BACKSPACE, true},
        {"an extended key", extended_key(SCAN_UP), true},
    };
    for (const Case& c : cases) {
        ShellCourse course({"vedaz"});
        run_shell({'p', c.key});
        EXPECT_EQ(shows_farewell(), c.farewell) << c.name;
    }
}

TEST(Tutor, TheMenuKeyIsEchoedAndGivesTheMenuChoice) {
    struct Case {
        const char* name;
        int key;
        const char* shown;  // the cell at 35,19 after the echo
        int column;         // the cursor after the echo
        int choice;
    };
    const Case cases[] = {
        {"a digit", '7', "7", 36, 7},
        {"a letter", 'x', "x", 36, 0},
        {"ENTER goes to column 1", CHAR_ENTER, " ", 1, 0},
        {"BACKSPACE goes one left", CHAR_BACKSPACE, " ", 34, 0},
        {"an extended key echoes its 0", extended_key(SCAN_UP), " ", 36, 0},
    };
    for (const Case& c : cases) {
        start_test_console({c.key});
        show_title_menu();
        EXPECT_EQ(cells_text(35, 19, 1), c.shown) << c.name;
        if (c.column == 36) {
            EXPECT_EQ(attribute_at(35, 19), 0x07) << c.name << ": in the console's colours";
        }
        EXPECT_EQ(cursor_column(), c.column) << c.name;
        EXPECT_EQ(cursor_row(), 19) << c.name;
        EXPECT_EQ(menu_choice, c.choice) << c.name;
    }
}

TEST(Tutor, TheFarewellEchoesWhatIsTypedAndEndsWithZero) {
    ShellCourse course;
    run_shell({'p', '9'});
    expect_screen("farewell");
    start_test_console(std::vector<int>{'p', '9'} + typed("tchau") + std::vector<int>{CHAR_ENTER});
    EXPECT_EQ(run_tutor(), 0);
    EXPECT_EQ(cells_text(1, 10, 6), "tchau ");
    EXPECT_TRUE(shows_farewell()) << "the screen is left as it is";
}

TEST(Tutor, OptionFiveStartsTheQuizAndComesBackToANewTitleScreen) {
    ShellCourse course({"vedaz"});
    run_shell({'p', '5'});
    EXPECT_EQ(course.started(), "vedaz\n");
    EXPECT_EQ(screens_at_waits().size(), 3u) << "question, title, title again";
    EXPECT_TRUE(shows_title());
    EXPECT_EQ(cells_text(35, 19, 1), " ") << "nothing of the first title screen survives";
}

TEST(Tutor, AQuizThatFailsOrIsMissingIsToldBeforeTheTitleComesBack) {
    struct Case {
        const char* name;
        const char* quiz;  // what the quiz does; none: no quiz beside the shell
        const char* told;  // the line below the quiz's last screen, if any
    };
    const Case cases[] = {
        {"it ends normally", "exit 0", nullptr},
        {"it is left with Ctrl-C", "exit 255", nullptr},
        {"a missing bank", "exit 2", "O teste de vocabulário terminou com erro 2. Aperte uma tecla."},
        {"a truncated bank", "exit 100", "O teste de vocabulário terminou com erro 100. Aperte uma tecla."},
        {"memory exhausted", "exit 203", "O teste de vocabulário terminou com erro 203. Aperte uma tecla."},
        {"another exit code", "exit 1", "O teste de vocabulário terminou com erro 1. Aperte uma tecla."},
        {"killed", "kill -KILL $$", "O teste de vocabulário foi interrompido pelo sinal 9. Aperte uma tecla."},
        {"no quiz", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        ShellCourse course;
        if (c.quiz) {
            write_bytes(course.dir.file("vedaz"), std::string("#!/bin/sh\n") + c.quiz + "\n");
            chmod(course.dir.file("vedaz").c_str(), 0755);
        }
        bool waits_for_key = c.told || !c.quiz;
        run_shell(waits_for_key ? std::vector<int>{'p', '5', 'x'} : std::vector<int>{'p', '5'});
        const std::vector<std::string>& told = lines_told_after_children();
        EXPECT_EQ(told, c.told ? std::vector<std::string>{c.told} : std::vector<std::string>{}) << c.name;
        ASSERT_EQ(screens_at_waits().size(), waits_for_key ? 4u : 3u) << c.name << ": the key wait before the title";
        if (!c.quiz) {
            std::string at_wait = screens_at_waits()[2];
            EXPECT_NE(at_wait.find("VERDALUMO"), std::string::npos) << "told on the title screen";
            EXPECT_NE(at_wait.find("O teste de vocabulário (vedaz) não foi encontrado. Aperte uma tecla."),
                      std::string::npos);
        }
        EXPECT_TRUE(shows_title()) << c.name;
        EXPECT_EQ(row_text(25), std::string(80, ' ')) << c.name << ": a new title screen";
        EXPECT_EQ(keys_left(), 0u) << c.name;
    }
}

TEST(Tutor, AFontProgramThatFailsIsPassedOverSilently) {
    ShellCourse course;
    write_bytes(course.dir.file("esp_vgac.com"), "#!/bin/sh\nexit 2\n");
    chmod(course.dir.file("esp_vgac.com").c_str(), 0755);
    run_shell({'p'});
    EXPECT_TRUE(lines_told_after_children().empty());
    EXPECT_EQ(screens_at_waits().size(), 2u) << "question, title";
    EXPECT_TRUE(shows_title());
}

TEST(Tutor, OptionsOneAndTwoOpenTheIntroductoryTexts) {
    ShellCourse course;
    write_bytes("Esp_I.250", char(19) + std::string("@*TWhat@*001@Other") + std::string(232, ' '));
    run_shell({'p', '1'});
    EXPECT_NE(row_text(2).find("Title"), std::string::npos);
    run_shell({'p', '2'});
    EXPECT_NE(row_text(2).find("What"), std::string::npos);
    run_shell({'p', '2', '*'});
    EXPECT_TRUE(shows_title()) << "leaving the viewer gives the title screen";
}

}  // namespace

// Growing windows are a short show: no screen spends more than 350 ms in
// growth pauses, however many windows it opens.
TEST(Tutor, NoScreenPausesMoreThan350MsForGrowingWindows) {
    ShellCourse course;
    start_test_console({'g', '3', '*', '4', '*', '1', '*', '9'});
    set_window_pause(LEARNER_GROWTH_PAUSE_MS);
    try {
        run_tutor();
    } catch (const ScriptEnded&) {
    }
    const std::vector<int>& pauses = pauses_before_waits();
    ASSERT_EQ(pauses.size(), 9u) << "question, title, lesson chooser, title, exercise chooser, title, viewer, "
                                    "title, farewell";
    int longest = 0;
    for (size_t wait = 0; wait < pauses.size(); ++wait) {
        EXPECT_LE(pauses[wait], 350) << "the screen at key wait " << wait + 1;
        longest = std::max(longest, pauses[wait]);
    }
    EXPECT_GT(longest, 0) << "windows grow at all";
}
