// The screen writer without a terminal: a made-up terminal whose every
// string names itself ("<cup 11 39>", "<bg 4>"), a screen drawn first and
// the next one, and the exact bytes of the frame between them. Each case
// holds one choice the writer makes from the terminal's strings: which
// move, erasing or spaces, bold off, the bottom right cell.
#include "screen_writer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "grid.h"
#include "terminfo.h"

namespace {

std::string sent;

void keep_sent(const char* bytes, size_t length) { sent.append(bytes, length); }

// A terminal of eight colours that wraps late (as xterm does), every string
// its own name, parameters 0-based as the writer passes them.
TerminalStrings named_terminal() {
    TerminalStrings strings;
    strings.cursor_to = "<cup %p1%d %p2%d>";
    strings.right = "<cuf %p1%d>";
    strings.left = "<cub %p1%d>";
    strings.up = "<cuu %p1%d>";
    strings.down = "<cud %p1%d>";
    strings.right_one = "<r>";
    strings.left_one = "<l>";
    strings.up_one = "<u>";
    strings.down_one = "<d>";
    strings.row_start = "<cr>";
    strings.home = "<home>";
    strings.clear = "<clear>";
    strings.erase_line = "<el>";
    strings.erase_characters = "<ech %p1%d>";
    strings.foreground = "<fg %p1%d>";
    strings.background = "<bg %p1%d>";
    strings.default_colours = "<op>";
    strings.plain = "<sgr0>";
    strings.bold = "<bold>";
    strings.enter_screen = "<smcup>";
    strings.leave_screen = "<rmcup>";
    strings.cursor_shown = "<cnorm>";
    strings.colours = 8;
    strings.colour_pairs = 64;
    strings.wraps = true;
    strings.wraps_late = true;
    return strings;
}

// Text on the screen: 1-based column and row, and its attribute.
struct Text {
    int column, row;
    const char* text;
    uint8_t attribute;
};

// A blank screen (black, the terminal's default pair in eight colours) with
// the texts on it.
Grid screen_of(std::initializer_list<Text> texts) {
    Grid grid;
    fill_grid(grid, 0x00);
    for (const Text& text : texts) {
        for (int at = 0; text.text[at] != '\0'; ++at)
            put_cell(grid, text.column + at, text.row, static_cast<uint8_t>(text.text[at]), text.attribute);
    }
    return grid;
}

// The bytes that bring the terminal from the first screen (drawn on the
// cleared screen, the cursor left home) to the second, the cursor then at a
// column and row.
std::string frame_between(const TerminalStrings& strings, const Grid& first, const Grid& second, int cursor_column,
                          int cursor_row) {
    start_screen_writer(strings, true, keep_sent);
    write_entering(false);
    write_changes(first, 1, 1);
    send_frame();
    sent.clear();
    write_changes(second, cursor_column, cursor_row);
    send_frame();
    return sent;
}

TEST(ScreenWriter, FramesFromTheTerminalsOwnStrings) {
    const TerminalStrings named = named_terminal();
    TerminalStrings long_address = named;
    long_address.cursor_to = "<cursor to row %p1%d and column %p2%d>";
    TerminalStrings only_long_address = long_address;
    for (std::string* move : {&only_long_address.right, &only_long_address.left, &only_long_address.up,
                              &only_long_address.down, &only_long_address.right_one, &only_long_address.left_one,
                              &only_long_address.up_one, &only_long_address.down_one, &only_long_address.row_start})
        move->clear();
    TerminalStrings erases_in_colour = named;
    erases_in_colour.erase_in_colour = true;
    TerminalStrings wraps_at_once = named;
    wraps_at_once.wraps_late = false;

    struct Case {
        const char* name;
        const TerminalStrings& strings;
        Grid first, second;
        int cursor_column, cursor_row;
        std::string bytes;
    };
    const Grid blank = screen_of({});
    const Case cases[] = {
        {"an X in the middle: the absolute move", named, blank, screen_of({{40, 12, "X", 0x00}}), 41, 12,
         "<cup 11 39>X"},
        {"a cursor address of 36 bytes: the shorter relative moves", long_address, blank,
         screen_of({{40, 12, "X", 0x00}}), 41, 12, "<cud 11><cuf 39>X"},
        {"a cursor address of 36 bytes as the only way there", only_long_address, blank,
         screen_of({{40, 12, "X", 0x00}}), 41, 12, "<cursor to row 11 and column 39>X"},
        {"two columns on: the one-step move twice, shorter", named, blank,
         screen_of({{1, 1, "A", 0x00}, {4, 1, "B", 0x00}}), 5, 1, "A<r><r>B"},
        {"four columns on: the counted move, shorter than four steps", named, blank,
         screen_of({{1, 1, "A", 0x00}, {6, 1, "B", 0x00}}), 7, 1, "A<cuf 4>B"},
        {"an X wiped to the row's end, then home", named, screen_of({{40, 12, "X", 0x00}}), blank, 1, 1,
         "<cup 11 39><el><home>"},
        {"blue blanks erased where erasing takes the background", erases_in_colour, blank,
         screen_of({{1, 3, "            ", 0x10}}), 13, 3, "<d><d><bg 4><ech 12><cuf 12>"},
        {"blue blanks sent as spaces where erasing gives the default colours", named, blank,
         screen_of({{1, 3, "            ", 0x10}}), 13, 3, "<d><d><fg 0><bg 4>            "},
        {"bold off: plain again, then the colours", named, blank, screen_of({{1, 1, "A", 0x0F}, {2, 1, "b", 0x07}}), 3,
         1, "<bold><fg 7><bg 0>A<sgr0><fg 7><bg 0>b"},
        {"the bottom right cell left out where the terminal would scroll", wraps_at_once, blank,
         screen_of({{79, 25, "YZ", 0x00}}), 1, 1, "<cup 24 78>Y<home>"},
        {"the bottom right cell written where the wrap waits", named, blank, screen_of({{79, 25, "YZ", 0x00}}), 1, 1,
         "<cup 24 78>YZ<home>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frame_between(c.strings, c.first, c.second, c.cursor_column, c.cursor_row), c.bytes) << c.name;
    }
}

}  // namespace
