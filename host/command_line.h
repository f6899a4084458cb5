// The command line of the course's programs: --help and --version, and the
// refusal of anything else. All of it is answered before the terminal is
// touched, so it works in a pipe, a script or a terminal of any size.
#pragma once
#include <string>

// The version of the course, the same for every program.
const char* course_version();

// Without arguments returns at once. Otherwise answers --help (or -h) with
// the usage, the exit codes and the name of the manual page, and --version
// with the name and version, on standard output, and ends the program with
// 0; any other argument gives one line and the usage hint on standard error
// and exit code 2. The usage is UTF-8; without a UTF-8 locale it is
// printed with plain letters.
void answer_command_line(int argc, char** argv, const char* program, const char* usage, const char* manual);

// Takes a program's own option out of the arguments; true when it was
// there (once or more). What is left goes to answer_command_line.
bool take_option(int& argc, char** argv, const char* option);

// A UTF-8 text as the user's locale can show it: unchanged in UTF-8,
// otherwise with the accents left off and "?" for any other letter.
std::string as_locale_shows(const std::string& text);
