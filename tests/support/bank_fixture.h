// Word banks for tests.
#pragma once
#include <string>
#include <vector>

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
