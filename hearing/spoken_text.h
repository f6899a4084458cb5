// What the voice is given to read. The screen's texts are written for the
// eye: letters in the file notation ("c^u"), syllable displays that show the
// stress ("fa-mi-LI-o"), a speaker's name before a dialogue line ("Klara:
// Saluton!"), a Portuguese meaning beside a word ("domo - casa"), notes in
// parentheses. Read as they stand, the Esperanto voice says "tso u", stresses
// "fa", runs the name into the line and reads Portuguese by Esperanto rules.
// This file turns a shown text into the Esperanto the learner should hear,
// and decides which lines of an exercise page are Esperanto at all.
#pragma once
#include <string>

// A shown text (code page 860 bytes, Esperanto letters as display codes or
// as the letter and its mark) as UTF-8 with the Esperanto letters.
std::string letters_of_shown_text(const std::string& shown);

// UTF-8 text ready for the voice: syllable displays joined into their word
// in small letters ("fa-mi-LI-o" gives "familio", whose stress the voice
// puts on "li" by the Esperanto rule), words in capitals in small letters
// (the voice would spell them), blanks run together.
std::string voice_reading(const std::string& text);

// True when a UTF-8 text reads as Esperanto: it has a letter, and no
// Portuguese letter (á â ã ç é ê í ó ô õ ú ü à), no q, w, x or y, no "lh" or
// "nh" (but in malhela, senhelpa), no word ending in "z", "ns", or in "r" or
// "l" but for "-el" and a few little words (al, ol, nur, kial, por, sur,
// ...), and none of the Portuguese words that Esperanto does not have (os,
// um, uma, em, com, bom, dia, o, a, e, ...; but in a row of single letters,
// read by their names, and in endings, "-o", "16-a", "l'", they are
// Esperanto). Names (a capital inside a sentence: "al Ouro Preto") are not
// judged.
bool reads_as_esperanto(const std::string& text);

// The Esperanto of one exercise line (UTF-8), ready for the voice, or empty
// when the line is not spoken. The rule, applied in this order:
//   1. the task number ("3. ") and the blanks before an answer go;
//   2. a speaker's name at the start ("Klara: ") goes;
//   3. notes in parentheses go;
//   4. a meaning after " - " or " = " goes ("fratino - irmã" keeps "fratino");
//   5. what is left is spoken when it reads as Esperanto.
std::string exercise_line_reading(const std::string& line);

// Lines 1 and 2 of every exercise page are its heading, in Portuguese.
constexpr int EXERCISE_HEADING_LINES = 2;

// The reading of the line that stands at a place of an exercise page
// (counted from 1, as the viewer counts its rows): empty for the heading,
// otherwise exercise_line_reading.
std::string exercise_page_line_reading(const std::string& line, int line_on_page);

// Lesson sources mark for hearing with a control line, which the viewer
// does not show: HEARING_MARK and the Esperanto to speak ("*Vdomo"). Every
// mark of a page is spoken, in order, when the page is shown.
constexpr const char* HEARING_MARK = "*V";
