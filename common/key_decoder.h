// Turns the bytes a terminal sends for a key press into the PC's key codes:
// a character, or an extended key (EXTENDED_KEY plus the PC scan code) for
// function keys, cursor keys and Alt with a letter or digit.
#pragma once
#include <cstddef>

enum class KeyDecodeStatus {
    key,        // one key decoded
    ignored,    // bytes that make no key (consumed all the same)
    need_more,  // a sequence has begun; wait a moment for the rest
};

struct DecodedKey {
    KeyDecodeStatus status;
    int key;          // with status key: a character 0-255 or EXTENDED_KEY + scan code
    size_t consumed;  // bytes used, 0 with need_more
};

// Decodes the first key of the bytes. With more_may_come false a sequence
// that is still incomplete is read as it stands (a lone ESC is the ESC key).
DecodedKey decode_key(const unsigned char* bytes, size_t length, bool more_may_come);
