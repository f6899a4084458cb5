// Code page 860: the byte a screen cell holds, and the Unicode character it
// stands for. Unicode exists only at the edges (terminal presenter, screen
// dumps, authoring tools); everything inside the programs is code page 860.
#pragma once
#include <cstdint>
#include <string>

// The Unicode character of a code page 860 byte, with the PC glyphs for the
// control codes 1-31 and 127 (a text console shows them as symbols).
char32_t cp860_to_unicode(uint8_t byte);

// The Esperanto letter that a display code shows once the console's letter
// shapes are loaded (137-152 of the letter notation), or 0 for other codes.
char32_t esperanto_glyph(uint8_t byte);

// The character a screen cell shows: its Esperanto letter where the byte is
// a display code, otherwise the code page 860 character.
char32_t cell_glyph(uint8_t byte);

// The code page 860 byte of a Unicode character; false when it has none.
bool unicode_to_cp860(char32_t ch, uint8_t& byte);

// Appends the UTF-8 form of a character.
void append_utf8(std::string& out, char32_t ch);

// Decodes one UTF-8 character at pos and moves pos past it; gives U+FFFD
// for a malformed sequence (and moves one byte on).
char32_t next_utf8(const std::string& text, size_t& pos);

// A text written in UTF-8 (the programs' own screen texts) as code page
// 860 bytes; a character the code page lacks becomes "?".
std::string to_cp860(const std::string& utf8);

// Code page 860 bytes as UTF-8, with the PC glyphs for control codes.
std::string cp860_to_utf8(const std::string& bytes);
