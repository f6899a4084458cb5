// Taught before used: the course in the order a learner meets it, what
// each page glosses, and the Esperanto words a text uses before the
// course has taught them.
#pragma once
#include <string>
#include <vector>

#include "course_text.h"

// The course's texts in the order a learner meets them: the two
// introductions, then lesson N before exercise file N. Names without
// their extension: "Esp_Uso", "Esp_I", "ESP_L01", "esp_E01", ...
std::vector<std::string> course_order();

// The list of names and international words the course may use without
// glossing them, kept beside the sources.
constexpr const char* KNOWN_WORDS_FILE = "known_words.lst";

// One text of the course: its source path and stored lines.
struct CourseText {
    std::string file;
    std::vector<std::string> stored_lines;
};

// What the course holds besides its texts: the known words (one a line,
// "#" starts a comment) and the word banks' two halves, which tell
// Esperanto from Portuguese but teach nothing. Stored texts.
struct CourseWords {
    std::vector<std::string> known;
    std::vector<std::string> bank_words;
    std::vector<std::string> bank_meanings;
};

// Faults for the Esperanto words of the texts named in `checked` that are
// used before they are taught, walking all of `texts` in course order.
// Each fault names the file and line, the word, the piece that is missing
// and where the course glosses it later, if it does.
void check_taught_words(const std::vector<CourseText>& texts, const CourseWords& words,
                        const std::vector<std::string>& checked, std::vector<Fault>& faults);

// The course texts found in a folder, in course order, read and stored;
// their known words and word banks, if the folder holds them.
std::vector<CourseText> course_texts_in(const std::string& folder, CourseWords& words, std::vector<Fault>& faults);

// The folder of a path ("." for a bare name).
std::string folder_of(const std::string& path);

// True for a source that has its place in the course order.
bool is_course_text(const std::string& path);
