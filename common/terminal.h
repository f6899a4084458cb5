// The terminal presenter: shows the console grid on a real terminal through
// ncursesw and reads its keys. The only file that talks to ncurses.
#pragma once
#include <cstdio>

#include "console.h"

// Starts curses on a terminal given by its two streams (locale, colours,
// signals) and gives the backend that shows the grid on it and reads its
// keys. Measurements wrap this backend; programs use the call below.
ConsoleBackend start_terminal(FILE* input, FILE* output);

// Starts the terminal (locale, curses, colours, signals) and the console on
// it, when standard input and output are a terminal; otherwise one line on
// standard error and exit code 1, before anything is written. Every way out
// restores the terminal and leaves the last screen in view.
void start_terminal_console();
