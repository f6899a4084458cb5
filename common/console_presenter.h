// What the console needs of whoever shows its grid: the terminal presenter
// in the programs (terminal/console_on_terminal.cpp), the test console in
// the tests, a measurement's own in the bench programs. Each program links
// exactly one set of these functions; the choice is made at link time.
#pragma once
#include <string>

#include "grid.h"

// Shows the grid with the cursor at a column and row.
void presenter_show(const Grid& grid, int cursor_column, int cursor_row);

// The next key: a character, or EXTENDED_KEY plus a scan code.
int presenter_read_key();

// Waits the milliseconds given (a presenter without time may skip them).
void presenter_pause(int milliseconds);

// The standard adapter detection code of this presenter.
int presenter_adapter_code();

// Hands the terminal to a child program; takes it back.
void presenter_suspend();
void presenter_resume();

// While the terminal is still handed over after the child ended: one line
// at its bottom, below what the child left, then one key.
void presenter_tell_after_child(const std::string& line);

// Restores the terminal for good, the screen left as it is.
void presenter_finish();

// Ends the program now if a signal that ends it has come (a presenter
// without signals does nothing).
void presenter_end_if_signalled();
