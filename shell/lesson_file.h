// Lesson files: records of 251 bytes (a length byte and up to 250 text
// bytes), stored last-first, whose joined text is the document. Every line
// of the document begins with "@". The loader reads a file into a list of
// fixed-size line nodes taken from the shell's dynamic memory.
#pragma once
#include <cstdint>
#include <string>

#include "adapter.h"
#include "course_format.h"

constexpr int LINE_CAPACITY = 80;  // characters a line keeps
constexpr int NODE_TEXT_CAPACITY = 250;

static_assert(NODE_TEXT_CAPACITY >= RECORD_TEXT_CAPACITY, "a line node holds any record's text");

struct LineNode {
    LineNode* next;
    uint8_t length;
    char text[NODE_TEXT_CAPACITY];
};

// The first line of the document, or none for an empty list.
using LineList = LineNode*;

// The text of a line node.
std::string line_text(const LineNode& node);

// Reads the whole file into a list in document order, converting the letter
// notation on EGA and VGA. A file error stops the shell with its run-time
// error; the caller releases the nodes through the memory budget.
LineList load_lesson(const std::string& file_name, AdapterKind kind);
