// What the files of the terminal presenter share: the terminal as the
// presenter holds it, and the flags the signal handlers set. Only the
// presenter's own files include this.
#pragma once
#include <termios.h>

#include <csignal>
#include <cstddef>
#include <string>

#include "grid.h"
#include "terminfo.h"

// Names of the presenter's own, kept from the rest of the program.
namespace presenter {

struct TerminalState {
    bool utf8 = false;
    bool started = false;
    int input_fd = 0;
    int output_fd = 1;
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

extern TerminalState terminal;

// What the signal handlers share with the program.
extern volatile std::sig_atomic_t stop_signal;     // SIGINT, SIGTERM, SIGHUP
extern volatile std::sig_atomic_t stop_requested;  // SIGTSTP (Ctrl-Z)
extern volatile std::sig_atomic_t continued;       // SIGCONT
extern volatile std::sig_atomic_t size_changed;    // SIGWINCH
extern volatile std::sig_atomic_t screen_ours;     // our screen mode is on the terminal
extern volatile std::sig_atomic_t modes_ours;      // our modes are, from the first change on
extern bool modes_saved;
extern termios saved_modes;
extern int restore_fd;

// terminal_modes.cpp

// Ends the program at once with 129, as a hangup would, without a byte
// more sent to the terminal.
[[noreturn]] void terminal_gone();

// Sends bytes to the terminal whole; a terminal that refuses them is gone.
void send_to_terminal(const char* bytes, size_t length);

// key_wait.cpp

// Milliseconds of a clock that only goes forward.
long milliseconds_now();

// The terminal's size from the terminal itself, else from its description.
void read_size();
bool terminal_large_enough();

// The learner's modes saved and ours made from them; ours put on.
void save_and_make_modes();
void set_our_modes();

// Our screen mode left and the terminal's own modes back.
void leave_terminal();

// The terminal's own modes back, if ours are on, and nothing sent.
void restore_modes_only();

// Our modes and screen mode again, and the screen drawn again whole.
void enter_terminal_again();

// presenter.cpp

// Sends what differs between the terminal and the latest grid.
void present();

// Adds the terminal character of a code page 860 byte to text that is
// written outside our screen mode.
void append_shown(std::string& out, unsigned char byte);

// job_control.cpp

void open_wake_pipe();
void install_signal_handlers();
void drain_wake_pipe();

// Stops this program with the default action of Ctrl-Z, and handles the
// next Ctrl-Z again once the shell lets it go on.
void stop_this_program();

// Ends the program when a stop signal has come.
void check_stop_signal();

// Ends the program on the stop signal that came while output waited,
// without sending the rest.
[[noreturn]] void end_without_output();

// What the signals asked for since the last look.
void handle_signals();

}  // namespace presenter
