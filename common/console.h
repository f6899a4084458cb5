// The console operations both programs draw and read through. They work on
// the one screen grid; the presenter linked into the program (the terminal
// presenter, or the test console) shows the grid, supplies keys and pauses
// (console_presenter.h).
#pragma once
#include <string>

#include "grid.h"
#include "keys.h"

// Starts the console: a blank grid in light grey on black, the cursor at
// column 1, row 1.
void start_console();

// The grid as it stands, for presenters and tests.
const Grid& console_grid();

// Blanks the whole screen in the current colours; the cursor goes to 1,1.
void clear_screen();

// Colours of later writes and clears.
void set_background(int colour);
void set_foreground(int colour);

// The attribute of later writes and clears.
int console_attribute();

void move_cursor(int column, int row);
int cursor_column();
int cursor_row();

// Writes at the cursor and moves it on: carriage return to column 1,
// backspace one column left, past column 80 on to the next row, past row 25
// the screen scrolls up one row. Other bytes show as their glyphs.
void write_text(const std::string& text);

// Cursor to column 1 of the next row, scrolling at the bottom.
void new_line();

// Waits for one key without echo; an extended key gives 0 and then, at the
// next call, its scan code.
int wait_key();

// Waits without echo until a key of a set comes (characters, ENTER as
// "\r") and gives it; every other key is ignored.
int wait_key_in(const char* keys);

// Reads a line typed with echo from the cursor on (backspace edits) up to
// ENTER, and discards it.
void wait_enter();

// Writes a character straight into the grid (the window toolkit's fast
// screen writes); the cursor does not move.
void poke_cell(int column, int row, unsigned char character, int attribute);

// Shows the grid as it stands and waits a few milliseconds.
void console_pause(int milliseconds);

// The standard adapter detection code of this console.
int detect_adapter_code();

// Hands the terminal to a child program and takes it back.
void suspend_console();
void resume_console();

// Between the two: once the child has ended, shows a line of code page 860
// text below what it left on the terminal and waits for a key.
void tell_after_child(const std::string& line);

// Restores the terminal at the end, leaving the last screen in view.
void finish_console();

// Ends the program at once if Ctrl-C, SIGTERM or SIGHUP has come: for
// work between two key waits, such as reading a file, which could
// otherwise keep the program from acting on them.
void end_if_signalled();
