// Processor time of the course's work, screen by screen, without a
// terminal: loading the largest lesson file the memory budget allows,
// drawing the title screen, a viewer page and a quiz question into the
// grid, and a full reading of every course file.
//
//   course_bench COURSE_DIR [Google Benchmark flags]
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_keys.h"
#include "console.h"
#include "console_presenter.h"
#include "course_format.h"
#include "lesson_file.h"
#include "memory_budget.h"
#include "quiz.h"
#include "run_time_error.h"
#include "shell.h"
#include "windows.h"

// The console's presenter in this measurement: nothing shown, keys from
// the script, no pauses, an adapter of no known kind.
void presenter_show(const Grid&, int, int) {}
int presenter_read_key() { return next_script_key(); }
void presenter_pause(int) {}
int presenter_adapter_code() { return -2; }
void presenter_suspend() {}
void presenter_resume() {}
void presenter_tell_after_child(const std::string&) {}
void presenter_finish() {}

void presenter_end_if_signalled() {}

namespace {

constexpr int PAGE_KEYS = 40;  // page changes timed per viewer call

struct Stopped {};
void stop_measurement(int, const std::string&) { throw Stopped{}; }

void start_bench_console(const std::vector<int>& keys) {
    start_key_script(keys);
    start_console();
    set_window_pause(0);
}

// A lesson file of `lines` lines, each as long as a line keeps, in records
// stored last-first.
void write_lesson_lines(const std::string& path, int lines) {
    const std::string mark(1, LINE_MARK);
    std::string document = mark + "*TLongest" + mark + "*001";
    for (int line = 2; line < lines; ++line) document += mark + std::string(LINE_CAPACITY - 1, 'a' + line % 26);
    std::vector<std::string> records;
    for (size_t at = 0; at < document.size(); at += RECORD_TEXT_CAPACITY) {
        std::string text = document.substr(at, RECORD_TEXT_CAPACITY);
        records.push_back(static_cast<char>(text.size()) + text + std::string(RECORD_TEXT_CAPACITY - text.size(), ' '));
    }
    std::string bytes;
    for (auto record = records.rbegin(); record != records.rend(); ++record) bytes += *record;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot write " + path);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

bool lesson_fits(const std::string& path, int lines) {
    write_lesson_lines(path, lines);
    start_bench_console({});
    try {
        load_lesson(path, AdapterKind::vga);
    } catch (const Stopped&) {
        release_memory(0);
        return false;
    }
    release_memory(0);
    return true;
}

void LoadLargestLesson(benchmark::State& state) {
    std::string path = (std::filesystem::temp_directory_path() / "course_bench_largest.250").string();
    int lines = 2;
    while (lesson_fits(path, lines + 1)) ++lines;
    write_lesson_lines(path, lines);
    for (auto _ : state) {
        LineList list = load_lesson(path, AdapterKind::vga);
        benchmark::DoNotOptimize(list);
        release_memory(0);
    }
    state.counters["lines"] = lines;
    std::filesystem::remove(path);
}

void DrawTitleScreen(benchmark::State& state) {
    start_bench_console({});
    for (auto _ : state) show_title_menu();
}

// Page changes in the viewer: the time from each page key to the next key
// read, on lesson 7.
void DrawViewerPage(benchmark::State& state) {
    std::vector<int> keys;
    for (int i = 0; i < PAGE_KEYS; ++i) keys.push_back('0' + (i % 10));
    for (auto _ : state) {
        start_bench_console(keys);
        LessonViewer("ESP_L07.250");
        double seconds = 0;
        for (int i = 0; i < PAGE_KEYS; ++i) seconds += seconds_after_key(i);
        state.SetIterationTime(seconds / PAGE_KEYS);
        release_memory(0);
    }
}

// A question turn after the previous one: from the ENTER that leaves the
// feedback to the answer wait of the next question.
void DrawQuizQuestion(benchmark::State& state) {
    set_quiz_seed(1);
    start_bench_console({});
    seed_quiz_generator();
    load_quiz_sample(WORD_BANKS[0].file_name, quiz_adapter, show_sample_count);
    std::vector<int> keys;
    for (int i = 0; i < PAGE_KEYS; ++i) keys.insert(keys.end(), {'1', '\r'});
    keys.push_back('S');
    for (auto _ : state) {
        start_bench_console(keys);
        run_quiz(QuizDirection::ask_portuguese);
        double seconds = 0;
        for (int i = 1; i < 2 * PAGE_KEYS; i += 2) seconds += seconds_after_key(i);
        state.SetIterationTime(seconds / PAGE_KEYS);
    }
}

// Every course file loaded and read through all its pages.
void ReadEveryCourseFile(benchmark::State& state) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        if (entry.path().extension() == ".250") files.push_back(entry.path().filename().string());
    }
    std::vector<int> keys;
    for (char page : std::string("234567890*")) keys.push_back(page);
    for (auto _ : state) {
        for (const std::string& file : files) {
            start_bench_console(keys);
            LessonViewer(file);
            release_memory(0);
        }
    }
    state.counters["files"] = static_cast<double>(files.size());
}

}  // namespace

BENCHMARK(LoadLargestLesson)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawTitleScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawViewerPage)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawQuizQuestion)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadEveryCourseFile)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: course_bench COURSE_DIR [benchmark flags]\n");
        return 2;
    }
    std::filesystem::current_path(argv[1]);
    set_fatal_stop(stop_measurement);
    shell_adapter = AdapterKind::vga;
    quiz_adapter = AdapterKind::vga;
    argv[1] = argv[0];
    --argc;
    ++argv;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
