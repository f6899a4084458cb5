// Pieces of the paged viewer that stand on their own.
#pragma once
#include <cstdint>
#include <string>

constexpr int16_t FIRST_DISPLAY = 100;

// The page number written in a page marker's number field: blanks before it,
// a fraction rounded to the nearest whole number; anything else gives 0.
int16_t page_field_number(const std::string& field);
