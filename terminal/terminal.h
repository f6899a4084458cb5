// The terminal presenter: shows the console grid on a real terminal, writing
// it from the terminal's terminfo strings, and reads its keys. The only part
// of the course that talks to the terminal.
#pragma once
#include <cstdio>

#include "console.h"

// Starts the presenter on a terminal given by its two streams (locale,
// terminfo, modes, signals) and gives the backend that shows the grid on it
// and reads its keys. Measurements wrap this backend; programs use the call
// below.
ConsoleBackend start_terminal(FILE* input, FILE* output);

// Starts the terminal (locale, terminfo, modes, signals) and the console on
// it, when standard input and output are a terminal; otherwise one line on
// standard error and exit code 1, before anything is written. Every way out
// restores the terminal and leaves the last screen in view.
void start_terminal_console();
