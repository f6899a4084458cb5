// Terminal key sequences (xterm, VT220, the Linux console, rxvt) and the
// PC scan codes they stand for.
#include "key_decoder.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "codepage.h"
#include "keys.h"
#include "letters.h"

namespace {

DecodedKey make_key(int key, size_t consumed) { return {KeyDecodeStatus::key, key, consumed}; }
DecodedKey extended(int scan, size_t consumed) { return make_key(EXTENDED_KEY + scan, consumed); }
DecodedKey ignored(size_t consumed) { return {KeyDecodeStatus::ignored, 0, consumed}; }
DecodedKey need_more() { return {KeyDecodeStatus::need_more, 0, 0}; }

// Alt with a letter or a digit: the scan code of that key.
int alt_scan_code(unsigned char ch) {
    static const char* const ROWS = "qwertyuiop";
    static const char* const MIDDLE = "asdfghjkl";
    static const char* const BOTTOM = "zxcvbnm";
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<unsigned char>(ch - 'A' + 'a');
    if (const char* at = std::strchr(ROWS, ch); at && ch) return 16 + static_cast<int>(at - ROWS);
    if (const char* at = std::strchr(MIDDLE, ch); at && ch) return 30 + static_cast<int>(at - MIDDLE);
    if (const char* at = std::strchr(BOTTOM, ch); at && ch) return 44 + static_cast<int>(at - BOTTOM);
    if (ch >= '1' && ch <= '9') return 120 + (ch - '1');
    if (ch == '0') return 129;
    return 0;
}

// "ESC [ number ~" keys.
// clang-format off
int tilde_scan_code(int number) {
    switch (number) {
        case 1: case 7: return SCAN_HOME;
        case 2: return SCAN_INSERT;
        case 3: return SCAN_DELETE;
        case 4: case 8: return SCAN_END;
        case 5: return SCAN_PAGE_UP;
        case 6: return SCAN_PAGE_DOWN;
        case 11: return SCAN_F1;
        case 12: return SCAN_F2;
        case 13: return SCAN_F3;
        case 14: return SCAN_F4;
        case 15: return SCAN_F5;
        case 17: return SCAN_F6;
        case 18: return SCAN_F7;
        case 19: return SCAN_F8;
        case 20: return SCAN_F9;
        case 21: return SCAN_F10;
        case 23: return SCAN_F11;
        case 24: return SCAN_F12;
        default: return 0;
    }
}

// clang-format on
// The final letter of "ESC [ ... X" or "ESC O X".
// clang-format off
int letter_scan_code(unsigned char final) {
    switch (final) {
        case 'A': return SCAN_UP;
        case 'B': return SCAN_DOWN;
        case 'C': return SCAN_RIGHT;
        case 'D': return SCAN_LEFT;
        case 'H': return SCAN_HOME;
        case 'F': return SCAN_END;
        case 'P': return SCAN_F1;
        case 'Q': return SCAN_F2;
        case 'R': return SCAN_F3;
        case 'S': return SCAN_F4;
        default: return 0;
    }
}

// clang-format on
// A control sequence after "ESC [": parameters, then one final byte.
constexpr int UNKNOWN_NUMBER = 1000;

DecodedKey decode_csi(const unsigned char* bytes, size_t length, bool more_may_come) {
    if (length >= 3 && bytes[2] == '[') {  // Linux console F1-F5: ESC [ [ A..E
        if (length < 4) return more_may_come ? need_more() : ignored(length);
        if (bytes[3] >= 'A' && bytes[3] <= 'E') return extended(SCAN_F1 + (bytes[3] - 'A'), 4);
        return ignored(4);
    }
    size_t at = 2;
    int first_number = -1, number = 0;
    bool in_number = false;
    while (at < length && ((bytes[at] >= '0' && bytes[at] <= '9') || bytes[at] == ';')) {
        if (bytes[at] == ';') {
            if (first_number < 0) first_number = in_number ? number : 1;
            number = 0;
            in_number = false;
        } else {
            // Numbers past any key's are all the same unknown number, so a
            // long run of digits neither overflows nor wraps onto a key.
            number = std::min(number * 10 + (bytes[at] - '0'), UNKNOWN_NUMBER);
            in_number = true;
        }
        ++at;
    }
    if (at == length) return more_may_come ? need_more() : ignored(length);
    if (first_number < 0) first_number = in_number ? number : 1;
    unsigned char final = bytes[at];
    int scan = final == '~' ? tilde_scan_code(first_number) : letter_scan_code(final);
    return scan ? extended(scan, at + 1) : ignored(at + 1);
}

DecodedKey decode_escape(const unsigned char* bytes, size_t length, bool more_may_come) {
    if (length == 1) return more_may_come ? need_more() : make_key(CHAR_ESCAPE, 1);
    unsigned char next = bytes[1];
    if (next == '[') return decode_csi(bytes, length, more_may_come);
    if (next == 'O') {
        if (length < 3) return more_may_come ? need_more() : make_key(alt_scan_code('o') + EXTENDED_KEY, 2);
        int scan = letter_scan_code(bytes[2]);
        return scan ? extended(scan, 3) : ignored(3);
    }
    if (int scan = alt_scan_code(next)) return extended(scan, 2);
    return make_key(CHAR_ESCAPE, 1);  // ESC, then whatever follows as its own key
}

// A UTF-8 character typed as text: its code page 860 code, or the display
// code of an Esperanto letter.
DecodedKey decode_utf8(const unsigned char* bytes, size_t length, bool more_may_come) {
    size_t needed = (bytes[0] & 0xE0) == 0xC0 ? 2 : (bytes[0] & 0xF0) == 0xE0 ? 3 : (bytes[0] & 0xF8) == 0xF0 ? 4 : 1;
    if (needed == 1) return ignored(1);
    if (length < needed) return more_may_come ? need_more() : ignored(length);
    std::string text(reinterpret_cast<const char*>(bytes), needed);
    size_t position = 0;
    char32_t ch = next_utf8(text, position);
    uint8_t code = 0;
    if (unicode_to_cp860(ch, code)) return make_key(code, needed);
    for (const MarkEntry& entry : MARK_TABLE) {
        if (esperanto_glyph(entry.display_code) == ch) return make_key(entry.display_code, needed);
    }
    return ignored(needed);
}

}  // namespace

DecodedKey decode_key(const unsigned char* bytes, size_t length, bool more_may_come) {
    if (length == 0) return need_more();
    unsigned char first = bytes[0];
    if (first == 27) return decode_escape(bytes, length, more_may_come);
    if (first == 127 || first == 8) return make_key(CHAR_BACKSPACE, 1);
    if (first == 10 || first == 13) return make_key(CHAR_ENTER, 1);
    if (first >= 128) return decode_utf8(bytes, length, more_may_come);
    return make_key(first, 1);
}
