// Outside text made safe to show.
#include "outside_text.h"

#include <cstdint>
#include <cstdio>

namespace {

// The length of the UTF-8 sequence that starts at `at`, 0 when the bytes
// there are no whole sequence of a character from U+00A0 on (C1 controls,
// overlong forms and surrogates count as no character).
size_t utf8_letter_length(const std::string& text, size_t at) {
    auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    uint8_t first = byte(at);
    size_t length = first >= 0xF0 && first <= 0xF4 ? 4 : first >= 0xE0 ? 3 : first >= 0xC2 && first < 0xE0 ? 2 : 0;
    if (length == 0 || at + length > text.size()) return 0;
    uint32_t code = first & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    bool shortest = (length == 2 && code >= 0xA0) || (length == 3 && code >= 0x800) || (length == 4 && code >= 0x10000);
    bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return shortest && !surrogate && code <= 0x10FFFF ? length : 0;
}

}  // namespace

std::string shown_safely(const std::string& text, size_t most) {
    std::string out;
    size_t shown = 0;
    for (size_t at = 0; at < text.size(); ++shown) {
        if (shown == most) return out + "...";
        uint8_t byte = static_cast<uint8_t>(text[at]);
        size_t letter = byte >= 0x80 ? utf8_letter_length(text, at) : 0;
        if (letter > 0) {
            out.append(text, at, letter);
            at += letter;
        } else if (byte >= 0x20 && byte < 0x7F) {
            out += byte == '\\' ? "\\\\" : std::string(1, static_cast<char>(byte));
            ++at;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
            ++at;
        }
    }
    return out;
}
