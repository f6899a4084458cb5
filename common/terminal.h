// The terminal presenter: shows the console grid on a real terminal through
// ncursesw and reads its keys. The only file that talks to ncurses.
#pragma once

// Starts the terminal (locale, curses, colours, signals) and the console on
// it. Every way out restores the terminal and leaves the last screen in view.
void start_terminal_console();
