// Run-time errors.
#include "run_time_error.h"

#include <cstdio>
#include <cstdlib>

#include "console.h"

namespace {
std::string program_name = "program";
FatalStop fatal_stop = nullptr;
}  // namespace

void set_program_name(const std::string& name) { program_name = name; }

void set_fatal_stop(FatalStop stop) { fatal_stop = stop; }

void run_time_error(int number, const std::string& what) {
    if (fatal_stop) fatal_stop(number, what);
    finish_console();
    std::fprintf(stderr, "%s: run-time error %d: %s\n", program_name.c_str(), number, what.c_str());
    std::fflush(stderr);
    std::_Exit(number);
}
