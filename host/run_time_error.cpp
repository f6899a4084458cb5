// Run-time errors.
#include "run_time_error.h"

#include <cstdio>
#include <cstdlib>

#include "console.h"
#include "outside_text.h"

namespace {
std::string name_of_program = "program";
FatalStop fatal_stop = nullptr;
}  // namespace

void set_program_name(const std::string& name) { name_of_program = name; }

const std::string& program_name() { return name_of_program; }

void set_fatal_stop(FatalStop stop) { fatal_stop = stop; }

// A replaced stop runs first; if it returns, the real stop follows, so this never returns. The
// console is finished before the line is printed, so the line lands on the restored terminal.
void run_time_error(int number, const std::string& what) {
    if (fatal_stop) fatal_stop(number, what);
    finish_console();
    // Names and folders from outside stand in the line: shown safely.
    constexpr size_t MOST_SHOWN = 300;
    std::fprintf(stderr, "%s: run-time error %d: %s\n", name_of_program.c_str(), number,
                 shown_safely(what, MOST_SHOWN).c_str());
    std::fflush(stderr);
    // Skips static destructors and atexit handlers.
    std::_Exit(number);
}
