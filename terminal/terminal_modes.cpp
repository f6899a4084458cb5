// The terminal's modes and screen mode: ours while the course draws, the
// learner's own whenever the terminal is handed back (a stop, a child
// program, the end). A terminal that has gone away ends the program at once
// with 129, as a hangup would, without a byte more sent to it.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "presenter_state.h"
#include "screen_writer.h"

namespace presenter {

bool modes_saved = false;
termios saved_modes{};
int restore_fd = STDOUT_FILENO;

// A terminal gone: the end, as a hangup would be, without a byte more.
void terminal_gone() { std::_Exit(128 + SIGHUP); }

namespace {

// How long the last bytes may take once a signal has asked for the end.
constexpr int LAST_BYTES_MS = 100;

// Once a signal has asked for the end, the bytes go out without waiting
// for ever: a terminal that reads takes them at once, one that stopped
// reading (a stalled connection, output held) gets what it takes within
// LAST_BYTES_MS, and the program then ends without the rest.
void send_before_the_end(const char* bytes, size_t length) {
    int flags = fcntl(terminal.output_fd, F_GETFL);
    if (flags >= 0) fcntl(terminal.output_fd, F_SETFL, flags | O_NONBLOCK);
    long deadline = milliseconds_now() + LAST_BYTES_MS;
    bool gone = false;
    while (length > 0 && !gone) {
        ssize_t sent = write(terminal.output_fd, bytes, length);
        if (sent > 0) {
            bytes += sent;
            length -= static_cast<size_t>(sent);
            continue;
        }
        gone = sent == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
        long left = deadline - milliseconds_now();
        if (left <= 0) break;
        pollfd output{terminal.output_fd, POLLOUT, 0};
        poll(&output, 1, static_cast<int>(left));
    }
    if (flags >= 0) fcntl(terminal.output_fd, F_SETFL, flags);  // the file is shared with the shell
    if (gone) terminal_gone();
    if (length > 0) end_without_output();
}

}  // namespace

// Sends bytes to the terminal whole; a terminal that refuses them is gone.
// A write can wait for ever on a terminal that stopped reading, so once a
// signal that ends the program has come (before the write or during it),
// the rest goes out with a time limit.
void send_to_terminal(const char* bytes, size_t length) {
    while (length > 0) {
        if (stop_signal != 0) {
            send_before_the_end(bytes, length);
            return;
        }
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

// Room for the whole 80 x 25 screen.
bool terminal_large_enough() { return terminal.columns >= SCREEN_COLUMNS && terminal.rows >= SCREEN_ROWS; }

// Keys one at a time without echo or line editing; Ctrl-C still a signal.
void set_our_modes() {
    if (!modes_saved) return;
    modes_ours = 1;
    tcsetattr(terminal.output_fd, TCSADRAIN, &terminal.our_modes);
}

// The learner's modes kept for every way out, and ours made from them.
void save_and_make_modes() {
    modes_saved = tcgetattr(terminal.output_fd, &saved_modes) == 0;
    termios& modes = terminal.our_modes;
    modes = saved_modes;
    modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    modes.c_lflag |= ISIG;
    // Without IXON, Ctrl-S is a key like any other (the old console's key
    // reads gave it as one too) instead of freezing all output until a
    // Ctrl-Q that a learner would not know to type.
    modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON);
    modes.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
}

// Our screen mode left and the terminal's own modes back.
void leave_terminal() {
    screen_ours = 0;
    write_leaving(terminal.rows);
    send_frame();
    if (modes_saved) tcsetattr(terminal.output_fd, TCSADRAIN, &saved_modes);
    modes_ours = 0;
}

// The terminal's own modes back at once, without waiting for output that
// may never drain (a terminal that stopped reading), and nothing sent.
void restore_modes_only() {
    if (modes_ours && modes_saved) tcsetattr(terminal.output_fd, TCSANOW, &saved_modes);
    modes_ours = 0;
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

}  // namespace presenter
