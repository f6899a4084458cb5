// What a terminal without UTF-8 shows for a code page 860 byte: the
// terminal's own line characters for frames and shades where it has them,
// plain ASCII for the rest (letters without their accents).
#pragma once
#include <cstdint>

// The ASCII character that stands for a byte where nothing better exists:
// lines and corners as - | +, the light shade as : and the others as #.
char plain_ascii(uint8_t byte);

// The VT100 name of the line character that shows a byte (the letter the
// terminal's acsc string maps), or 0 when the byte is no line character.
char line_character_name(uint8_t byte);

// The ASCII character for a line character the terminal lacks.
char line_character_stand_in(char name);
