// Terminal key sequences to PC keys.
#include "key_decoder.h"

#include <gtest/gtest.h>

#include <cstring>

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
        {"end", "\x1bOF", X + 79},
        {"end (vt220)", "\x1b[4~", X + 79},
        {"insert", "\x1b[2~", X + 82},
        {"delete", "\x1b[3~", X + 83},
        {"page up", "\x1b[5~", X + 73},
        {"page down", "\x1b[6~", X + 81},
        {"F1", "\x1bOP", X + 59},
        {"F4", "\x1bOS", X + 62},
        {"F1 (linux console)", "\x1b[[A", X + 59},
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

TEST(KeyDecoder, ALoneEscapeWaitsForMoreThenIsTheEscapeKey) {
    EXPECT_EQ(decode("\x1b").status, KeyDecodeStatus::need_more);
    DecodedKey alone = decode("\x1b", false);
    EXPECT_EQ(alone.key, 27);
    EXPECT_EQ(alone.consumed, 1u);
    DecodedKey twice = decode("\x1b\x1b");
    EXPECT_EQ(twice.key, 27) << "the first ESC is a key of its own";
    EXPECT_EQ(twice.consumed, 1u);
}

TEST(KeyDecoder, IncompleteSequencesWaitAndUnknownOnesAreDropped) {
    EXPECT_EQ(decode("\x1b[").status, KeyDecodeStatus::need_more);
    EXPECT_EQ(decode("\x1b[1").status, KeyDecodeStatus::need_more);
    EXPECT_EQ(decode("\xc3").status, KeyDecodeStatus::need_more);
    DecodedKey unknown = decode("\x1b[99~x");
    EXPECT_EQ(unknown.status, KeyDecodeStatus::ignored);
    EXPECT_EQ(unknown.consumed, 5u) << "the key after the sequence stays";
    EXPECT_EQ(decode("\xe2\x82\xac").status, KeyDecodeStatus::ignored) << "the euro sign is no code page 860 key";
    EXPECT_EQ(decode("\x1b[", false).status, KeyDecodeStatus::ignored);
    // 4294967298 would wrap to 2, insert, in a 32-bit number.
    for (const char* huge : {"\x1b[4294967298~", "\x1b[99999999999999999999~", "\x1b[4294967298;5~"}) {
        DecodedKey long_number = decode(huge);
        EXPECT_EQ(long_number.status, KeyDecodeStatus::ignored) << huge + 1;
        EXPECT_EQ(long_number.consumed, std::strlen(huge)) << huge + 1;
    }
}

}  // namespace
