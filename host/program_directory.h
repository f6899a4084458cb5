// The folder of the running program: where the course's data files are
// looked up after the current folder, and the only place child programs
// are started from.
#pragma once
#include <string>

// The directory of the running program.
std::string program_directory();

// Tests point the lookup at a directory of their own.
void set_program_directory(const std::string& directory);
