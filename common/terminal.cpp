// The terminal presenter. The grid decides what is on the screen; this file
// only translates cells into terminal characters and colours, sends the
// cells that changed, and turns the terminal's key bytes into PC keys.
//
// Endings: a normal end and a run-time error come through finish_console;
// Ctrl-C, SIGTERM and SIGHUP set a flag that the key wait and the pauses
// look at, so the terminal is restored outside the signal handler. A crash
// restores the modes in the handler itself, since nothing else will.
#include "terminal.h"

#include <langinfo.h>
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

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

#include "codepage.h"
#include "console.h"
#include "key_decoder.h"
#include "letters.h"
#include "run_time_error.h"

namespace {

struct TerminalState {
    bool utf8 = false;
    bool started = false;
    FILE* output = stdout;
    int input_fd = STDIN_FILENO;
    bool bright_colours = false;  // 16 colours, or only 8 and bold for bright
    bool shown_valid = false;     // the terminal shows `shown`
    Grid shown{};
    Grid latest{};
    int cursor_column = 1;
    int cursor_row = 1;
    unsigned char pending[16] = {};
    size_t pending_length = 0;
};

TerminalState terminal;
volatile std::sig_atomic_t stop_signal = 0;

// What a crash needs to put the terminal back without curses, which is not
// safe to call from a signal handler: the modes the terminal had before we
// started, and the terminal's own strings that leave our screen mode.
struct CrashRestore {
    bool saved = false;
    int output_fd = STDOUT_FILENO;
    termios modes{};
    char reset[128] = {};
    size_t reset_length = 0;
};
CrashRestore crash_restore;

// DOS colour numbers to the terminal's: the two orders of red and blue differ.
const short DOS_TO_CURSES[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

bool terminal_large_enough() { return COLS >= SCREEN_COLUMNS && LINES >= SCREEN_ROWS; }

// The colour pair of an attribute, made the first time it is needed.
short pair_for(int foreground, int background) {
    static bool made[1 + 16 * 16] = {};
    if (terminal.bright_colours) {
        short pair = static_cast<short>(1 + background * 16 + foreground);
        if (!made[pair]) {
            short fg = static_cast<short>(DOS_TO_CURSES[foreground & 7] + (foreground & 8));
            short bg = static_cast<short>(DOS_TO_CURSES[background & 7] + (background & 8));
            init_pair(pair, fg, bg);
            made[pair] = true;
        }
        return pair;
    }
    short pair = static_cast<short>((background & 7) * 8 + (foreground & 7));
    if (pair == 0 || pair >= COLOR_PAIRS) return 0;
    if (!made[pair]) {
        init_pair(pair, DOS_TO_CURSES[foreground & 7], DOS_TO_CURSES[background & 7]);
        made[pair] = true;
    }
    return pair;
}

// The plain letter of a code page 860 letter with an accent, or 0.
char unaccented(uint8_t byte) {
    struct Plain {
        char32_t letter;
        char plain;
    };
    // clang-format off
    static const Plain PLAIN[] = {
        {U'Ç', 'C'}, {U'ü', 'u'}, {U'é', 'e'}, {U'â', 'a'}, {U'ã', 'a'}, {U'à', 'a'}, {U'Á', 'A'}, {U'ç', 'c'},
        {U'ê', 'e'}, {U'Ê', 'E'}, {U'è', 'e'}, {U'Í', 'I'}, {U'Ô', 'O'}, {U'ì', 'i'}, {U'Ã', 'A'}, {U'Â', 'A'},
        {U'É', 'E'}, {U'À', 'A'}, {U'È', 'E'}, {U'ô', 'o'}, {U'õ', 'o'}, {U'ò', 'o'}, {U'Ú', 'U'}, {U'ù', 'u'},
        {U'Ì', 'I'}, {U'Õ', 'O'}, {U'Ü', 'U'}, {U'Ù', 'U'}, {U'Ó', 'O'}, {U'á', 'a'}, {U'í', 'i'}, {U'ó', 'o'},
        {U'ú', 'u'}, {U'ñ', 'n'}, {U'Ñ', 'N'}, {U'Ò', 'O'},
    };
    // clang-format on
    char32_t ch = cp860_to_unicode(byte);
    for (const Plain& entry : PLAIN) {
        if (entry.letter == ch) return entry.plain;
    }
    return 0;
}

// The ASCII character that stands for a code page 860 byte where the
// terminal has nothing better: lines and corners as - | +, shades as #.
char plain_ascii(uint8_t byte) {
    if (byte >= 32 && byte < 127) return static_cast<char>(byte);
    if (char plain = unaccented(byte)) return plain;
    if (byte == 179 || byte == 186) return '|';
    if (byte == 196 || byte == 205) return '-';
    if (byte >= 176 && byte <= 178) return '#';
    if (byte >= 180 && byte <= 223) return '+';
    return byte < 32 ? ' ' : '?';
}

// The character a terminal without UTF-8 shows: its own line drawing for
// the frames and shades, plain ASCII for the rest.
// clang-format off
chtype plain_character(uint8_t byte) {
    switch (byte) {
        case 176: case 177: case 178: return ACS_CKBOARD;
        case 219: case 220: case 221: case 222: case 223: return ACS_BLOCK;
        case 179: case 186: return ACS_VLINE;
        case 196: case 205: return ACS_HLINE;
        case 218: case 201: case 213: case 214: return ACS_ULCORNER;
        case 191: case 187: case 183: case 184: return ACS_URCORNER;
        case 192: case 200: case 211: case 212: return ACS_LLCORNER;
        case 217: case 188: case 189: case 190: return ACS_LRCORNER;
        default: return static_cast<unsigned char>(plain_ascii(byte));
    }
}

// clang-format on
void draw_cell(int column, int row, const Cell& cell) {
    int foreground = cell.attribute & 0x0F;
    int background = (cell.attribute >> 4) & 0x0F;
    attr_t style = (!terminal.bright_colours && foreground >= 8) ? A_BOLD : A_NORMAL;
    short pair = pair_for(foreground, terminal.bright_colours ? background : background & 7);
    if (terminal.utf8) {
        wchar_t text[2] = {static_cast<wchar_t>(cell_glyph(cell.character)), 0};
        cchar_t wide;
        setcchar(&wide, text, style, pair, nullptr);
        mvadd_wch(row - 1, column - 1, &wide);
    } else {
        mvaddch(row - 1, column - 1, plain_character(cell.character) | style | COLOR_PAIR(pair));
    }
}

void show_size_notice() {
    erase();
    mvaddstr(0, 0, "Aumente o terminal para 80 x 25.");
    mvprintw(1, 0, "(agora: %d x %d)", COLS, LINES);
    refresh();
    terminal.shown_valid = false;
}

// Sends the cells that differ from what the terminal shows.
void present() {
    if (!terminal_large_enough()) {
        show_size_notice();
        return;
    }
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
            const Cell& cell = cell_at(terminal.latest, column, row);
            const Cell& old = cell_at(terminal.shown, column, row);
            if (terminal.shown_valid && cell.character == old.character && cell.attribute == old.attribute) continue;
            draw_cell(column, row, cell);
        }
    }
    terminal.shown = terminal.latest;
    terminal.shown_valid = true;
    move(terminal.cursor_row - 1, terminal.cursor_column - 1);
    refresh();
}

void show(const Grid& grid, int cursor_column, int cursor_row) {
    terminal.latest = grid;
    terminal.cursor_column = cursor_column;
    terminal.cursor_row = cursor_row;
    present();
}

// Adds the terminal character of a code page 860 byte to text that is
// written while curses is ended.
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

// Prints the last screen on the terminal's normal screen after curses has
// ended, so it stays in view (curses may have drawn on an alternate screen).
// A screen left blank says nothing: printing it would only push 25 empty
// rows into the terminal's history, as the quiz's last screen would each
// time it ends.
void print_last_screen() {
    if (screen_is_blank(terminal.latest)) return;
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
    std::fwrite(out.data(), 1, out.size(), terminal.output);
    std::fflush(terminal.output);
}

// Shows the cursor whatever a child program left it as: curses sends the
// string only for visibility changes it made itself.
void show_cursor() {
    char* normal = tigetstr("cnorm");
    if (normal == nullptr || normal == reinterpret_cast<char*>(-1)) return;
    std::fputs(normal, terminal.output);
    std::fflush(terminal.output);
}

void finish() {
    if (!terminal.started) return;
    terminal.started = false;
    endwin();
    show_cursor();
    print_last_screen();
}

void suspend() {
    def_prog_mode();
    endwin();
}

void resume() {
    reset_prog_mode();
    show_cursor();
    clearok(curscr, TRUE);
    terminal.shown_valid = false;
    refresh();
}

// Ends the program when a stop signal has come: 255 for Ctrl-C, as the
// console's Ctrl-Break; 128 + the signal for the others.
void check_stop_signal() {
    int signal_number = stop_signal;
    if (signal_number == 0) return;
    finish();
    std::_Exit(signal_number == SIGINT ? ERROR_INTERRUPTED : 128 + signal_number);
}

void on_stop_signal(int signal_number) { stop_signal = signal_number; }

// Adds a terminal string to the crash reset, if the terminal has it.
void add_crash_reset(const char* capability) {
    char* text = tigetstr(capability);
    if (text == nullptr || text == reinterpret_cast<char*>(-1)) return;
    size_t length = std::strlen(text);
    if (crash_restore.reset_length + length >= sizeof crash_restore.reset) return;
    std::memcpy(crash_restore.reset + crash_restore.reset_length, text, length);
    crash_restore.reset_length += length;
}

// Only async-signal-safe calls: the saved modes back, our screen mode left,
// then the signal's own default action, so the process dies of it.
void on_crash(int signal_number) {
    if (crash_restore.saved) {
        if (crash_restore.reset_length > 0)
            (void)!write(crash_restore.output_fd, crash_restore.reset, crash_restore.reset_length);
        tcsetattr(crash_restore.output_fd, TCSAFLUSH, &crash_restore.modes);
    }
    signal(signal_number, SIG_DFL);
    raise(signal_number);
}

// The next byte from the terminal, or ERR after the timeout.
int next_byte(int timeout_ms) {
    timeout(timeout_ms);
    int ch = getch();
    if (ch == KEY_RESIZE) {
        terminal.shown_valid = false;
        clearok(curscr, TRUE);
        present();
        return ERR;
    }
    return ch;
}

int read_key() {
    constexpr int POLL_MS = 40;  // how long a lone ESC waits for the rest of a sequence
    for (;;) {
        check_stop_signal();
        if (terminal.pending_length > 0) {
            DecodedKey decoded = decode_key(terminal.pending, terminal.pending_length, true);
            if (decoded.status == KeyDecodeStatus::need_more) {
                int ch = next_byte(POLL_MS);
                if (ch != ERR && ch >= 0 && ch < 256 && terminal.pending_length < sizeof terminal.pending) {
                    terminal.pending[terminal.pending_length++] = static_cast<unsigned char>(ch);
                    continue;
                }
                decoded = decode_key(terminal.pending, terminal.pending_length, false);
            }
            std::memmove(terminal.pending, terminal.pending + decoded.consumed,
                         terminal.pending_length - decoded.consumed);
            terminal.pending_length -= decoded.consumed;
            if (decoded.status == KeyDecodeStatus::key && terminal_large_enough()) return decoded.key;
            continue;
        }
        int ch = next_byte(POLL_MS * 5);
        if (ch != ERR && ch >= 0 && ch < 256)
            terminal.pending[terminal.pending_length++] = static_cast<unsigned char>(ch);
    }
}

void pause_ms(int milliseconds) {
    check_stop_signal();
    timespec wait{0, static_cast<long>(milliseconds) * 1000000L};
    nanosleep(&wait, nullptr);
    check_stop_signal();
}

// Waits for one key on the terminal as a child program left it, with echo
// and line editing off for the wait; the rest of a key's sequence goes with
// it. Ctrl-C, SIGTERM and SIGHUP end the program as at any key wait.
void wait_key_after_child() {
    int fd = terminal.input_fd;
    termios before{};
    bool modes = tcgetattr(fd, &before) == 0;
    termios quiet = before;
    quiet.c_lflag = (quiet.c_lflag & ~(ICANON | ECHO)) | ISIG;
    quiet.c_cc[VMIN] = 1;
    quiet.c_cc[VTIME] = 0;
    if (modes) tcsetattr(fd, TCSANOW, &quiet);
    unsigned char byte;
    while (read(fd, &byte, 1) < 0 && errno == EINTR && stop_signal == 0) {
    }
    quiet.c_cc[VMIN] = 0;
    quiet.c_cc[VTIME] = 1;  // a tenth of a second for the rest of a sequence
    if (modes && stop_signal == 0 && tcsetattr(fd, TCSANOW, &quiet) == 0) {
        while (read(fd, &byte, 1) > 0) {
        }
    }
    if (modes) tcsetattr(fd, TCSANOW, &before);
    check_stop_signal();
}

// One of the terminal's own strings from its description, or none.
const char* terminal_string(const char* capability) {
    const char* text = tigetstr(capability);
    return text == reinterpret_cast<const char*>(-1) ? nullptr : text;
}

// Once a child program has ended and before curses starts again: the line
// on the terminal's bottom row, below the last screen and error line the
// child left, then a key.
void show_line_after_child(const std::string& line) {
    check_stop_signal();
    std::string out;
    const char* plain = terminal_string("sgr0");
    const char* place = terminal_string("cup");
    const char* rest_blank = terminal_string("el");
    if (plain) out += plain;
    if (place) out += tiparm(place, LINES - 1, 0);
    out += "\r";
    for (char byte : line) append_shown(out, static_cast<uint8_t>(byte));
    if (rest_blank) out += rest_blank;
    std::fwrite(out.data(), 1, out.size(), terminal.output);
    std::fflush(terminal.output);
    wait_key_after_child();
}

int adapter_code() { return terminal.utf8 ? 9 : 1; }

void install_signal_handlers() {
    struct sigaction stop {};
    stop.sa_handler = on_stop_signal;
    sigemptyset(&stop.sa_mask);
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal_number, &stop, nullptr);
    for (int signal_number : {SIGSEGV, SIGBUS, SIGFPE, SIGABRT}) std::signal(signal_number, on_crash);
}

void start_curses(FILE* input, FILE* output) {
    terminal.output = output;
    terminal.input_fd = fileno(input);
    crash_restore.output_fd = fileno(output);
    crash_restore.saved = tcgetattr(crash_restore.output_fd, &crash_restore.modes) == 0;
    if (newterm(nullptr, output, input) == nullptr) {
        // Without a description of the terminal nothing could be drawn and
        // no key read: say so before anything reaches the terminal.
        const char* type = std::getenv("TERM");
        std::fprintf(stderr, "%s: unknown terminal type \"%s\"\n", program_name().c_str(), type ? type : "");
        std::fflush(stderr);
        std::_Exit(1);
    }
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, FALSE);  // sequences are decoded by the key decoder
    if (has_colors()) {
        start_color();
        terminal.bright_colours = COLORS >= 16 && COLOR_PAIRS > 128;
    }
    for (const char* capability : {"sgr0", "cnorm", "rmcup"}) add_crash_reset(capability);
    terminal.started = true;
}

}  // namespace

ConsoleBackend start_terminal(FILE* input, FILE* output) {
    std::setlocale(LC_ALL, "");
    terminal.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    install_signal_handlers();
    start_curses(input, output);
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
