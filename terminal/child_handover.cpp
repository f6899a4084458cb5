// The terminal handed to a child program and taken back: while the child
// runs only it touches the screen (a Ctrl-Z is the child's, start_child
// stops this program after it, and nothing is drawn when both go on).
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "presenter_state.h"
#include "screen_writer.h"
#include "terminal.h"

using namespace presenter;

namespace {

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
            stop_this_program();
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

}  // namespace

// Once a child program has ended and before our screen mode starts again:
// the line on the terminal's bottom row, below the last screen and error
// line the child left, then a key.
void tell_below_child(const std::string& line) {
    check_stop_signal();
    const TerminalStrings& strings = terminal.strings;
    read_size();
    std::string out = strings.plain + with_parameters(strings.cursor_to, terminal.rows - 1, 0) + "\r";
    for (char byte : line) append_shown(out, static_cast<uint8_t>(byte));
    out += strings.erase_line;
    send_to_terminal(out.data(), out.size());
    wait_key_after_child();
}

// Our screen mode left for the child; a Ctrl-Z until now is the child's.
void hand_terminal_to_child() {
    leave_terminal();
    stop_requested = 0;
}

// If the child ended because the terminal went away, this program ends too.
void take_terminal_back() {
    pollfd watched{terminal.input_fd, POLLIN, 0};
    if (poll(&watched, 1, 0) > 0 && (watched.revents & (POLLHUP | POLLERR | POLLNVAL))) terminal_gone();
    enter_terminal_again();
}
