// Pieces of the lesson and exercise choosers that stand on their own.
#pragma once
#include <cstdint>
#include <string>

constexpr int16_t LEAVE_NUMBER = 99;

// The file name of lesson n: the prefix, two digits, ".250".
std::string lesson_file_name(const std::string& prefix, int number);

// The whole number a typed entry denotes: blanks first, an optional sign,
// then decimal digits or "$" and hexadecimal digits, nothing after; any
// other text gives 0.
long entry_number(const std::string& entry);
