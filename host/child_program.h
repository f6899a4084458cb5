// Starting a child program (the quiz, a font program) and waiting for it.
// Programs are looked up only in the directory that holds the running
// program, never in the current directory or along PATH, so a file planted
// where the learner happens to stand never runs.
#pragma once
#include <string>
#include <vector>

#include "program_directory.h"

// How a child program ended.
struct ChildEnd {
    bool started = false;  // false: no such program beside the running one
    int exit_code = 0;     // when it exited
    int signal = 0;        // the signal that killed it, 0 when it exited
};

// True when a child that started ended by a run-time error (any exit code
// but 0 and the 255 of Ctrl-C) or was killed by a signal.
bool child_failed(const ChildEnd& end);

// The line a caller has shown when its child fails (code page 860).
using FailureLine = std::string (*)(const ChildEnd& end);

// Starts the named program with the given arguments (none by default) and
// the same environment, hands it the terminal and waits until it ends. When
// it fails and the caller gives a failure line, that line is shown below
// what the child left and a key is waited for before the terminal is taken
// back; without one a failure passes silently. A missing program is not started
// (the end says so). The caller redraws.
ChildEnd start_child(const std::string& file_name, FailureLine failure_line = nullptr,
                     const std::vector<std::string>& arguments = {});
