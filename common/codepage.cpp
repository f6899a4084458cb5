// Code page 860 tables.
#include "codepage.h"

namespace {

// Control codes shown as the PC's symbols; 0 is an empty cell.
// clang-format off
const char32_t LOW_GLYPHS[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

// Bytes 128-255: Portuguese letters, box drawing, Greek and maths.
const char32_t HIGH[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E3, 0x00E0, 0x00C1, 0x00E7,
    0x00EA, 0x00CA, 0x00E8, 0x00CD, 0x00D4, 0x00EC, 0x00C3, 0x00C2,
    0x00C9, 0x00C0, 0x00C8, 0x00F4, 0x00F5, 0x00F2, 0x00DA, 0x00F9,
    0x00CC, 0x00D5, 0x00DC, 0x00A2, 0x00A3, 0x00D9, 0x20A7, 0x00D3,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00D2, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
// clang-format on

}  // namespace

char32_t cp860_to_unicode(uint8_t byte) {
    if (byte < 32) return LOW_GLYPHS[byte];
    if (byte == 127) return 0x2302;
    if (byte < 128) return byte;
    return HIGH[byte - 128];
}

char32_t esperanto_glyph(uint8_t byte) {
    switch (byte) {
        case 137: return U'Ĉ';
        case 138: return U'Ĝ';
        case 139: return U'Ĥ';
        case 140: return U'Ĵ';
        case 141: return U'Ŝ';
        case 143: return U'Ŭ';
        case 145: return U'ĉ';
        case 146: return U'ĝ';
        case 149: return U'ĥ';
        case 150: return U'ĵ';
        case 151: return U'ŝ';
        case 152: return U'ŭ';
        default: return 0;
    }
}

char32_t cell_glyph(uint8_t byte) {
    char32_t shape = esperanto_glyph(byte);
    return shape ? shape : cp860_to_unicode(byte);
}

bool unicode_to_cp860(char32_t ch, uint8_t& byte) {
    if (ch >= 32 && ch < 127) {
        byte = static_cast<uint8_t>(ch);
        return true;
    }
    for (int b = 128; b < 256; ++b) {
        if (HIGH[b - 128] == ch) {
            byte = static_cast<uint8_t>(b);
            return true;
        }
    }
    return false;
}

void append_utf8(std::string& out, char32_t ch) {
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

char32_t next_utf8(const std::string& text, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    uint8_t first = byte(pos);
    int extra = first < 0x80             ? 0
                : (first & 0xE0) == 0xC0 ? 1
                : (first & 0xF0) == 0xE0 ? 2
                : (first & 0xF8) == 0xF0 ? 3
                                         : -1;
    if (extra < 0) {
        ++pos;
        return 0xFFFD;
    }
    char32_t ch = extra == 0 ? char32_t{first} : char32_t{first} & (char32_t{0x3F} >> extra);
    for (size_t i = 1; i <= static_cast<size_t>(extra); ++i) {
        if (pos + i >= text.size() || (byte(pos + i) & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        ch = (ch << 6) | (byte(pos + i) & 0x3F);
    }
    pos += static_cast<size_t>(extra) + 1;
    return ch;
}

std::string to_cp860(const std::string& utf8) {
    std::string bytes;
    for (size_t position = 0; position < utf8.size();) {
        uint8_t byte = '?';
        unicode_to_cp860(next_utf8(utf8, position), byte);
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

std::string cp860_to_utf8(const std::string& bytes) {
    std::string utf8;
    for (char byte : bytes) append_utf8(utf8, cp860_to_unicode(static_cast<uint8_t>(byte)));
    return utf8;
}
