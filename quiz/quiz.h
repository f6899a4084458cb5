// The vocabulary quiz: its program-wide state and its parts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "adapter.h"
#include "course_format.h"

constexpr int SAMPLE_SIZE = 101;  // entries drawn from the bank
constexpr int QUESTIONS = 100;    // entries a quiz run asks

// An Esperanto word or phrase and its Portuguese meaning, as the quiz shows
// them (code page 860, the letter notation converted for the adapter).
struct WordPair {
    std::string esperanto;
    std::string portuguese;
    std::string key;  // the Esperanto text as the bank writes it (UTF-8, "c^"): its card's key
};

// Entries 1 to 101 (entry 0 is unused), filled once from the bank.
struct QuizSample {
    WordPair entries[SAMPLE_SIZE + 1];
};

// The running score of a quiz run: right answers, questions put, and the
// percentage the score line shows.
struct Score {
    int16_t correct = 0;
    double asked = 0.001;  // questions put on screen, plus 0.001
    double percentage = 0;
};

// Which word a question shows: the Portuguese one (mode 1, the Esperanto
// words offered) or the Esperanto one (mode 2).
enum class QuizDirection { ask_portuguese, ask_esperanto };

// How a quiz run ended: all 100 questions answered, or left with S or *.
enum class QuizRunEnd { completed, left };

// The adapter the quiz detected at its start: it decides how the words show.
extern AdapterKind quiz_adapter;
// The key last read on a menu or a question, as the console gives it.
extern int last_key;
// The 101 pairs drawn from the bank chosen.
extern QuizSample quiz_sample;
// The score of the quiz run going on.
extern Score score;

// The whole quiz, from its title screen to the end; gives the exit code.
int run_vedaz();

// Opens the bank, draws 101 record numbers and reads those records into the
// sample, the letter notation converted for the adapter; after each entry
// read, calls entry_read (if given) with the bank's name and the entry's
// number.
void load_quiz_sample(const std::string& file_name, AdapterKind kind,
                      void (*entry_read)(const std::string& file_name, int entry) = nullptr);

// The running count on the title screen while the sample is read.
void show_sample_count(const std::string& file_name, int entry);

// Fills numbers[1..101] with record numbers from 1 to record_count - 1,
// drawn from the quiz's generator.
void draw_record_numbers(long record_count, long numbers[SAMPLE_SIZE + 1]);

// Seeds the quiz's generator: with the seed fixed by set_quiz_seed, else
// with the time of day. The quiz does it once, when the sample is drawn.
void seed_quiz_generator();

// A random whole number from 0 to n - 1 from the quiz's one generator.
int random_below(int n);

// Fixes the generator's seed instead of the time of day (tests).
void set_quiz_seed(uint32_t seed);

// Fills pairs with every pair of a bank (records 1 on), as the sample's.
void read_whole_bank(const std::string& file_name, AdapterKind kind, std::vector<WordPair>& pairs);

// One quiz run in a direction: question turns over entries 1 to 100 of the
// sample until the last is answered or the learner leaves.
QuizRunEnd run_quiz(QuizDirection direction);

// How a question turn ended.
enum class TurnEnd { left, right, wrong };

// One question turn over a pair; asked_entry is its entry in the sample (0
// for a pair from outside it), never offered as a distractor.
TurnEnd ask_question(const WordPair& entry, int asked_entry, QuizDirection direction);
// The question screen's two boxes, without the words.
void draw_question_screen();
// The score line under the question (right answers, questions put, the
// rounded percentage); counts the question now put.
void show_score_line();

// The result screen; an extra line (code page 860), when given, stands in
// the box's blank row 11.
int show_final_result(QuizRunEnd end, const std::string& extra_line = "");
// Grade: the grade word of each grade number 1 to 4 (0 is unused), as the
// result screen and the progress report show it.
using Grade = const char* const[5];
extern const Grade GRADE;

// The grade number of a final percentage: 1 (TRE BONA) from 90.0 on, 2
// (BONA) above 75.0, 3 (REGULA) above 50.0, 4 (MALBONA) at 50.0 or less;
// exactly 75.0 gives 3. The bands compare the percentage itself, not the
// whole number the screen shows.
int grade_for(double percentage);
// The result screen's box, without its figures and grade word.
void draw_result_screen();

// The quiz's screens are built of boxes, each with a shadow two columns to
// its right and one row below, on a shaded ground: rows of 74 characters
// from column 5 (screen_rows.cpp).

// The two boxes: the menus' and the result's (50 columns inside, its frame
// at columns 14 and 65), and the question's (61 inside, at 8 and 70).
enum class BoxWidth { menu, question };

enum class RowKind { shade, top, box, bottom, shadow };

// One row of a quiz screen.
struct ScreenRow {
    RowKind kind;
    const char* text = "";  // a box row's text (UTF-8), or a label on a shadow row's dark start
    BoxWidth width = BoxWidth::menu;
    int bank = -1;         // a bank's row: its pair count follows the text
    bool review = false;   // the review's row: blank while the memory is off
};

// A row as its 74 code page 860 characters.
std::string row_text(const ScreenRow& row);

// Writes rows one under another from the cursor, each ended by a line break.
void write_rows(const ScreenRow* rows, size_t count);
template <size_t N>
void write_rows(const ScreenRow (&rows)[N]) {
    write_rows(rows, N);
}

// Writes a number right-aligned in three columns at a place.
void write_figure(int column, int row, long value);

// The quiz's memory (quiz_memory.cpp): off unless the program was started
// with --lembrar; every one of these does nothing while it is off.

// Switches the memory on and checks both banks' files (before the terminal
// is taken, so that what it finds can be told on standard error).
void start_quiz_memory(const std::string& folder = "");
// True while the memory is on.
bool quiz_memory_on();

// Switches the memory off again (tests: the next program run starts
// without it).
void stop_quiz_memory();

// Writes the memory's notices to standard error, once each.
void tell_memory_notices();

// Reads the memory of the bank chosen (again before each mode menu, so
// that answers of another quiz running at the same time count too).
void load_bank_memory(const std::string& bank_file);

// Keeps an answer of a question turn on its card and in the log.
void remember_answer(const WordPair& pair, QuizDirection direction, bool right);

// Keeps the end of a quiz run and saves the bank's cards.
void remember_quiz_run(QuizDirection direction, QuizRunEnd end);

// The box text of the mode menu's row 13: the review and its due count.
std::string review_menu_text();

// Option 3 with the memory on: the review of the words due today.
void run_review();

// vedaz --progresso: what the memory holds of each bank, on standard
// output; gives the exit code.
int print_progress();
