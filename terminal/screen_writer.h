// Brings the terminal from what it shows to what the grid holds in as few
// bytes as its own strings allow: only the cells that look different, the
// shortest cursor move, only the colour that changes, runs of blanks erased
// where that is shorter. It keeps a picture of every cell as the terminal
// holds it (even the unseen colour of a blank), so that a screen drawn
// again after a resize or a stop comes out exactly as it was.
#pragma once
#include <cstddef>
#include <cstdint>

#include "grid.h"
#include "terminfo.h"

// Where a finished frame goes: one write to the terminal.
using SendBytes = void (*)(const char* bytes, size_t length);

// Takes the terminal's strings and the kind of characters it shows; the
// picture starts as a cleared screen.
void start_screen_writer(const TerminalStrings& strings, bool utf8, SendBytes send);

// Our screen mode entered (alternate screen, line characters enabled):
// the first time the screen is cleared in the terminal's own colours;
// again after a stop or a child program, the picture is kept and
// write_screen_again puts it back.
void write_entering(bool again);

// Every cell of the picture again on a cleared screen, as it was.
void write_screen_again();

// The cells of the grid that look different from the picture, then the
// cursor at a column and row (1-based).
void write_changes(const Grid& grid, int cursor_column, int cursor_row);

// Two lines of plain text at the top of a cleared screen, the picture kept
// for later (write_screen_again puts it back).
void write_notice(const char* first, const char* second);

// Our screen mode left: plain colours, the cursor on the terminal's last
// row, the normal screen, the cursor shown.
void write_leaving(int terminal_rows);

// The cursor shown, whatever a child program left it as.
void write_cursor_shown();

// Sends what the calls above added, in one write.
void send_frame();

// The ANSI number (as setaf and the ECMA-48 colour codes take it) of one of
// the eight DOS colours.
int ansi_colour(int dos_colour);

// The bytes that put the terminal back from a signal handler: plain
// colours, the cursor shown, the normal screen. Written once at the start.
const char* reset_bytes(size_t& length);
