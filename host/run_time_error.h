// The one way a program stops on a fatal failure: the terminal restored
// without clearing the screen, one line on standard error naming the
// program, the error number and what failed, and that number as exit code.
#pragma once
#include <string>

constexpr int ERROR_FILE_NOT_FOUND = 2;
constexpr int ERROR_READ_PAST_END = 100;
constexpr int ERROR_OUT_OF_MEMORY = 203;
constexpr int ERROR_INTERRUPTED = 255;

// Names the program in error lines ("tutor", "vedaz").
void set_program_name(const std::string& name);
const std::string& program_name();

// Stops the program with a run-time error.
[[noreturn]] void run_time_error(int number, const std::string& what);

// Tests replace the stop (which ends the process) with one of their own.
using FatalStop = void (*)(int number, const std::string& what);
void set_fatal_stop(FatalStop stop);
