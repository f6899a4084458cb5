// What the terminal presenter sends to a real terminal, and how much
// processor time a key costs from its read to the screen sent. The course
// runs in this process on a pseudo-terminal of 80 x 25; every byte the
// presenter writes is read back from the other end and counted.
//
// For each screen the figure is the bytes sent against the least that must
// be sent: the UTF-8 bytes of the cells that changed.
//
//   terminal_bytes COURSE_DIR [--check] [--record FILE] [--ouvir]
//
// With --ouvir hearing is on as in the programs (with the test setting
// VERDALUMO_HEARING_DIR, no player is needed): the frames recorded must
// be the same, byte for byte, as without it.
//
// With --record it writes, for every key read, the bytes sent since the one
// before and the screen grid at that moment, for tests that play the bytes
// on a terminal emulator and compare (tests/terminal/replay_frames.py).
//
// With --check it fails when the viewer's page changes, or the whole run
// after the first screen (page changes, quiz questions and feedback), send
// more than 1.2 times the bytes of their changed cells.
//
// Run under callgrind with --collect-atstart=no, it counts the instructions
// from each page change key to its screen sent (the measurement's own reads
// of the pseudo-terminal left out).
#include <fcntl.h>
#include <unistd.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif
#ifdef __APPLE__
#include <util.h>
#else
#include <pty.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "codepage.h"
#include "console.h"
#include "console_presenter.h"
#include "course_format.h"
#include "grid.h"
#include "hearing.h"
#include "memory_budget.h"
#include "quiz.h"
#include "shell.h"
#include "terminal.h"
#include "windows.h"

namespace {

struct Measure {
    int master = -1;
    long sent = 0;  // bytes read from the terminal's other end so far
    std::vector<int> keys;
    size_t next_key = 0;
    // At every key read: the bytes sent, the screen, the processor time.
    std::vector<long> sent_at_read;
    std::vector<Grid> grid_at_read;
    std::vector<double> cpu_at_read;
    FILE* record = nullptr;
    std::string unrecorded;      // bytes read since the last record
    bool counting_keys = false;  // instructions counted from key to screen
    bool counting_now = false;
};

Measure measure;

// Callgrind counts only while the course works on a counted key.
void count_instructions(bool on) {
    if (measure.counting_now == on) return;
    CALLGRIND_TOGGLE_COLLECT;
    measure.counting_now = on;
}

double cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

void drain_terminal() {
    char buffer[65536];
    for (;;) {
        ssize_t got = read(measure.master, buffer, sizeof buffer);
        if (got <= 0) return;
        measure.sent += got;
        if (measure.record) measure.unrecorded.append(buffer, static_cast<size_t>(got));
    }
}

void measured_show(const Grid& grid, int column, int row) {
    show_on_terminal(grid, column, row);
    bool counting = measure.counting_now;
    count_instructions(false);
    drain_terminal();
    count_instructions(counting);
}

// One record: the bytes since the last, then for each row the characters
// its cells show (UTF-8) on one line and their attributes in hex on the next.
void record_screen() {
    if (!measure.record) return;
    std::fprintf(measure.record, "FRAME %zu\n", measure.unrecorded.size());
    // A failed write shows in the stream's error flag, looked at once at the end.
    (void)std::fwrite(measure.unrecorded.data(), 1, measure.unrecorded.size(), measure.record);
    measure.unrecorded.clear();
    const Grid& grid = console_grid();
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        std::string text = "\n", attributes = "\n";
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
            const Cell& cell = cell_at(grid, column, row);
            append_utf8(text, cell_glyph(cell.character));
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02x", cell.attribute);
            attributes += hex;
        }
        std::fputs(text.c_str(), measure.record);
        std::fputs(attributes.c_str(), measure.record);
    }
    (void)std::fputc('\n', measure.record);
}

int measured_key() {
    count_instructions(false);
    drain_terminal();
    record_screen();
    measure.sent_at_read.push_back(measure.sent);
    measure.grid_at_read.push_back(console_grid());
    measure.cpu_at_read.push_back(cpu_seconds());
    count_instructions(measure.counting_keys && measure.next_key < measure.keys.size());
    if (measure.next_key < measure.keys.size()) return measure.keys[measure.next_key++];
    return measure.next_key++ % 2 ? '9' : '*';
}

void start_measured_keys(const std::vector<int>& keys) {
    measure.keys = keys;
    measure.next_key = 0;
    measure.sent_at_read.clear();
    measure.grid_at_read.clear();
    measure.cpu_at_read.clear();
}

// The UTF-8 bytes of the cells where two screens differ.
long changed_cell_bytes(const Grid& before, const Grid& after) {
    long bytes = 0;
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
            const Cell& old = cell_at(before, column, row);
            const Cell& cell = cell_at(after, column, row);
            if (old.character == cell.character && old.attribute == cell.attribute) continue;
            std::string text;
            append_utf8(text, cell_glyph(cell.character));
            bytes += static_cast<long>(text.size());
        }
    }
    return bytes;
}

struct ScreenFigure {
    long sent = 0;
    long least = 0;
    double cpu = 0;
};

// The screen that the key read at `index` brought, up to the next read.
ScreenFigure screen_after_key(size_t index) {
    ScreenFigure figure;
    figure.sent = measure.sent_at_read[index + 1] - measure.sent_at_read[index];
    figure.least = changed_cell_bytes(measure.grid_at_read[index], measure.grid_at_read[index + 1]);
    figure.cpu = measure.cpu_at_read[index + 1] - measure.cpu_at_read[index];
    return figure;
}

double ratio(const ScreenFigure& figure) {
    return figure.least > 0 ? static_cast<double>(figure.sent) / static_cast<double>(figure.least) : 0;
}

void print_figure(const char* what, const ScreenFigure& figure) {
    std::printf("  %-44s %6ld bytes sent, %6ld changed, ratio %5.2f\n", what, figure.sent, figure.least,
                ratio(figure));
}

// Sums and the worst case of a row of screens.
struct Series {
    ScreenFigure total;
    ScreenFigure worst;
    double worst_cpu = 0;
    int count = 0;
};

void add_to(Series& series, const ScreenFigure& figure) {
    series.total.sent += figure.sent;
    series.total.least += figure.least;
    series.total.cpu += figure.cpu;
    if (ratio(figure) > ratio(series.worst)) series.worst = figure;
    series.worst_cpu = std::max(series.worst_cpu, figure.cpu);
    ++series.count;
}

void print_series(const char* what, const Series& series) {
    char line[96];
    std::snprintf(line, sizeof line, "%s, all %d", what, series.count);
    print_figure(line, series.total);
    std::snprintf(line, sizeof line, "%s, worst", what);
    print_figure(line, series.worst);
    std::printf("  %-44s %6.3f ms mean, %6.3f ms worst\n", "  processor time per key", 1e3 * series.total.cpu / series.count,
                1e3 * series.worst_cpu);
}

void start_pseudo_terminal() {
    int slave = -1;
    winsize size{};
    size.ws_row = SCREEN_ROWS;
    size.ws_col = SCREEN_COLUMNS;
    if (openpty(&measure.master, &slave, nullptr, nullptr, &size) != 0) {
        std::perror("openpty");
        std::exit(1);
    }
    fcntl(measure.master, F_SETFL, fcntl(measure.master, F_GETFL) | O_NONBLOCK);
    FILE* input = fdopen(slave, "r");
    FILE* output = fdopen(dup(slave), "w");
    start_terminal(input, output);
    start_console();
}

}  // namespace

// The console's presenter here: the terminal presenter, with every frame it
// sends read back and counted, keys from the measurement's script, and no
// pauses.
void presenter_show(const Grid& grid, int cursor_column, int cursor_row) {
    measured_show(grid, cursor_column, cursor_row);
}
int presenter_read_key() { return measured_key(); }
void presenter_pause(int) {}
int presenter_adapter_code() { return terminal_adapter_code(); }
void presenter_suspend() { hand_terminal_to_child(); }
void presenter_resume() { take_terminal_back(); }
void presenter_tell_after_child(const std::string& line) { tell_below_child(line); }
void presenter_finish() { finish_terminal(); }

void presenter_end_if_signalled() { end_terminal_if_signalled(); }

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: terminal_bytes COURSE_DIR [--check] [--record FILE] [--ouvir]\n");
        return 2;
    }
    bool check = false;
    for (int at = 2; at < argc; ++at) {
        std::string option = argv[at];
        if (option == "--check") check = true;
        if (option == "--record" && at + 1 < argc) measure.record = std::fopen(argv[++at], "wb");
        if (option == HEARING_OPTION) switch_on_hearing(HearingRequest::on, "terminal_bytes");
    }
    if (chdir(argv[1]) != 0) {
        std::perror(argv[1]);
        return 2;
    }
    if (!std::getenv("TERM")) setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    start_pseudo_terminal();
    shell_adapter = AdapterKind::vga;
    quiz_adapter = AdapterKind::vga;
    std::printf("terminal %s, 80 x 25, UTF-8\n", std::getenv("TERM"));

    // The first full title screen, windows drawn without growth.
    Grid blank = console_grid();
    set_window_pause(0);
    start_measured_keys({'9'});
    show_title_menu();
    ScreenFigure title{measure.sent_at_read[0], changed_cell_bytes(blank, measure.grid_at_read[0]), 0};
    print_figure("first full title screen", title);

    // The same screen with its growing windows as a learner sees them,
    // every step sent.
    set_window_pause(LEARNER_GROWTH_PAUSE_MS);
    long before = measure.sent;
    start_measured_keys({'9'});
    clear_screen();
    show_title_menu();
    long steps = measure.sent_at_read[0] - before;
    std::printf("  %-44s %6ld bytes sent for every growth step\n", "title screen again, windows growing", steps);
    set_window_pause(0);

    // Page changes in lesson 7: pages 2 to 10, then 1.
    std::vector<int> pages;
    for (char page : std::string("2345678901")) pages.push_back(page);
    start_measured_keys(pages);
    measure.counting_keys = true;
    LessonViewer("ESP_L07.250");
    measure.counting_keys = false;
    count_instructions(false);
    release_memory(0);
    Series viewer;
    for (size_t key = 0; key < pages.size(); ++key) add_to(viewer, screen_after_key(key));
    print_series("viewer page change", viewer);

    // Quiz questions, each after the previous one's feedback.
    set_quiz_seed(1);
    seed_quiz_generator();
    load_quiz_sample(WORD_BANKS[0].file_name, quiz_adapter, show_sample_count);
    std::vector<int> answers;
    for (int question = 0; question < 20; ++question) answers.insert(answers.end(), {'1', '\r'});
    answers.push_back('S');
    start_measured_keys(answers);
    run_quiz(QuizDirection::ask_portuguese);
    Series questions, feedback;
    for (size_t key = 0; key + 1 < answers.size(); ++key) add_to(key % 2 ? questions : feedback, screen_after_key(key));
    print_series("quiz question after the previous one", questions);
    print_series("quiz feedback after an answer", feedback);
    ScreenFigure whole = viewer.total;
    for (const Series* series : {&questions, &feedback}) {
        whole.sent += series->total.sent;
        whole.least += series->total.least;
    }
    print_figure("whole run after the first screen", whole);

    finish_console();
    drain_terminal();
    if (measure.record) {
        bool written = !std::ferror(measure.record);
        if (std::fclose(measure.record) != 0 || !written) {
            std::fprintf(stderr, "terminal_bytes: the record could not be written\n");
            return 1;
        }
    }
    constexpr double MOST = 1.2;
    if (check && (ratio(viewer.total) > MOST || ratio(whole) > MOST)) {
        std::printf("more than %.1f times the changed cells' bytes\n", MOST);
        return 1;
    }
    return 0;
}
