// The code page 860 table against the system's own converter.
#include "codepage.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include "letters.h"

namespace {

char32_t iconv_cp860(unsigned char byte) {
    iconv_t converter = iconv_open("UTF-32LE", "CP860");
    if (converter == reinterpret_cast<iconv_t>(-1)) return 0xFFFFFFFF;
    char in[1] = {static_cast<char>(byte)};
    unsigned char out[4] = {};
    char* in_at = in;
    char* out_at = reinterpret_cast<char*>(out);
    size_t in_left = 1, out_left = 4;
    size_t result = iconv(converter, &in_at, &in_left, &out_at, &out_left);
    iconv_close(converter);
    if (result == static_cast<size_t>(-1)) return 0xFFFFFFFF;
    return char32_t{out[0]} | char32_t{out[1]} << 8 | char32_t{out[2]} << 16 | char32_t{out[3]} << 24;
}

TEST(CodePage, PrintableCodesMatchTheSystemConverter) {
    if (iconv_cp860(0x80) == 0xFFFFFFFF) GTEST_SKIP() << "no CP860 converter on this system";
    for (int byte = 32; byte < 256; ++byte) {
        if (byte == 127) continue;
        EXPECT_EQ(cp860_to_unicode(static_cast<uint8_t>(byte)), iconv_cp860(static_cast<unsigned char>(byte)))
            << "byte " << byte;
    }
}

TEST(CodePage, ControlCodesShowAsThePcSymbols) {
    EXPECT_EQ(cp860_to_unicode(1), U'☺');
    EXPECT_EQ(cp860_to_unicode(3), U'♥');
    EXPECT_EQ(cp860_to_unicode(13), U'♪');
    EXPECT_EQ(cp860_to_unicode(31), U'▼');
    EXPECT_EQ(cp860_to_unicode(127), U'⌂');
}

TEST(CodePage, EveryCodeComesBackFromItsCharacter) {
    for (int byte = 32; byte < 256; ++byte) {
        if (byte == 127) continue;
        uint8_t back = 0;
        ASSERT_TRUE(unicode_to_cp860(cp860_to_unicode(static_cast<uint8_t>(byte)), back)) << byte;
        EXPECT_EQ(back, byte);
    }
    uint8_t unused = 0;
    EXPECT_FALSE(unicode_to_cp860(U'ĉ', unused)) << "the Esperanto letters are no code page character";
    EXPECT_FALSE(unicode_to_cp860(U'—', unused));
}

TEST(CodePage, TextsConvertBothWays) {
    EXPECT_EQ(to_cp860("Você é"), "Voc\x88 \x82");
    EXPECT_EQ(to_cp860("a—b"), "a?b");
    EXPECT_EQ(cp860_to_utf8(std::string("Li\x87\x94") + "es"), "Lições");
}

// What a cell shows: every letter written in the notation, once converted
// for the screen, shows as its Esperanto letter; every byte that no letter
// becomes shows its code page 860 character.
TEST(CodePage, ScreenCellsShowTheEsperantoLettersAndTheCodePageElsewhere) {
    const std::string written = "C^G^H^J^S^U^c^g^h^j^s^u^", letters = "ĈĜĤĴŜŬĉĝĥĵŝŭ";
    std::string shown, codes = convert_marks(written, AdapterKind::vga);
    for (char code : codes) append_utf8(shown, cell_glyph(static_cast<uint8_t>(code)));
    EXPECT_EQ(shown, letters);
    for (int byte = 0; byte < 256; ++byte) {
        if (codes.find(static_cast<char>(byte)) != std::string::npos) continue;
        EXPECT_EQ(cell_glyph(static_cast<uint8_t>(byte)), cp860_to_unicode(static_cast<uint8_t>(byte))) << byte;
    }
}

}  // namespace
