// The key wait and the pauses: the program sleeps until a key or a signal
// (the handlers wake it through a pipe); the bytes of a key come through the
// key decoder.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "key_decoder.h"
#include "presenter_state.h"
#include "terminal.h"

using namespace presenter;

namespace {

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

}  // namespace

// Milliseconds of a clock that only goes forward.
long presenter::milliseconds_now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The next key the terminal sends, once the signals that came are acted
// on; keys while the terminal is too small are dropped.
int read_terminal_key() {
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

// Waits the time given; signals are acted on as they come.
void pause_on_terminal(int milliseconds) {
    handle_signals();
    long end = milliseconds_now() + milliseconds;
    for (long left = milliseconds; left > 0; left = end - milliseconds_now()) {
        pollfd wake{terminal.wake[0], POLLIN, 0};
        if (poll(&wake, 1, static_cast<int>(left)) > 0) drain_wake_pipe();
        handle_signals();
    }
}
