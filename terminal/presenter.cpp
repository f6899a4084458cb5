// The terminal presenter's start and end, and the showing of the grid. The
// grid decides what is on the screen; the presenter owns the terminal: its
// modes and its size (terminal_modes.cpp), the signals that concern it
// (job_control.cpp), the keys it sends (key_wait.cpp), the hand-over to a
// child program (child_handover.cpp), and when a frame is sent
// (screen_writer.cpp builds it from the terminal's terminfo strings).
//
// Endings: a normal end and a run-time error come through finish_console,
// which ends here; the stop signals end here too, outside their handlers.
#include "terminal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "character_set.h"
#include "codepage.h"
#include "console.h"
#include "outside_text.h"
#include "plain_glyphs.h"
#include "presenter_state.h"
#include "run_time_error.h"
#include "screen_writer.h"
#include "terminfo.h"

namespace presenter {
TerminalState terminal;
}  // namespace presenter

using namespace presenter;

namespace {

// The size notice, sent once for each size the terminal takes while small.
void show_size_notice() {
    if (terminal.notice_columns == terminal.columns && terminal.notice_rows == terminal.rows) return;
    char size_line[48];
    std::snprintf(size_line, sizeof size_line, "(agora: %d x %d)", terminal.columns, terminal.rows);
    write_notice("Aumente o terminal para 80 x 25.", size_line);
    send_frame();
    terminal.notice_columns = terminal.columns;
    terminal.notice_rows = terminal.rows;
    terminal.draw_again = true;
}

bool screen_is_blank(const Grid& grid) {
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
            if (cell_at(grid, column, row).character != ' ') return false;
        }
    }
    return true;
}

// Prints the last screen on the terminal's normal screen after our screen
// mode has ended, so it stays in view (it was drawn on an alternate
// screen). A screen left blank says nothing: printing it would only push
// 25 empty rows into the terminal's history, as the quiz's last screen
// would each time it ends.
void print_last_screen() {
    if (!terminal.has_screen || screen_is_blank(terminal.latest)) return;
    std::string out = "\x1b[0m";
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        int last_attribute = -1;
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
            const Cell& cell = cell_at(terminal.latest, column, row);
            if (cell.attribute != last_attribute) {
                int fg = cell.attribute & 0x0F, bg = (cell.attribute >> 4) & 0x07;
                out += "\x1b[0;" + std::to_string((fg & 8 ? 90 : 30) + ansi_colour(fg)) + ";" +
                       std::to_string(40 + ansi_colour(bg)) + "m";
                last_attribute = cell.attribute;
            }
            append_shown(out, cell.character);
        }
        out += "\x1b[0m\r\n";
    }
    send_to_terminal(out.data(), out.size());
}

}  // namespace

namespace presenter {

// Sends what differs between the terminal and the latest grid, in one write.
void present() {
    if (!terminal.has_screen) return;
    if (!terminal_large_enough()) {
        show_size_notice();
        return;
    }
    terminal.notice_columns = terminal.notice_rows = 0;
    if (terminal.draw_again) write_screen_again();
    terminal.draw_again = false;
    write_changes(terminal.latest, terminal.cursor_column, terminal.cursor_row);
    send_frame();
}

// Adds the terminal character of a code page 860 byte to text that is
// written outside our screen mode.
void append_shown(std::string& out, unsigned char byte) {
    if (terminal.utf8) {
        append_utf8(out, cell_glyph(byte));
    } else {
        out += plain_ascii(byte);
    }
}

// Without a usable description of the terminal nothing could be drawn and
// no key read: one line before anything reaches the terminal, naming the
// type as given (shown safely: TERM is outside text), or the real cause
// when no file could be opened at all to look it up.
[[noreturn]] void refuse_terminal() {
    constexpr size_t MOST_SHOWN = 40;
    const char* type = std::getenv("TERM");
    int probe = open("/dev/null", O_RDONLY | O_CLOEXEC);
    int open_error = probe < 0 ? errno : 0;
    if (probe >= 0) close(probe);
    if (open_error == EMFILE || open_error == ENFILE) {
        std::fprintf(stderr, "%s: cannot look up the terminal type: no file can be opened (%s)\n",
                     program_name().c_str(), std::strerror(open_error));
    } else {
        std::fprintf(stderr, "%s: unknown terminal type \"%s\"\n", program_name().c_str(),
                     shown_safely(type ? type : "", MOST_SHOWN).c_str());
    }
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace presenter

// The grid kept as the latest screen, and sent.
void show_on_terminal(const Grid& grid, int cursor_column, int cursor_row) {
    terminal.latest = grid;
    terminal.has_screen = true;
    terminal.cursor_column = cursor_column;
    terminal.cursor_row = cursor_row;
    present();
}

// VGA where the terminal shows the Esperanto letters as themselves.
int terminal_adapter_code() { return terminal.utf8 ? 9 : 1; }

// Once only: our screen mode left, the last screen printed below.
void finish_terminal() {
    if (!terminal.started) {
        restore_modes_only();  // an end between the first change and the first screen
        return;
    }
    terminal.started = false;
    leave_terminal();
    print_last_screen();
}

void end_terminal_if_signalled() { check_stop_signal(); }

// Locale, wake pipe, signals, modes, terminfo and the screen writer, in
// that order; nothing is sent before the first screen.
void start_terminal(FILE* input, FILE* output) {
    terminal.utf8 = locale_is_utf8();
    terminal.input_fd = fileno(input);
    terminal.output_fd = restore_fd = fileno(output);
    open_wake_pipe();
    install_signal_handlers();
    save_and_make_modes();
    if (!read_terminal_strings(terminal.output_fd, terminal.strings)) refuse_terminal();
    start_screen_writer(terminal.strings, terminal.utf8, send_to_terminal);
    set_our_modes();
    read_size();
    write_entering(false);  // sent with the first screen, in its write
    screen_ours = 1;
    terminal.started = true;
}

// The presenter on the standard streams, and the console over it.
void start_terminal_console() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "%s: standard input and output must be a terminal\n", program_name().c_str());
        std::exit(1);
    }
    start_terminal(stdin, stdout);
    start_console();
}
