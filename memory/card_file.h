// The card file of one word bank: the memory of every word met in it, one
// card per Esperanto word and direction, and its last quiz runs. A plain
// UTF-8 text, rewritten whole (state_folder.h):
//
//   verdalumo-cards 1
//   bank <TAB> esp_baz.reg
//   log <TAB> 1234
//   card <TAB> pt <TAB> 2027-01-15 <TAB> 2027-01-17 <TAB> 2.30650000 <TAB> 2.11810397 <TAB> 1 <TAB> 0 <TAB> domo
//   run <TAB> 2027-01-15 <TAB> pt <TAB> 37 <TAB> 30
//   end <TAB> 2 <TAB> 5f3a09c1
//
// "log": how many bytes of the answer log the cards already hold (the
// answers after them are replayed on loading). A card: direction, day of
// the last answer, day it is due, stability, difficulty, answers, wrong
// answers, the word. "end": the number of card and run lines, and the
// CRC-32 of every byte before the end line, in hexadecimal.
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "answer_log.h"
#include "scheduler.h"
#include "state_folder.h"

// How many quiz runs a card file keeps.
constexpr size_t RUNS_KEPT = 20;

struct Card {
    std::string word;  // the Esperanto text, in the bank's letter notation
    CardDirection direction = CardDirection::portuguese_shown;
    MemoryState memory;
    long last_day = 0;
    long due_day = 0;
    int answers = 0;
    int misses = 0;
};

struct BankMemory {
    std::string bank;
    std::vector<Card> cards;                        // in the order they were first met
    std::vector<RunEntry> runs;                     // the last RUNS_KEPT, oldest first
    long log_bytes = 0;                             // bytes of the answer log the cards hold
    std::unordered_map<std::string, size_t> index;  // card_key -> position in cards
    bool read = false;                              // the files have been read into it
    FileStamp cards_stamp;                          // the card file as last read or written
};

// The empty memory of a bank: no card met yet.
BankMemory empty_bank_memory(const std::string& bank);

// The key of a card in BankMemory::index.
std::string card_key(CardDirection direction, const std::string& word);

// The card of a word, made (never answered) when it is not there yet.
Card& bank_card(BankMemory& memory, CardDirection direction, const std::string& word);

// The card of a word, or null.
const Card* find_card(const BankMemory& memory, CardDirection direction, const std::string& word);

// An answer's effect on its card: the schedule moved, the next due day set.
void apply_answer(BankMemory& memory, const AnswerEntry& answer);

// A quiz run added to the runs kept.
void apply_run(BankMemory& memory, const RunEntry& run);

// The text of a card file.
std::string card_file_text(const BankMemory& memory);

// Reads a card file's text; false, with what is wrong, when it fails its
// check or its form.
bool card_file_read(const std::string& text, BankMemory& memory, std::string& fault);

// CRC-32 (the polynomial of zip and PNG) of some bytes.
unsigned long crc32_of(std::string_view bytes);
