// The letter notation.
#include "letters.h"

#include <gtest/gtest.h>

namespace {

// Takes the codes as ints and casts each one, so that a value above 127, such as 145, becomes
// exactly one byte whether char is signed or not.
std::string bytes(std::initializer_list<int> codes) {
    std::string text;
    for (int code : codes) text += static_cast<char>(code);
    return text;
}

// Each case runs on both vga and ega, which must agree. Only a mark directly after one of the
// twelve letters is joined to it: "c^~" gives byte 145 and leaves the "~", since the letter has
// already been used up.
TEST(Letters, MarksAfterTheTwelveLettersBecomeDisplayCodes) {
    struct Case {
        const char* name;
        std::string text, shown;
    };
    const Case cases[] = {
        {"c^", "c^", bytes({145})},
        {"C~", "C~", bytes({137})},
        {"u^ and u~", "u^u~", bytes({152, 152})},
        {"Euro", "Eu~ro", "E" + bytes({152}) + "ro"},
        {"two pairs", "c^s^", bytes({145, 151})},
        {"all twelve", "C^G^H^J^S^U^c^g^h^j^s^u^", bytes({137, 138, 139, 140, 141, 143, 145, 146, 149, 150, 151, 152})},
        {"a mark at the start goes", "^abc", "abc"},
        {"a mark after another letter stays", "a^b", "a^b"},
        {"a mark after a blank stays", "x ^", "x ^"},
        {"a mark after a digit or @ stays", "1^@~", "1^@~"},
        {"a second mark stays", "c^^", bytes({145}) + "^"},
        {"a mark after a converted letter stays", "c^~", bytes({145}) + "~"},
        {"no marks", "saluton", "saluton"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(convert_marks(c.text, AdapterKind::vga), c.shown) << c.name;
        EXPECT_EQ(convert_marks(c.text, AdapterKind::ega), c.shown) << c.name;
    }
}

// Even the mark at the start, which vga and ega drop from "^abc", has to survive here.
TEST(Letters, OtherAdaptersKeepTheTextAsWritten) {
    for (const std::string& text : {std::string("c^"), std::string("^abc"), std::string("c^s^"), std::string(30, 'x')}) {
        EXPECT_EQ(convert_marks(text, AdapterKind::other), text);
    }
}

TEST(Letters, ATextNeverGrowsAndLosesOneCharacterPerPair) {
    // Nine characters and 21 z's make 30. The pairs c^, s^ and u~ shrink to one byte each, which
    // leaves 27.
    std::string text = "ac^bs^du~" + std::string(21, 'z');
    ASSERT_EQ(text.size(), 30u);
    EXPECT_EQ(convert_marks(text, AdapterKind::vga).size(), 27u);
}

}  // namespace
