// The signals that concern the terminal, and job control.
//
// Ctrl-C, SIGTERM and SIGHUP set a flag that the key wait and the pauses
// look at, so the terminal is restored outside the signal handler. Every
// other signal that would end the program restores the terminal in the
// handler itself (async-signal-safe calls only), then takes its own
// default action. Ctrl-Z hands the terminal back to the shell and stops the
// program; when it goes on, our modes come back and the screen is drawn
// again.
//
// Signal handlers only set flags and wake the key wait through a pipe, so
// the wait needs no timeout: the program sleeps until a key or a signal.
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "presenter_state.h"
#include "run_time_error.h"
#include "screen_writer.h"
#include "terminal.h"

namespace presenter {

volatile std::sig_atomic_t stop_signal = 0;
volatile std::sig_atomic_t stop_requested = 0;
volatile std::sig_atomic_t continued = 0;
volatile std::sig_atomic_t size_changed = 0;
volatile std::sig_atomic_t screen_ours = 0;
volatile std::sig_atomic_t modes_ours = 0;

namespace {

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

void wake_up() {
    int saved_errno = errno;
    if (terminal.wake[1] >= 0) (void)!write(terminal.wake[1], "!", 1);
    errno = saved_errno;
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
// (and dumps core where the signal does). The modes are put back from the
// moment they were changed, even before the screen is ours.
void on_deadly_signal(int signal_number) {
    if (screen_ours) {
        size_t length = 0;
        const char* reset = reset_bytes(length);
        if (length > 0) (void)!write(restore_fd, reset, length);
    }
    if (modes_ours && modes_saved) tcsetattr(restore_fd, TCSAFLUSH, &saved_modes);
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
    stop_this_program();
    enter_terminal_again();
}

}  // namespace

// Ctrl-Z's own default action, the one way this program stops itself;
// the handler is back in place once the shell lets it go on.
void stop_this_program() {
    signal(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
    handle(SIGTSTP, on_stop_request);
}

namespace {

// 255 for Ctrl-C, as the console's Ctrl-Break; 128 + the signal for the
// others.
int exit_code_of(int signal_number) { return signal_number == SIGINT ? ERROR_INTERRUPTED : 128 + signal_number; }

}  // namespace

void check_stop_signal() {
    int signal_number = stop_signal;
    if (signal_number == 0) return;
    finish_terminal();
    std::_Exit(exit_code_of(signal_number));
}

// The output the terminal has not taken is dropped, our modes are taken
// back at once, and nothing more is sent: the end of a program whose
// terminal no longer reads.
void end_without_output() {
    tcflush(terminal.output_fd, TCOFLUSH);
    screen_ours = 0;
    restore_modes_only();
    std::_Exit(exit_code_of(stop_signal));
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

// Empties the pipe the handlers wake the waits through.
void drain_wake_pipe() {
    char bytes[64];
    while (read(terminal.wake[0], bytes, sizeof bytes) > 0) {
    }
}

// Handlers for every signal that concerns the terminal.
void install_signal_handlers() {
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) handle(signal_number, on_stop_signal);
    handle_unless_ignored(SIGTSTP, on_stop_request);
    handle(SIGCONT, on_continue);
    handle(SIGWINCH, on_size_change);
    for (int signal_number : DEADLY_SIGNALS) handle_unless_ignored(signal_number, on_deadly_signal);
}

// The pipe the handlers wake the waits through; none if it cannot be made.
void open_wake_pipe() {
    if (pipe2(terminal.wake, O_CLOEXEC | O_NONBLOCK) != 0) terminal.wake[0] = terminal.wake[1] = -1;
}

}  // namespace presenter
