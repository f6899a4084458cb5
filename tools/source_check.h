// The checks of course sources: every fault a learner would see on the
// screen, found before the data file is built.
#pragma once
#include <string>
#include <vector>

#include "bank_source.h"
#include "course_format.h"
#include "course_text.h"

// Faults of a lesson or exercise source's stored lines; `file` is the source
// name, whose data file name tells an exercise file ("esp_E...").
void check_lesson_lines(const std::vector<std::string>& stored_lines, const std::string& file,
                        std::vector<Fault>& faults);

// Faults of a word bank's stored pairs (the header first); `expected_pairs`
// is the number of pairs its menu promises, or -1 for none. Besides texts
// that come twice, a meaning may not be shared with a text that claims it:
// a Portuguese text's meanings are its pieces between commas and
// semicolons (a note in parentheses belongs to the whole text), and a text
// without a note claims its meanings for its word alone; it needs a note
// also when another pair's meaning is its own with an article or a
// preposition at one edge ("que" and "o que").
void check_bank_pairs(const std::vector<StoredPair>& pairs, const std::string& file, int expected_pairs,
                      std::vector<Fault>& faults);

// The number of pairs the quiz's bank menu promises for a data file name.
int promised_pairs(const std::string& data_file_name);

// True for the name of an exercise file.
bool is_exercise_file(const std::string& data_file_name);
