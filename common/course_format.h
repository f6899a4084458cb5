// The course's data files, as the programs read them and the course tool
// writes them: lesson and exercise files (.250), the viewer's page their
// texts are written for, and the word banks (.reg) with the pair counts the
// quiz's menu promises. The one place these numbers are written.
#pragma once
#include <cstddef>

// Lesson and exercise files: records of a length byte and up to 250 text
// bytes, stored last record first. Their joined text is the document, in
// which every line begins with the line mark.
constexpr int LESSON_RECORD_SIZE = 251;
constexpr int RECORD_TEXT_CAPACITY = LESSON_RECORD_SIZE - 1;
constexpr char LINE_MARK = '@';
// The most records a lesson file may have: the viewer keeps at most a few
// hundred lines of 80 characters (its 64 KiB of memory), which 4096 records
// of text hold many times over. A larger file is refused before it is read.
constexpr long LESSON_FILE_MOST_RECORDS = 4096;

// The viewer's page: 19 lines in a text window of 67 columns (4 to 70),
// under a title box whose title has 76 (columns 4 to 79), or 47 in an
// exercise file (4 to 50: the pause prompt stands from column 51). Columns
// count as in a terminal without UTF-8, where an Esperanto letter takes two.
constexpr int PAGE_LINES = 19;
constexpr size_t TEXT_WINDOW_WIDTH = 67;
constexpr size_t TITLE_WIDTH = 76;
constexpr size_t EXERCISE_TITLE_WIDTH = 47;

// Word banks: records of an Esperanto text and its Portuguese meaning, each
// a field of a length byte and 30 bytes; record 0 is a header, never drawn.
constexpr int WORD_CAPACITY = 30;
constexpr int WORD_FIELD_SIZE = 1 + WORD_CAPACITY;
constexpr int MEANING_FIELD_OFFSET = WORD_FIELD_SIZE;
constexpr int WORD_RECORD_SIZE = 2 * WORD_FIELD_SIZE;
// A bank's record count is a 16-bit signed number: at most 32767 records.
constexpr long WORD_BANK_MOST_RECORDS = 32767;

// A word bank the quiz offers: its data file and the number of pairs its
// bank menu promises (the records after the header).
struct WordBank {
    const char* file_name;
    int pairs;
};

// The quiz's banks, in the order of its bank menu (1 and 2).
constexpr WordBank WORD_BANKS[] = {
    {"esp_baz.reg", 833},
    {"esp_por.reg", 349},
};
