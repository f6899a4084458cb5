// The code page 860 table against the system's own converter.
#include "codepage.h"

#include <gtest/gtest.h>
#include <iconv.h>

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
    return out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24;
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

TEST(CodePage, TheDisplayCodesHaveEsperantoShapes) {
    const std::pair<uint8_t, char32_t> shapes[] = {{137, U'Ĉ'}, {138, U'Ĝ'}, {139, U'Ĥ'}, {140, U'Ĵ'},
                                                   {141, U'Ŝ'}, {143, U'Ŭ'}, {145, U'ĉ'}, {146, U'ĝ'},
                                                   {149, U'ĥ'}, {150, U'ĵ'}, {151, U'ŝ'}, {152, U'ŭ'}};
    for (auto [code, shape] : shapes) EXPECT_EQ(esperanto_glyph(code), shape) << int(code);
    for (uint8_t unused : {142, 144, 147, 148, 136, 153}) EXPECT_EQ(esperanto_glyph(unused), 0u) << int(unused);
}

}  // namespace
