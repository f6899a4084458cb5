// The terminal presenter: shows the console grid on a real terminal, writing
// it from the terminal's terminfo strings, and reads its keys. The only part
// of the course that talks to the terminal. Only the programs' main files
// (and measurements) include this.
#pragma once
#include <cstdio>
#include <string>

#include "grid.h"

// Starts the presenter on a terminal given by its two streams (locale,
// terminfo, modes, signals). Measurements start it this way; programs use
// the call below.
void start_terminal(FILE* input, FILE* output);

// Starts the terminal (locale, terminfo, modes, signals) and the console on
// it, when standard input and output are a terminal; otherwise one line on
// standard error and exit code 1, before anything is written. Every way out
// restores the terminal and leaves the last screen in view.
void start_terminal_console();

// The presenter's side of the console (console_presenter.h), which
// console_on_terminal.cpp hands on to the console; measurements wrap them.

// Shows the grid, or the size notice while the terminal is too small.
void show_on_terminal(const Grid& grid, int cursor_column, int cursor_row);
// Waits for a key, acting on the signals that come meanwhile.
int read_terminal_key();
// Waits the time given; signals are acted on as they come.
void pause_on_terminal(int milliseconds);
// 9 (VGA: the Esperanto letters as themselves) on a UTF-8 terminal, else 1.
int terminal_adapter_code();
// Hands the terminal to a child program; takes it back once it has ended.
void hand_terminal_to_child();
void take_terminal_back();
// Below what a child left: a line on the terminal's bottom row, then a key.
void tell_below_child(const std::string& line);
// Our screen mode ended for good, the last screen left in view.
void finish_terminal();

// Ends the program, the terminal restored, if a stop signal (Ctrl-C,
// SIGTERM, SIGHUP) has come since the last look.
void end_terminal_if_signalled();
