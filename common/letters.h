// The Esperanto letter notation of the course's data files: a letter
// followed by a mark ("^" or "~") stands for the Esperanto letter with a
// supersign, which the console shows through one display code.
#pragma once
#include <cstdint>
#include <string>

#include "adapter.h"

// One letter that takes a mark, and its display code.
struct MarkEntry {
    char letter;
    uint8_t display_code;
};

// MarkTable: the twelve letters that take a mark, and their display codes.
using MarkTable = MarkEntry[12];
extern const MarkTable MARK_TABLE;

// The display code of a letter that takes a mark, or 0 for any other byte.
uint8_t display_code_for(uint8_t letter);

// True for "^" and "~".
bool is_mark(uint8_t byte);

// The text to show: on EGA and VGA each letter-and-mark pair becomes its
// display code and a mark at the start of the text is removed; a mark after
// any other character stays as written. On other adapters the text is
// unchanged. The result is never longer than the text.
std::string convert_marks(const std::string& text, AdapterKind kind);
