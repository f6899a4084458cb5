// Lesson files for tests, written from source lines by the course tool.
#pragma once
#include <string>
#include <vector>

#include "course_text.h"
#include "lesson_source.h"
#include "test_console.h"

inline void write_lesson(const std::string& name, const std::vector<std::string>& source_lines) {
    std::vector<Fault> faults;
    write_bytes(name, lesson_file_bytes(store_lesson_lines(source_lines, name, faults)));
}
