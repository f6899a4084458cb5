// Terminal key sequences to PC keys.
#include "key_decoder.h"

#include <gtest/gtest.h>

#include "console.h"

namespace {

DecodedKey decode(const std::string& bytes, bool more_may_come = true) {
    return decode_key(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), more_may_come);
}

TEST(KeyDecoder, TerminalSequencesGiveThePcKeys) {
    struct Case {
        const char* name;
        std::string bytes;
        int key;
    };
    const int X = EXTENDED_KEY;
    const Case cases[] = {
        {"letter", "a", 'a'},
        {"enter (CR)", "\r", 13},
        {"enter (LF)", "\n", 13},
        {"backspace (DEL)", "\x7f", 8},
        {"backspace (BS)", "\b", 8},
        {"up", "\x1b[A", X + 72},
        {"down (application mode)", "\x1bOB", X + 80},
        {"right", "\x1b[C", X + 77},
        {"left", "\x1b[D", X + 75},
        {"ctrl-up counts as up", "\x1b[1;5A", X + 72},
        {"home", "\x1b[H", X + 71},
        {"home (vt220)", "\x1b[1~", X + 71},
        // A parameter left out is 1, as in every control sequence.
        {"home, its number left out", "\x1b[~", X + 71},
        {"home, its number left out before a modifier", "\x1b[;5~", X + 71},
        {"end", "\x1bOF", X + 79},
        {"end (vt220)", "\x1b[4~", X + 79},
        {"insert", "\x1b[2~", X + 82},
        {"delete", "\x1b[3~", X + 83},
        {"page up", "\x1b[5~", X + 73},
        {"page down", "\x1b[6~", X + 81},
        {"F1", "\x1bOP", X + 59},
        {"F4", "\x1bOS", X + 62},
        {"F1 (linux console)", "\x1b[[A", X + 59},
        {"F5 (linux console)", "\x1b[[E", X + 63},
        {"F5", "\x1b[15~", X + 63},
        {"F10", "\x1b[21~", X + 68},
        {"F11", "\x1b[23~", X + 133},
        {"F12", "\x1b[24~", X + 134},
        {"alt+a",
         "\x1b"
         "a",
         X + 30},
        {"alt+Q", "\x1bQ", X + 16},
        {"alt+m", "\x1bm", X + 50},
        {"alt+1",
         "\x1b"
         "1",
         X + 120},
        {"ç typed", "\xc3\xa7", 135},
        {"ã typed", "\xc3\xa3", 132},
        {"é typed", "\xc3\xa9", 130},
        {"ĉ typed", "\xc4\x89", 145},
    };
    for (const Case& c : cases) {
        DecodedKey decoded = decode(c.bytes);
        EXPECT_EQ(decoded.status, KeyDecodeStatus::key) << c.name;
        EXPECT_EQ(decoded.key, c.key) << c.name;
        EXPECT_EQ(decoded.consumed, c.bytes.size()) << c.name;
    }
}

// A lone ESC, sequences still incomplete, and bytes that make no key: what
// the decoder says, the key it gives (0 for none) and the bytes it uses.
TEST(KeyDecoder, EscapesIncompleteAndUnknownSequences) {
    struct Case {
        const char* name;
        std::string bytes;
        bool more_may_come;
        KeyDecodeStatus status;
        int key;
        size_t consumed;
    };
    const KeyDecodeStatus KEY = KeyDecodeStatus::key, WAIT = KeyDecodeStatus::need_more,
                          IGNORED = KeyDecodeStatus::ignored;
    const Case cases[] = {
        {"a lone ESC waits for more", "\x1b", true, WAIT, 0, 0},
        {"then it is the ESC key", "\x1b", false, KEY, 27, 1},
        {"the first of two ESC is a key of its own", "\x1b\x1b", true, KEY, 27, 1},
        {"ESC [ waits", "\x1b[", true, WAIT, 0, 0},
        {"ESC [ 1 waits", "\x1b[1", true, WAIT, 0, 0},
        {"half a UTF-8 letter waits", "\xc3", true, WAIT, 0, 0},
        {"an unknown sequence is dropped, the key after it stays", "\x1b[99~x", true, IGNORED, 0, 5},
        {"the euro sign is no code page 860 key", "\xe2\x82\xac", true, IGNORED, 0, 3},
        {"ESC [ with nothing more to come", "\x1b[", false, IGNORED, 0, 2},
        // 4294967298 would wrap to 2, insert, in a 32-bit number.
        {"a number past 32 bits", "\x1b[4294967298~", true, IGNORED, 0, 13},
        {"a number of 20 digits", "\x1b[99999999999999999999~", true, IGNORED, 0, 23},
        {"a number past 32 bits with a modifier", "\x1b[4294967298;5~", true, IGNORED, 0, 15},
    };
    for (const Case& c : cases) {
        DecodedKey decoded = decode(c.bytes, c.more_may_come);
        EXPECT_EQ(decoded.status, c.status) << c.name;
        EXPECT_EQ(decoded.key, c.key) << c.name;
        EXPECT_EQ(decoded.consumed, c.consumed) << c.name;
    }
}

}  // namespace
