// The console shown on the terminal: the programs link this file, so the
// console's presenter (console_presenter.h) is the terminal presenter.
#include "console_presenter.h"
#include "terminal.h"

// Each of the console's presenter functions is the terminal's own.
void presenter_show(const Grid& grid, int cursor_column, int cursor_row) {
    show_on_terminal(grid, cursor_column, cursor_row);
}

int presenter_read_key() { return read_terminal_key(); }

void presenter_pause(int milliseconds) { pause_on_terminal(milliseconds); }

int presenter_adapter_code() { return terminal_adapter_code(); }

void presenter_suspend() { hand_terminal_to_child(); }

void presenter_resume() { take_terminal_back(); }

void presenter_tell_after_child(const std::string& line) { tell_below_child(line); }

void presenter_finish() { finish_terminal(); }

void presenter_end_if_signalled() { end_terminal_if_signalled(); }
