// The folder of the running program: where the course's data files are
// looked up after the current folder, and the only place child programs
// are started from.
#pragma once
#include <string>

// The path the program was started by (argv[0]): the way to its folder
// where the system does not tell it (no /proc), if it is absolute.
void remember_program_path(const char* path);

// The directory of the running program: from the system, else from the
// absolute path it was started by; "" when neither tells it. Never the
// current folder by default: a child program is started only from here.
std::string program_directory();

// Tests point the lookup at a directory of their own.
void set_program_directory(const std::string& directory);
