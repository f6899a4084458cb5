// Times the lesson loader and the viewer's page walks on the built course:
// every page display walks the whole line list, so this is where a slow
// course file would show.
//
//   course_bench [COURSE_DIR] [ROUNDS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "console.h"
#include "lesson_file.h"
#include "memory_budget.h"
#include "shell.h"
#include "windows.h"

namespace {

// Every page of a file in turn, then "*": the keys of one full reading.
std::vector<int> reading_keys;
size_t next_key = 0;

int next_reading_key() { return next_key < reading_keys.size() ? reading_keys[next_key++] : '*'; }

void start_quiet_console() {
    ConsoleBackend backend{};
    backend.read_key = next_reading_key;
    start_console(backend);
    set_window_pause(0);
    next_key = 0;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    std::string course = argc > 1 ? argv[1] : "build/course";
    int rounds = argc > 2 ? std::atoi(argv[2]) : 200;
    std::filesystem::current_path(course);
    for (char page : std::string("234567890")) reading_keys.push_back(page);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        if (entry.path().extension() == ".250") files.push_back(entry.path().filename().string());
    }
    shell_adapter = AdapterKind::vga;
    auto start = std::chrono::steady_clock::now();
    size_t lines = 0;
    for (int round = 0; round < rounds; ++round) {
        for (const std::string& file : files) {
            start_quiet_console();
            for (LineNode* node = load_lesson(file, shell_adapter); node; node = node->next) ++lines;
            release_memory(0);
        }
    }
    double load = seconds_since(start);
    start = std::chrono::steady_clock::now();
    for (int round = 0; round < rounds; ++round) {
        for (const std::string& file : files) {
            start_quiet_console();
            LessonViewer(file);
        }
    }
    double read = seconds_since(start);
    std::printf("%zu files, %d rounds, %zu lines loaded\n", files.size(), rounds, lines);
    std::printf("load one file:            %8.1f us\n", 1e6 * load / (rounds * static_cast<double>(files.size())));
    std::printf("read one file, 10 pages:  %8.1f us\n", 1e6 * read / (rounds * static_cast<double>(files.size())));
    return 0;
}
