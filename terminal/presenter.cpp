// The terminal presenter. The grid decides what is on the screen; this file
// owns the terminal: its modes, its size, the keys it sends, the signals
// that concern it, and when a frame is sent (screen_writer.cpp builds it
// from the terminal's terminfo strings).
//
// Endings: a normal end and a run-time error come through finish_console;
// Ctrl-C, SIGTERM and SIGHUP set a flag that the key wait and the pauses
// look at, so the terminal is restored outside the signal handler. Every
// other signal that would end the program restores the terminal in the
// handler itself (async-signal-safe calls only), then takes its own
// default action. A terminal that has gone away ends the program at once
// with 129, as a hangup would, without a byte more sent to it.
//
// Signal handlers only set flags and wake the key wait through a pipe, so
// the wait needs no timeout: the program sleeps until a key or a signal.
#include "terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "codepage.h"
#include "console.h"
#include "key_decoder.h"
#include "plain_glyphs.h"
#include "run_time_error.h"
#include "screen_writer.h"
#include "terminfo.h"

namespace {

struct TerminalState {
    bool utf8 = false;
    bool started = false;
    int input_fd = STDIN_FILENO;
    int output_fd = STDOUT_FILENO;
    TerminalStrings strings;
    termios our_modes{};
    int columns = SCREEN_COLUMNS;
    int rows = SCREEN_ROWS;
    bool draw_again = false;  // the terminal no longer shows the picture
    int notice_columns = 0;   // the size the size notice shows, 0 if none
    int notice_rows = 0;
    bool has_screen = false;
    Grid latest{};
    int cursor_column = 1;
    int cursor_row = 1;
    unsigned char pending[16] = {};
    size_t pending_length = 0;
    int wake[2] = {-1, -1};  // written by signal handlers, read by the waits
};

TerminalState terminal;

// What the signal handlers share with the program.
volatile std::sig_atomic_t stop_signal = 0;     // SIGINT, SIGTERM, SIGHUP
volatile std::sig_atomic_t stop_requested = 0;  // SIGTSTP (Ctrl-Z)
volatile std::sig_atomic_t continued = 0;       // SIGCONT
volatile std::sig_atomic_t size_changed = 0;    // SIGWINCH
volatile std::sig_atomic_t screen_ours = 0;     // our modes are on the terminal
bool modes_saved = false;
termios saved_modes{};
int restore_fd = STDOUT_FILENO;

// The signals whose default action ends the program, other than the three
// stop signals: each restores the terminal first.
const int DEADLY_SIGNALS[] = {SIGQUIT, SIGILL,  SIGTRAP,   SIGABRT, SIGBUS,  SIGFPE,  SIGSEGV,
                              SIGUSR1, SIGUSR2, SIGPIPE,   SIGALRM, SIGXCPU, SIGXFSZ, SIGVTALRM,
                              SIGPROF, SIGSYS,
#ifdef SIGSTKFLT
                              SIGSTKFLT,
#endif
#ifdef SIGPWR
                              SIGPWR,
#endif
#ifdef SIGIO
                              SIGIO,
#endif
};

[[noreturn]] void terminal_gone() { std::_Exit(128 + SIGHUP); }

void wake_up() {
    int saved_errno = errno;
    if (terminal.wake[1] >= 0) (void)!write(terminal.wake[1], "!", 1);
    errno = saved_errno;
}

// Sends bytes to the terminal whole; a terminal that refuses them is gone.
void send_to_terminal(const char* bytes, size_t length) {
    while (length > 0) {
        ssize_t sent = write(terminal.output_fd, bytes, length);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) terminal_gone();
        bytes += sent;
        length -= static_cast<size_t>(sent);
    }
}

// The terminal's size from the terminal itself, else from its description.
void read_size() {
    winsize size{};
    if (ioctl(terminal.output_fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        terminal.columns = size.ws_col;
        terminal.rows = size.ws_row;
    } else if (terminal.strings.columns > 0 && terminal.strings.rows > 0) {
        terminal.columns = terminal.strings.columns;
        terminal.rows = terminal.strings.rows;
    }
}

bool terminal_large_enough() { return terminal.columns >= SCREEN_COLUMNS && terminal.rows >= SCREEN_ROWS; }

// Keys one at a time without echo or line editing; Ctrl-C still a signal.
void set_our_modes() {
    if (!modes_saved) return;
    tcsetattr(terminal.output_fd, TCSADRAIN, &terminal.our_modes);
}

void make_our_modes() {
    termios& modes = terminal.our_modes;
    modes = saved_modes;
    modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    modes.c_lflag |= ISIG;
    modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL);
    modes.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
}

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

void show(const Grid& grid, int cursor_column, int cursor_row) {
    terminal.latest = grid;
    terminal.has_screen = true;
    terminal.cursor_column = cursor_column;
    terminal.cursor_row = cursor_row;
    present();
}

// Adds the terminal character of a code page 860 byte to text that is
// written outside our screen mode.
void append_shown(std::string& out, uint8_t byte) {
    if (terminal.utf8) {
        append_utf8(out, cell_glyph(byte));
    } else {
        out += plain_ascii(byte);
    }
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
    static const int ANSI[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    std::string out = "\x1b[0m";
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        int last_attribute = -1;
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
            const Cell& cell = cell_at(terminal.latest, column, row);
            if (cell.attribute != last_attribute) {
                int fg = cell.attribute & 0x0F, bg = (cell.attribute >> 4) & 0x07;
                out += "\x1b[0;" + std::to_string((fg & 8 ? 90 : 30) + ANSI[fg & 7]) + ";" +
                       std::to_string(40 + ANSI[bg]) + "m";
                last_attribute = cell.attribute;
            }
            append_shown(out, cell.character);
        }
        out += "\x1b[0m\r\n";
    }
    send_to_terminal(out.data(), out.size());
}

// Our screen mode left and the terminal's own modes back.
void leave_terminal() {
    screen_ours = 0;
    write_leaving(terminal.rows);
    send_frame();
    if (modes_saved) tcsetattr(terminal.output_fd, TCSADRAIN, &saved_modes);
}

// Our modes and screen mode again, and the screen drawn again whole.
void enter_terminal_again() {
    set_our_modes();
    write_entering(true);
    write_cursor_shown();
    screen_ours = 1;
    continued = 0;
    size_changed = 0;
    stop_requested = 0;
    read_size();
    terminal.draw_again = true;
    terminal.notice_columns = terminal.notice_rows = 0;
    present();
    send_frame();
}

void finish() {
    if (!terminal.started) return;
    terminal.started = false;
    leave_terminal();
    print_last_screen();
}

void on_stop_signal(int signal_number) {
    stop_signal = signal_number;
    wake_up();
}

void on_stop_request(int) {
    stop_requested = 1;
    wake_up();
}

void on_continue(int) {
    continued = 1;
    wake_up();
}

void on_size_change(int) {
    size_changed = 1;
    wake_up();
}

// Only async-signal-safe calls: our screen mode left and the saved modes
// back, then the signal's own default action, so the process dies of it
// (and dumps core where the signal does).
void on_deadly_signal(int signal_number) {
    if (screen_ours) {
        size_t length = 0;
        const char* reset = reset_bytes(length);
        if (length > 0) (void)!write(restore_fd, reset, length);
        if (modes_saved) tcsetattr(restore_fd, TCSAFLUSH, &saved_modes);
    }
    signal(signal_number, SIG_DFL);
    raise(signal_number);
}

void handle(int signal_number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
}

// A handler for a signal, unless the program was started with it ignored
// (as nohup and shells without job control do): then it stays ignored.
void handle_unless_ignored(int signal_number, void (*handler)(int)) {
    struct sigaction action {}, old{};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, &old);
    if (old.sa_handler == SIG_IGN) sigaction(signal_number, &old, nullptr);
}

// Ctrl-Z: the terminal as the shell had it, the program stopped; when it
// goes on, our modes again and the screen drawn again.
void stop_for_the_shell() {
    stop_requested = 0;
    // The shell may have taken the terminal back already (when another
    // process of the job stopped first): the terminal is put back all the
    // same, instead of this program being stopped halfway by SIGTTOU.
    struct sigaction ignore {}, old{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGTTOU, &ignore, &old);
    leave_terminal();
    sigaction(SIGTTOU, &old, nullptr);
    signal(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
    handle(SIGTSTP, on_stop_request);
    enter_terminal_again();
}

// Ends the program when a stop signal has come: 255 for Ctrl-C, as the
// console's Ctrl-Break; 128 + the signal for the others.
void check_stop_signal() {
    int signal_number = stop_signal;
    if (signal_number == 0) return;
    finish();
    std::_Exit(signal_number == SIGINT ? ERROR_INTERRUPTED : 128 + signal_number);
}

// What the signals asked for since the last look.
void handle_signals() {
    check_stop_signal();
    if (stop_requested) stop_for_the_shell();
    if (continued) {
        // Stopped by another hand: the shell may have changed the modes.
        continued = 0;
        set_our_modes();
        terminal.draw_again = true;
        terminal.notice_columns = terminal.notice_rows = 0;
        present();
    }
    if (size_changed) {
        size_changed = 0;
        read_size();
        terminal.draw_again = true;
        present();
    }
}

void drain_wake_pipe() {
    char bytes[64];
    while (read(terminal.wake[0], bytes, sizeof bytes) > 0) {
    }
}

// Waits for key bytes, a signal, or the timeout (-1: none) and adds the
// bytes read to the pending ones. A terminal that hangs up or has no more
// to read is gone.
void wait_for_input(int timeout_ms) {
    pollfd watched[2] = {{terminal.input_fd, POLLIN, 0}, {terminal.wake[0], POLLIN, 0}};
    int ready = poll(watched, 2, timeout_ms);
    if (ready <= 0) return;
    if (watched[1].revents != 0) drain_wake_pipe();
    short input = watched[0].revents;
    if (input & POLLIN) {
        size_t room = sizeof terminal.pending - terminal.pending_length;
        if (room == 0) return;
        ssize_t got = read(terminal.input_fd, terminal.pending + terminal.pending_length, room);
        if (got > 0) {
            terminal.pending_length += static_cast<size_t>(got);
        } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
            terminal_gone();
        }
    } else if (input & (POLLHUP | POLLERR | POLLNVAL)) {
        terminal_gone();
    }
}

int read_key() {
    constexpr int SEQUENCE_WAIT_MS = 40;  // how long a lone ESC waits for the rest of a sequence
    for (;;) {
        handle_signals();
        if (terminal.pending_length == 0) {
            wait_for_input(-1);
            continue;
        }
        DecodedKey decoded = decode_key(terminal.pending, terminal.pending_length, true);
        if (decoded.status == KeyDecodeStatus::need_more) {
            size_t before = terminal.pending_length;
            if (before < sizeof terminal.pending) wait_for_input(SEQUENCE_WAIT_MS);
            if (terminal.pending_length > before || stop_signal || stop_requested || size_changed || continued)
                continue;
            decoded = decode_key(terminal.pending, terminal.pending_length, false);
        }
        std::memmove(terminal.pending, terminal.pending + decoded.consumed, terminal.pending_length - decoded.consumed);
        terminal.pending_length -= decoded.consumed;
        if (decoded.status == KeyDecodeStatus::key && terminal_large_enough()) return decoded.key;
    }
}

long milliseconds_now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Waits the time given; signals are acted on as they come.
void pause_ms(int milliseconds) {
    handle_signals();
    long end = milliseconds_now() + milliseconds;
    for (long left = milliseconds; left > 0; left = end - milliseconds_now()) {
        pollfd wake{terminal.wake[0], POLLIN, 0};
        if (poll(&wake, 1, static_cast<int>(left)) > 0) drain_wake_pipe();
        handle_signals();
    }
}

// Waits for one key on the terminal as a child program left it, with echo
// and line editing off for the wait; the rest of a key's sequence goes with
// it. Ctrl-C, SIGTERM and SIGHUP end the program as at any key wait, Ctrl-Z
// stops it with the terminal as it was, and a terminal gone ends it.
void wait_key_after_child() {
    int fd = terminal.input_fd;
    termios before{};
    bool modes = tcgetattr(fd, &before) == 0;
    termios quiet = before;
    quiet.c_lflag = (quiet.c_lflag & ~static_cast<tcflag_t>(ICANON | ECHO)) | ISIG;
    quiet.c_cc[VMIN] = 1;
    quiet.c_cc[VTIME] = 0;
    if (modes) tcsetattr(fd, TCSANOW, &quiet);
    for (;;) {
        if (stop_signal != 0) break;
        if (stop_requested) {
            stop_requested = 0;
            if (modes) tcsetattr(fd, TCSANOW, &before);
            signal(SIGTSTP, SIG_DFL);
            raise(SIGTSTP);
            handle(SIGTSTP, on_stop_request);
            if (modes) tcsetattr(fd, TCSANOW, &quiet);
        }
        pollfd watched[2] = {{fd, POLLIN, 0}, {terminal.wake[0], POLLIN, 0}};
        if (poll(watched, 2, -1) <= 0) continue;
        if (watched[1].revents != 0) drain_wake_pipe();
        if (watched[0].revents == 0) continue;
        unsigned char byte;
        ssize_t got = read(fd, &byte, 1);
        if (got > 0) break;
        if (got == 0 || (errno != EINTR && errno != EAGAIN)) terminal_gone();
    }
    quiet.c_cc[VMIN] = 0;
    quiet.c_cc[VTIME] = 1;  // a tenth of a second for the rest of a sequence
    if (modes && stop_signal == 0 && tcsetattr(fd, TCSANOW, &quiet) == 0) {
        unsigned char byte;
        while (read(fd, &byte, 1) > 0) {
        }
    }
    if (modes) tcsetattr(fd, TCSANOW, &before);
    check_stop_signal();
}

// Once a child program has ended and before our screen mode starts again:
// the line on the terminal's bottom row, below the last screen and error
// line the child left, then a key.
void show_line_after_child(const std::string& line) {
    check_stop_signal();
    const TerminalStrings& strings = terminal.strings;
    read_size();
    std::string out = strings.plain + with_parameters(strings.cursor_to, terminal.rows - 1, 0) + "\r";
    for (char byte : line) append_shown(out, static_cast<uint8_t>(byte));
    out += strings.erase_line;
    send_to_terminal(out.data(), out.size());
    wait_key_after_child();
}

int adapter_code() { return terminal.utf8 ? 9 : 1; }

// Hands the terminal to a child program: while it runs only the child
// touches the screen (a Ctrl-Z is the child's, start_child stops this
// program after it, and nothing is drawn when both go on).
void suspend() {
    leave_terminal();
    stop_requested = 0;
}

// Takes the terminal back once the child has ended; if the child ended
// because the terminal went away, this program ends too.
void resume() {
    pollfd watched{terminal.input_fd, POLLIN, 0};
    if (poll(&watched, 1, 0) > 0 && (watched.revents & (POLLHUP | POLLERR | POLLNVAL))) terminal_gone();
    enter_terminal_again();
}

void install_signal_handlers() {
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) handle(signal_number, on_stop_signal);
    handle_unless_ignored(SIGTSTP, on_stop_request);
    handle(SIGCONT, on_continue);
    handle(SIGWINCH, on_size_change);
    for (int signal_number : DEADLY_SIGNALS) handle_unless_ignored(signal_number, on_deadly_signal);
}

// True when the environment names a UTF-8 character set (the first of
// LC_ALL, LC_CTYPE and LANG that is set decides).
bool environment_names_utf8() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        std::string text = value;
        for (char& ch : text) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
        return text.find("UTF-8") != std::string::npos || text.find("UTF8") != std::string::npos;
    }
    return false;
}

// The character type of the learner's locale, and whether it is UTF-8. A
// UTF-8 locale that is not installed falls back to C.UTF-8.
bool choose_character_type() {
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return true;
    if (!environment_names_utf8() || std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) return false;
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

void open_wake_pipe() {
    if (pipe2(terminal.wake, O_CLOEXEC | O_NONBLOCK) != 0) terminal.wake[0] = terminal.wake[1] = -1;
}

}  // namespace

ConsoleBackend start_terminal(FILE* input, FILE* output) {
    terminal.utf8 = choose_character_type();
    terminal.input_fd = fileno(input);
    terminal.output_fd = restore_fd = fileno(output);
    open_wake_pipe();
    install_signal_handlers();
    modes_saved = tcgetattr(terminal.output_fd, &saved_modes) == 0;
    if (!read_terminal_strings(terminal.output_fd, terminal.strings)) {
        // Without a description of the terminal nothing could be drawn and
        // no key read: say so before anything reaches the terminal.
        const char* type = std::getenv("TERM");
        std::fprintf(stderr, "%s: unknown terminal type \"%s\"\n", program_name().c_str(), type ? type : "");
        std::fflush(stderr);
        std::_Exit(1);
    }
    start_screen_writer(terminal.strings, terminal.utf8, send_to_terminal);
    make_our_modes();
    set_our_modes();
    read_size();
    write_entering(false);  // sent with the first screen, in its write
    screen_ours = 1;
    terminal.started = true;
    ConsoleBackend backend{};
    backend.show = show;
    backend.read_key = read_key;
    backend.pause = pause_ms;
    backend.adapter_code = adapter_code;
    backend.suspend = suspend;
    backend.resume = resume;
    backend.tell_after_child = show_line_after_child;
    backend.finish = finish;
    return backend;
}

void start_terminal_console() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "%s: standard input and output must be a terminal\n", program_name().c_str());
        std::exit(1);
    }
    start_console(start_terminal(stdin, stdout));
}
