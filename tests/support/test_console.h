// The test console: the programs' console over the same screen grid, with
// keys from a script and no pauses, so whole programs run inside a test and
// whole screens are compared.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "keys.h"

// Thrown when the program waits for a key after the script's last key:
// the screen then shows what the learner would see at that wait.
struct ScriptEnded {};

// Thrown instead of ending the process on a run-time error.
struct FatalStopped {
    int number;
    std::string what;
};

// The run-time error an action stops with; number -1 when it ends normally.
FatalStopped stop_of(const std::function<void()>& action);

// A file fault and the run-time error it must stop with.
struct FileFault {
    const char* name;
    bool create;        // false: the file is missing
    std::string bytes;  // the file's content
    int number;
};

// A function or cursor key as the console delivers it (scan code).
int extended_key(int scan_code);

// The keys of a typed text, one per character (UTF-8 letters as their code
// page 860 codes).
std::vector<int> typed(const std::string& text);

// Joins key scripts.
std::vector<int> operator+(std::vector<int> first, const std::vector<int>& second);

// Starts the console with a key script and an adapter detection code (9 is
// VGA, 3 EGA, anything else other); resets the memory budget.
void start_test_console(const std::vector<int>& keys, int adapter_code = 9);

// How often the program has looked for a signal that ends it, since the
// test program started.
int signal_looks();

// Keys the program has not read yet.
size_t keys_left();

// The screen as 25 lines of UTF-8 text; the Esperanto display codes show as
// the letters when `letter_shapes` is on (as on a VGA terminal).
std::string screen_text(bool letter_shapes = true);

// One row of the screen as UTF-8 text.
std::string row_text(int row, bool letter_shapes = true);

// The screen's attributes: 25 lines of 80 cells, each cell two hex digits
// (foreground, background).
std::string screen_attributes();

int attribute_at(int column, int row);

// The text of `count` cells from a place, as UTF-8.
std::string cells_text(int column, int row, int count, bool letter_shapes = true);

// The screen at every key wait, in order (text plane).
const std::vector<std::string>& screens_at_waits();

// The milliseconds of pauses the program asked for before each key wait
// (the test console does not wait them out), in the same order.
const std::vector<int>& pauses_before_waits();

// The lines told after child programs ended (UTF-8), in order; each one
// also waits for a key of the script.
const std::vector<std::string>& lines_told_after_children();

// Compares the screen (text and attributes) with tests/golden/NAME.screen;
// on a difference the failure lists the rows that differ. With
// UPDATE_GOLDEN=1 in the environment the file is written instead.
void expect_screen(const std::string& name);

// A temporary directory that is removed at the end of the test.
struct TempDir {
    std::string path;
    TempDir();
    ~TempDir();
    std::string file(const std::string& name) const { return path + "/" + name; }
};

// Changes into a directory for the life of the object.
struct InDirectory {
    std::string previous;
    explicit InDirectory(const std::string& path);
    ~InDirectory();
};

void write_bytes(const std::string& path, const std::string& bytes);
std::string read_bytes(const std::string& path);
