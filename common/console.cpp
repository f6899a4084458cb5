// Console operations over the screen grid. All program output goes through
// here, so the grid always holds exactly what the learner sees.
#include "console.h"

#include "console_presenter.h"

#include <cstring>

namespace {

struct ConsoleState {
    Grid grid{};
    int column = 1;
    int row = 1;
    int foreground = 7;
    int background = 0;
    int pending_scan_code = -1;  // second half of an extended key
};

ConsoleState console;

void show_grid() { presenter_show(console.grid, console.column, console.row); }

uint8_t current_attribute() { return attribute_of(console.foreground, console.background); }

// One row down, scrolling the screen when the cursor is on the last row.
void line_feed() {
    if (console.row < SCREEN_ROWS) {
        ++console.row;
    } else {
        scroll_grid_up(console.grid, current_attribute());
    }
}

void write_byte(uint8_t byte) {
    if (byte == 13) {
        console.column = 1;
        return;
    }
    if (byte == 8) {
        if (console.column > 1) --console.column;
        return;
    }
    put_cell(console.grid, console.column, console.row, byte, current_attribute());
    if (++console.column > SCREEN_COLUMNS) {
        console.column = 1;
        line_feed();
    }
}

}  // namespace

void start_console() {
    console = ConsoleState{};
    fill_grid(console.grid, current_attribute());
}

const Grid& console_grid() { return console.grid; }

void clear_screen() {
    fill_grid(console.grid, current_attribute());
    console.column = 1;
    console.row = 1;
}

void set_background(int colour) { console.background = colour & 0x07; }

void set_foreground(int colour) { console.foreground = colour & 0x0F; }

int console_attribute() { return current_attribute(); }

void move_cursor(int column, int row) {
    if (!on_screen(column, row)) return;
    console.column = column;
    console.row = row;
}

int cursor_column() { return console.column; }

int cursor_row() { return console.row; }

void write_text(const std::string& text) {
    for (char byte : text) write_byte(static_cast<uint8_t>(byte));
}

void new_line() {
    console.column = 1;
    line_feed();
}

int wait_key() {
    if (console.pending_scan_code >= 0) {
        int scan_code = console.pending_scan_code;
        console.pending_scan_code = -1;
        return scan_code;
    }
    show_grid();
    int key = presenter_read_key();
    if (key >= EXTENDED_KEY) {
        console.pending_scan_code = key - EXTENDED_KEY;
        return 0;
    }
    return key & 0xFF;
}

int wait_key_in(const char* keys) {
    for (;;) {
        int key = wait_key();
        if (key != 0 && std::strchr(keys, key) != nullptr) return key;
    }
}

void wait_enter() {
    // The longest line the console keeps; keys beyond it are not echoed.
    constexpr int LINE_CAPACITY = 127;
    // The second half of an extended key read before is no typed text.
    console.pending_scan_code = -1;
    int typed = 0;
    for (;;) {
        int key = wait_key();
        if (key == 0) {
            wait_key();  // an extended key edits nothing
        } else if (key == CHAR_ENTER) {
            new_line();
            return;
        } else if (key == CHAR_BACKSPACE) {
            if (typed > 0) {
                --typed;
                write_text("\b \b");
            }
        } else if (key >= 32 && typed < LINE_CAPACITY) {
            ++typed;
            write_text(std::string(1, static_cast<char>(key)));
        }
    }
}

void poke_cell(int column, int row, unsigned char character, int attribute) {
    put_cell(console.grid, column, row, character, static_cast<uint8_t>(attribute));
}

void console_pause(int milliseconds) {
    show_grid();
    presenter_pause(milliseconds);
}

int detect_adapter_code() { return presenter_adapter_code(); }

void suspend_console() {
    show_grid();
    presenter_suspend();
}

void tell_after_child(const std::string& line) { presenter_tell_after_child(line); }

void resume_console() { presenter_resume(); }

void finish_console() {
    show_grid();
    presenter_finish();
}

void end_if_signalled() { presenter_end_if_signalled(); }
