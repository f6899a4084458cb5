// The console operations on the grid: writing, wrapping, scrolling, the
// control characters, key reading and line input.
#include "console.h"

#include <gtest/gtest.h>

#include "support/test_console.h"

namespace {

std::string row_start(int row, int length) { return cells_text(1, row, length); }

TEST(Console, WritingMovesTheCursorAndControlCharactersSteerIt) {
    struct Case {
        const char* name;
        int column, row;
        std::string text;
        int end_column, end_row;
    };
    const Case cases[] = {
        {"plain text", 1, 1, "abc", 4, 1},
        {"carriage return to column 1", 10, 3, "ab\r", 1, 3},
        {"backspace one column left", 10, 3, "ab\b", 11, 3},
        {"backspace stops at column 1", 1, 3, "\b", 1, 3},
        {"past column 80 to the next row", 79, 2, "abc", 2, 3},
        {"the last cell scrolls", 80, 25, "x", 1, 25},
    };
    for (const Case& c : cases) {
        start_test_console({});
        move_cursor(c.column, c.row);
        write_text(c.text);
        EXPECT_EQ(cursor_column(), c.end_column) << c.name;
        EXPECT_EQ(cursor_row(), c.end_row) << c.name;
    }
}

TEST(Console, WrappingAndScrollingKeepWhatWasWritten) {
    start_test_console({});
    move_cursor(79, 1);
    write_text("abc");
    EXPECT_EQ(cells_text(79, 1, 2), "ab");
    EXPECT_EQ(row_start(2, 1), "c");

    start_test_console({});
    write_text("top");
    move_cursor(1, 25);
    write_text("bottom");
    new_line();
    EXPECT_EQ(row_start(24, 6), "bottom");
    EXPECT_EQ(row_start(25, 6), "      ");
    EXPECT_EQ(row_start(1, 3), "   ") << "the top row scrolled away";
    EXPECT_EQ(cursor_row(), 25);
}

TEST(Console, ClearsAndWritesInTheCurrentColours) {
    start_test_console({});
    EXPECT_EQ(attribute_at(1, 1), 0x07) << "light grey on black at start";
    set_background(1);
    set_foreground(14);
    clear_screen();
    EXPECT_EQ(attribute_at(80, 25), 0x1E);
    EXPECT_EQ(cursor_column(), 1);
    set_foreground(15);
    write_text("x");
    EXPECT_EQ(attribute_at(1, 1), 0x1F);
    EXPECT_EQ(attribute_at(2, 1), 0x1E);
}

TEST(Console, OtherControlCodesShowAsTheirGlyphs) {
    start_test_console({});
    write_text(std::string("\x01\x07\x0a", 3));
    EXPECT_EQ(row_start(1, 3), "☺•◙");
}

TEST(Console, AnExtendedKeyComesAsZeroThenItsScanCode) {
    start_test_console({'a', extended_key(SCAN_F1), CHAR_ENTER});
    EXPECT_EQ(wait_key(), 'a');
    EXPECT_EQ(wait_key(), 0);
    EXPECT_EQ(wait_key(), SCAN_F1);
    EXPECT_EQ(wait_key(), CHAR_ENTER);
    EXPECT_THROW(wait_key(), ScriptEnded);
}

TEST(Console, WaitEnterEchoesEditsAndDiscardsTheLine) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        std::string shown;
    };
    const Case cases[] = {
        {"typed text is echoed", typed("abc") + std::vector<int>{CHAR_ENTER}, "abc  "},
        {"backspace removes a character", typed("abc") + std::vector<int>{CHAR_BACKSPACE, 'd', CHAR_ENTER}, "abd  "},
        {"backspace on an empty line does nothing", std::vector<int>{CHAR_BACKSPACE, 'x', CHAR_ENTER}, "x    "},
        {"extended keys edit nothing", std::vector<int>{extended_key(SCAN_UP), 'y', CHAR_ENTER}, "y    "},
    };
    for (const Case& c : cases) {
        start_test_console(c.keys);
        move_cursor(1, 10);
        wait_enter();
        EXPECT_EQ(row_start(10, 5), c.shown) << c.name;
        EXPECT_EQ(cursor_row(), 11) << c.name;
        EXPECT_EQ(keys_left(), 0u) << c.name;
    }
}

}  // namespace
