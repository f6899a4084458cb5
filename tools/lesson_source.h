// Lesson sources and lesson files: one source line per document line; the
// file holds the document cut into record texts (course_format.h), stored
// last-first.
#pragma once
#include <string>
#include <vector>

#include "course_format.h"
#include "course_text.h"

// The stored document lines of a source, with the faults of its characters.
std::vector<std::string> store_lesson_lines(const std::vector<std::string>& source_lines, const std::string& file,
                                            std::vector<Fault>& faults);

// The record texts of a document, in document order: never more than a
// record holds, and never with a letter and its mark on two sides of a boundary.
std::vector<std::string> cut_into_records(const std::string& document);

// The bytes of a lesson file for stored document lines.
std::string lesson_file_bytes(const std::vector<std::string>& stored_lines);

// The stored document lines of a lesson file's bytes (text before the first
// line mark is dropped); false when the size is not a whole number of records.
bool lesson_file_lines(const std::string& bytes, std::vector<std::string>& stored_lines);
