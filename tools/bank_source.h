// Word bank sources and word bank files: one pair a line, Esperanto, a tab,
// Portuguese; the first line is record 0, which the quiz never draws.
#pragma once
#include <string>
#include <vector>

#include "course_format.h"
#include "course_text.h"

struct StoredPair {
    std::string esperanto;
    std::string portuguese;
};

// The stored pairs of a source (header first), with the faults of its lines.
std::vector<StoredPair> store_bank_pairs(const std::vector<std::string>& source_lines, const std::string& file,
                                         std::vector<Fault>& faults);

std::string bank_file_bytes(const std::vector<StoredPair>& pairs);

// The pairs of a bank file (a piece shorter than a record at the end is no
// record); length bytes above the capacity read as the capacity.
std::vector<StoredPair> bank_file_pairs(const std::string& bytes);
