// The vocabulary quiz: its program-wide state and its parts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "adapter.h"
#include "course_format.h"

constexpr int SAMPLE_SIZE = 101;  // entries drawn from the bank
constexpr int QUESTIONS = 100;    // entries a quiz run asks

struct WordPair {
    std::string esperanto;
    std::string portuguese;
    std::string key;  // the Esperanto text as the bank writes it (UTF-8, "c^"): its card's key
};

// Entries 1 to 101 (entry 0 is unused), filled once from the bank.
struct QuizSample {
    WordPair entries[SAMPLE_SIZE + 1];
};

struct Score {
    int16_t correct = 0;
    double asked = 0.001;  // questions put on screen, plus 0.001
    double percentage = 0;
};

enum class QuizDirection { ask_portuguese, ask_esperanto };
enum class QuizRunEnd { completed, left };

extern AdapterKind quiz_adapter;
extern int last_key;
extern QuizSample quiz_sample;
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

QuizRunEnd run_quiz(QuizDirection direction);

// How a question turn ended.
enum class TurnEnd { left, right, wrong };

// One question turn over a pair; asked_entry is its entry in the sample (0
// for a pair from outside it), never offered as a distractor.
TurnEnd ask_question(const WordPair& entry, int asked_entry, QuizDirection direction);
void draw_question_screen();
void show_score_line();

// The result screen; an extra line (code page 860), when given, stands in
// the box's blank row 11.
int show_final_result(QuizRunEnd end, const std::string& extra_line = "");
int grade_for(double percentage);
void draw_result_screen();

// The 74-character screen rows of the quiz's boxes.
std::string shade_row();
std::string top_row();
std::string box_row(const std::string& box_text);
std::string bottom_row();
std::string shadow_row();

// Writes a row of code page 860 bytes and a line break.
void write_row(const std::string& row);

// Writes a number right-aligned in three columns at a place.
void write_figure(int column, int row, long value);

// The quiz's memory (quiz_memory.cpp): off unless the program was started
// with --lembrar; every one of these does nothing while it is off.

// Switches the memory on and checks both banks' files (before the terminal
// is taken, so that what it finds can be told on standard error).
void start_quiz_memory(const std::string& folder = "");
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
