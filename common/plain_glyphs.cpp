// Plain letters and line characters for terminals without UTF-8.
#include "plain_glyphs.h"

#include "codepage.h"

namespace {

// The plain letter of a code page 860 letter with an accent, or 0.
char unaccented(uint8_t byte) {
    struct Plain {
        char32_t letter;
        char plain;
    };
    // clang-format off
    static const Plain PLAIN[] = {
        {U'Ç', 'C'}, {U'ü', 'u'}, {U'é', 'e'}, {U'â', 'a'}, {U'ã', 'a'}, {U'à', 'a'}, {U'Á', 'A'}, {U'ç', 'c'},
        {U'ê', 'e'}, {U'Ê', 'E'}, {U'è', 'e'}, {U'Í', 'I'}, {U'Ô', 'O'}, {U'ì', 'i'}, {U'Ã', 'A'}, {U'Â', 'A'},
        {U'É', 'E'}, {U'À', 'A'}, {U'È', 'E'}, {U'ô', 'o'}, {U'õ', 'o'}, {U'ò', 'o'}, {U'Ú', 'U'}, {U'ù', 'u'},
        {U'Ì', 'I'}, {U'Õ', 'O'}, {U'Ü', 'U'}, {U'Ù', 'U'}, {U'Ó', 'O'}, {U'á', 'a'}, {U'í', 'i'}, {U'ó', 'o'},
        {U'ú', 'u'}, {U'ñ', 'n'}, {U'Ñ', 'N'}, {U'Ò', 'O'},
    };
    // clang-format on
    char32_t ch = cp860_to_unicode(byte);
    for (const Plain& entry : PLAIN) {
        if (entry.letter == ch) return entry.plain;
    }
    return 0;
}

constexpr uint8_t LIGHT_SHADE = 176;

}  // namespace

char plain_ascii(uint8_t byte) {
    if (byte >= 32 && byte < 127) return static_cast<char>(byte);
    if (char plain = unaccented(byte)) return plain;
    if (byte == 179 || byte == 186) return '|';
    if (byte == 196 || byte == 205) return '-';
    if (byte == LIGHT_SHADE) return ':';
    if (byte >= 177 && byte <= 178) return '#';
    if (byte >= 180 && byte <= 223) return '+';
    return byte < 32 ? ' ' : '?';
}

// The two shades apart: the light one as the board of squares, the medium
// and dark ones as the checkerboard; blocks, lines and corners as such.
// clang-format off
char line_character_name(uint8_t byte) {
    switch (byte) {
        case LIGHT_SHADE: return 'h';
        case 177: case 178: return 'a';
        case 219: case 220: case 221: case 222: case 223: return '0';
        case 179: case 186: return 'x';
        case 196: case 205: return 'q';
        case 218: case 201: case 213: case 214: return 'l';
        case 191: case 187: case 183: case 184: return 'k';
        case 192: case 200: case 211: case 212: return 'm';
        case 217: case 188: case 189: case 190: return 'j';
        default: return 0;
    }
}

char line_character_stand_in(char name) {
    switch (name) {
        case 'h': return ':';
        case 'a': case '0': return '#';
        case 'x': return '|';
        case 'q': return '-';
        default: return '+';
    }
}
// clang-format on
