// The quiz's memory: a card for every word met, scheduled by FSRS, kept in
// the state folder (state_folder.h) as one card file per word bank
// (card_file.h) and one answer log (answer_log.h).
//
// Every answer is appended to the log at once, under the folder's lock, so
// a quiz killed at any moment loses at most the answer it was keeping. The
// card file is a snapshot of the log: it says how much of the log it holds,
// and loading replays the answers after that. It is rewritten whole at the
// end of each quiz run and of the program, from the files as they are then
// (re-read under the lock), so two quizzes at once keep both their answers.
#pragma once
#include <string>
#include <vector>

#include "answer_log.h"
#include "card_file.h"

// Knowing a word: stability of 21 days or more.
constexpr double KNOWN_STABILITY = 21.0;

struct Memory {
    bool on = false;
    std::string folder;
    std::string program;               // names the notices ("vedaz")
    std::vector<std::string> notices;  // lines for standard error, UTF-8
};

// Switches the memory on over a folder (empty: the state folder from the
// environment), making it when missing. When it cannot be written, one
// notice says why and the memory stays off.
bool memory_start(Memory& memory, const std::string& program, const std::string& folder = "");

// The memory of one bank as its files hold it now. A card file that fails
// its check is renamed aside, and the cards are rebuilt from the whole log;
// a log that fails its check is renamed aside too and a new one begun.
// Each renaming leaves one notice saying where the file went.
BankMemory memory_load(Memory& memory, const std::string& bank);

// Keeps one answer: appended to the log, and the bank brought up to the
// log (this answer and any another quiz kept meanwhile).
void memory_keep_answer(Memory& memory, BankMemory& bank, const AnswerEntry& answer);

// Keeps the end of a quiz run the same way.
void memory_keep_run(Memory& memory, BankMemory& bank, const RunEntry& run);

// Rewrites the bank's card file from its files as they are now (answers of
// another quiz included: a card file another quiz rewrote is read again),
// and makes the bank's memory that.
void memory_save(Memory& memory, BankMemory& bank);

// The cards due by a day, most overdue first (due day, then day of the
// last answer, then the order they were met), at most `most` of them.
std::vector<Card> memory_due_cards(const BankMemory& bank, long day, size_t most);

// How many cards are due by a day.
size_t memory_due_count(const BankMemory& bank, long day);

// The first day after `day` on which a card is due; -1 when none will be.
long memory_next_due_day(const BankMemory& bank, long day);

// The file names the memory keeps in its folder.
std::string card_file_name(const std::string& bank);  // "esp_baz.reg" -> "esp_baz.cards"
constexpr const char* LOG_FILE_NAME = "answers.log";
