// The strings of the learner's terminal, read once from its terminfo
// description (libtinfo): cursor moves, erasing, colours, the alternate
// screen, the cursor's visibility and the line characters. Nothing else
// in the course reads terminfo.
#pragma once
#include <string>

struct TerminalStrings {
    std::string cursor_to;                                  // cup, two parameters
    std::string right, left, up, down;                      // cuf cub cuu cud, one parameter
    std::string right_one, left_one, up_one, down_one;      // cuf1 cub1 cuu1 cud1
    std::string row_start, home, clear, erase_line;   // cr home clear el
    std::string erase_characters;                           // ech, one parameter
    std::string foreground, background;                     // setaf setab: the ANSI colour order
    std::string foreground_pc, background_pc;               // setf setb: the PC colour order
    std::string default_colours, plain, bold;               // op sgr0 bold
    std::string enter_screen, leave_screen;                 // smcup rmcup
    std::string cursor_shown, enable_lines;                 // cnorm enacs
    std::string enter_lines, leave_lines, line_characters;  // smacs rmacs acsc
    int colours = 0;
    int colour_pairs = 0;
    bool erase_in_colour = false;  // bce: erased cells take the background colour
    bool wraps = false;            // am
    bool wraps_late = false;       // xenl: the wrap waits for the next character
    int columns = 0, rows = 0;
};

// Reads the description of the terminal named by TERM for the terminal on
// fd. False when there is none, when it cannot place the cursor (a dumb
// terminal), or when a move or colour we fill in takes a text parameter or
// gives nothing for a trial: then nothing can be drawn, or not safely.
bool read_terminal_strings(int fd, TerminalStrings& strings);

// A string with its parameters filled in, the delays of slow terminals left
// out (nothing in between waits for them).
std::string with_parameters(const std::string& capability, int first, int second = 0);
