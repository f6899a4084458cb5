// Starting a child program (the quiz, a font program) and waiting for it.
// Programs are looked up only in the directory that holds the running
// program, never in the current directory or along PATH, so a file planted
// where the learner happens to stand never runs.
#pragma once
#include <string>

// The directory of the running program.
std::string program_directory();

// Tests point the lookup at a directory of their own.
void set_program_directory(const std::string& directory);

// Starts the named program with an empty command line and the same
// environment, hands it the terminal and waits until it ends. A missing
// program, or one that fails, is passed over silently; the caller redraws.
void start_child(const std::string& file_name);
