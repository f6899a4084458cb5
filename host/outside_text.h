// Text that comes from outside the course (a terminal type, a folder or
// file name) as an error line may show it: never a control byte that the
// terminal would act on, and never without end.
#pragma once
#include <cstddef>
#include <string>

// The text with every control byte (C0, DEL and the C1 range) and every
// byte that is not UTF-8 written as \xNN, a backslash as \\, and cut after
// `most` characters with "..." at the end.
std::string shown_safely(const std::string& text, size_t most);
