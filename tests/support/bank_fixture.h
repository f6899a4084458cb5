// Word banks for tests.
#pragma once
#include <string>
#include <vector>

#include "bank_source.h"
#include "course_format.h"
#include "test_console.h"

// A bank whose record n (n >= 1) holds "<prefix>eoN" and "<prefix>ptN";
// record 0 is a header.
inline std::string numbered_bank(int pairs, const std::string& prefix = "") {
    auto field = [](const std::string& text) {
        std::string padded = text;
        padded.resize(WORD_CAPACITY, ' ');
        return static_cast<char>(text.size()) + padded;
    };
    std::string bytes = field("HEADER") + field("never drawn");
    for (int n = 1; n <= pairs; ++n)
        bytes += field(prefix + "eo" + std::to_string(n)) + field(prefix + "pt" + std::to_string(n));
    return bytes;
}

// The bytes of the data file the build makes from a word bank source.
inline std::string course_bank(const std::string& source_path) {
    std::vector<Fault> faults;
    return bank_file_bytes(store_bank_pairs(read_source_lines(source_path, faults), source_path, faults));
}
