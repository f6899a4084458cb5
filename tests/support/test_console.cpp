// The test console.
#include "test_console.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "codepage.h"
#include "console.h"
#include "console_presenter.h"
#include "memory_budget.h"
#include "run_time_error.h"
#include "windows.h"

#ifndef GOLDEN_DIR
#error "GOLDEN_DIR must name the folder of the golden screens"
#endif

namespace {

std::vector<int> script;
size_t next_key = 0;
int detection_code = 9;
std::vector<std::string> waits;
std::vector<int> pauses;  // milliseconds asked for before each key wait
int paused_since_wait = 0;
std::vector<std::string> told;  // lines told after child programs, UTF-8

int scripted_key() {
    waits.push_back(screen_text());
    pauses.push_back(paused_since_wait);
    paused_since_wait = 0;
    if (next_key >= script.size()) throw ScriptEnded{};
    return script[next_key++];
}

void stop_in_test(int number, const std::string& what) { throw FatalStopped{number, what}; }

std::string cell_text(const Cell& cell, bool letter_shapes) {
    std::string text;
    append_utf8(text, letter_shapes ? cell_glyph(cell.character) : cp860_to_unicode(cell.character));
    return text;
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

// The console's presenter in the tests: nothing to show, keys from the
// script, pauses counted and not waited, no terminal to hand over.
void presenter_show(const Grid&, int, int) {}

int presenter_read_key() { return scripted_key(); }

void presenter_pause(int milliseconds) { paused_since_wait += milliseconds; }

int presenter_adapter_code() { return detection_code; }

void presenter_suspend() {}

void presenter_resume() {}

// A line told after a child program is kept, and its key is the script's next.
void presenter_tell_after_child(const std::string& line) {
    told.push_back(cp860_to_utf8(line));
    scripted_key();
}

void presenter_finish() {}

// Counts the looks, so tests see that long work looks at signals.
int looks_for_signals = 0;
void presenter_end_if_signalled() { ++looks_for_signals; }

int signal_looks() { return looks_for_signals; }

FatalStopped stop_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const FatalStopped& stop) {
        return stop;
    }
    return FatalStopped{-1, ""};
}

int extended_key(int scan_code) { return EXTENDED_KEY + scan_code; }

std::vector<int> typed(const std::string& text) {
    std::vector<int> keys;
    for (char ch : to_cp860(text)) keys.push_back(static_cast<unsigned char>(ch));
    return keys;
}

std::vector<int> operator+(std::vector<int> first, const std::vector<int>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

void start_test_console(const std::vector<int>& keys, int adapter_code) {
    script = keys;
    next_key = 0;
    detection_code = adapter_code;
    waits.clear();
    pauses.clear();
    paused_since_wait = 0;
    told.clear();
    start_console();
    set_window_pause(0);
    set_fatal_stop(stop_in_test);
    release_memory(0);
}

size_t keys_left() { return script.size() - next_key; }

std::string row_text(int row, bool letter_shapes) {
    std::string text;
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
        text += cell_text(cell_at(console_grid(), column, row), letter_shapes);
    }
    return text;
}

std::string screen_text(bool letter_shapes) {
    std::string text;
    for (int row = 1; row <= SCREEN_ROWS; ++row) text += row_text(row, letter_shapes) + "\n";
    return text;
}

std::string screen_attributes() {
    static const char* const HEX = "0123456789abcdef";
    std::string text;
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
            int attribute = cell_at(console_grid(), column, row).attribute;
            text += HEX[attribute & 15];
            text += HEX[attribute >> 4];
        }
        text += "\n";
    }
    return text;
}

std::string cells_text(int column, int row, int count, bool letter_shapes) {
    std::string text;
    for (int i = 0; i < count && column + i <= SCREEN_COLUMNS; ++i) {
        text += cell_text(cell_at(console_grid(), column + i, row), letter_shapes);
    }
    return text;
}

int attribute_at(int column, int row) { return cell_at(console_grid(), column, row).attribute; }

const std::vector<std::string>& screens_at_waits() { return waits; }

const std::vector<int>& pauses_before_waits() { return pauses; }

const std::vector<std::string>& lines_told_after_children() { return told; }

void expect_screen(const std::string& name) {
    std::string path = std::string(GOLDEN_DIR) + "/" + name + ".screen";
    std::string actual = screen_text() + "--\n" + screen_attributes();
    const char* update = std::getenv("UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        write_bytes(path, actual);
        return;
    }
    std::string expected = read_bytes(path);
    if (expected == actual) return;
    std::vector<std::string> want = split_lines(expected), got = split_lines(actual);
    std::ostringstream report;
    report << "screen differs from " << path << " (UPDATE_GOLDEN=1 rewrites it):\n";
    for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        std::string w = i < want.size() ? want[i] : "<none>", g = i < got.size() ? got[i] : "<none>";
        if (w == g) continue;
        bool attributes = i > SCREEN_ROWS;
        size_t row = attributes ? i - SCREEN_ROWS : i + 1;
        report << (attributes ? "attributes of row " : "row ") << row << "\n  expected |" << w << "|\n  actual   |" << g
               << "|\n";
    }
    ADD_FAILURE() << report.str();
}

TempDir::TempDir() {
    char pattern[] = "/tmp/verdalumo-test-XXXXXX";
    path = mkdtemp(pattern);
}

TempDir::~TempDir() { std::filesystem::remove_all(path); }

InDirectory::InDirectory(const std::string& path) : previous(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
}

InDirectory::~InDirectory() { std::filesystem::current_path(previous); }

void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}
