// The quiz's memory, switched on by --lembrar: every answer kept on its
// card, the review of the due words on the mode menu's option 3, and the
// progress report of --progresso. The memory itself (schedule and files)
// is the memory layer's; this file puts it on the quiz's screens.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "calendar.h"
#include "codepage.h"
#include "command_line.h"
#include "console.h"
#include "memory.h"
#include "outside_text.h"
#include "quiz.h"
#include "whole_number.h"

namespace {

// A review asks at most this many due words, and with the words that come
// back after a wrong answer at most REVIEW_TURNS_MOST question turns.
constexpr size_t REVIEW_SIZE = 100;
constexpr size_t REVIEW_TURNS_MOST = 300;

// How many quiz runs --progresso lists per bank.
constexpr size_t RUNS_LISTED = 5;

// The banks' names as the bank menu shows them, in the order of WORD_BANKS.
const char* const BANK_NAMES[] = {"Geral 1 (Básico)", "Geral 2 (Derivações)"};

Memory quiz_memory;
BankMemory bank_memory;
std::string bank_file;

struct ReviewQuestion {
    WordPair pair;
    QuizDirection direction;
};

// A quiz direction as the memory names it, and back.
CardDirection card_direction(QuizDirection direction) {
    return direction == QuizDirection::ask_portuguese ? CardDirection::portuguese_shown
                                                      : CardDirection::esperanto_shown;
}

QuizDirection quiz_direction(CardDirection direction) {
    return direction == CardDirection::portuguese_shown ? QuizDirection::ask_portuguese : QuizDirection::ask_esperanto;
}

// The questions of a review: each due card with its pair from the bank
// (a card whose word has left the bank is passed over).
std::vector<ReviewQuestion> review_questions(const std::vector<Card>& due) {
    std::vector<WordPair> pairs;
    read_whole_bank(bank_file, quiz_adapter, pairs);
    std::vector<ReviewQuestion> questions;
    for (const Card& card : due) {
        for (const WordPair& pair : pairs) {
            if (pair.key == card.word) {
                questions.push_back({pair, quiz_direction(card.direction)});
                break;
            }
        }
    }
    return questions;
}

// A day as the review's screens name it.
std::string day_words(long day, long today) {
    if (day <= today) return "hoje";
    if (day == today + 1) return "amanhã";
    return calendar_screen_text(day).substr(0, 5);
}

// The result screen's extra line: how many of the review's words come back,
// and from which day on.
std::string come_back_line(const std::vector<ReviewQuestion>& questions, size_t asked_words, long today) {
    long first = -1;
    for (size_t i = 0; i < asked_words; ++i) {
        const Card* card = find_card(bank_memory, card_direction(questions[i].direction), questions[i].pair.key);
        if (card && (first < 0 || card->due_day < first)) first = card->due_day;
    }
    if (first < 0) return "";
    std::string when = day_words(first, today);
    if (asked_words == 1) return to_cp860("1 palavra volta " + (first > today + 1 ? "em " + when : when));
    return to_cp860(std::to_string(asked_words) + " palavras voltam a partir de " + when);
}

// The screen of a review with nothing due: what it says and the day of the
// next one, then a typed line up to ENTER, as the option-3 screen waits.
void show_nothing_due(long today) {
    long next = memory_next_due_day(bank_memory, today);
    std::string line = next < 0
                           ? " Nenhuma palavra para revisar: faça primeiro um teste (1 ou 2) "
                           : " Nenhuma palavra para revisar hoje; a próxima revisão é " +
                                 std::string(next == today + 1 ? "amanhã " : "em ") + calendar_screen_text(next) + " ";
    clear_screen();
    write_text(to_cp860(line));
    new_line();
    wait_enter();
}

// The answers counted on the result screen.
int answered_count(QuizRunEnd end) {
    return static_cast<int>(nearest_whole(score.asked - 0.001) - (end == QuizRunEnd::left ? 1 : 0));
}

// Keeps a finished run (one with an answer) and saves the bank's cards.
void remember_run(RunKind kind, QuizRunEnd end) {
    if (!quiz_memory.on) return;
    int answered = answered_count(end);
    if (answered > 0) {
        memory_keep_run(quiz_memory, bank_memory, RunEntry{calendar_today(), bank_file, kind, answered, score.correct});
    }
    memory_save(quiz_memory, bank_memory);
}

// The words met in a bank, and of them those known in every direction met.
void count_words(const BankMemory& bank, size_t& met, size_t& known) {
    std::vector<std::string> words;
    std::vector<bool> all_known;
    for (const Card& card : bank.cards) {
        if (card.answers == 0) continue;
        size_t i = 0;
        while (i < words.size() && words[i] != card.word) ++i;
        if (i == words.size()) {
            words.push_back(card.word);
            all_known.push_back(true);
        }
        if (card.memory.stability < KNOWN_STABILITY) all_known[i] = false;
    }
    met = words.size();
    known = static_cast<size_t>(std::count(all_known.begin(), all_known.end(), true));
}

// A run's kind as the progress report names it.
const char* run_kind_words(RunKind kind) {
    switch (kind) {
        case RunKind::portuguese_shown: return "português -> Esperanto";
        case RunKind::esperanto_shown: return "Esperanto -> português";
        case RunKind::review: return "revisão";
    }
    return "";
}

// One bank's part of the progress report.
std::string bank_progress(size_t bank_number, const BankMemory& bank, long today) {
    size_t met = 0, known = 0;
    count_words(bank, met, known);
    std::string text = std::string(BANK_NAMES[bank_number]) + " (" + bank.bank + ")\n";
    text +=
        "  palavras vistas:   " + std::to_string(met) + " de " + std::to_string(WORD_BANKS[bank_number].pairs) + "\n";
    text += "  palavras sabidas:  " + std::to_string(known) + " (estabilidade de 21 dias ou mais)\n";
    text += "  revisar hoje:      " + std::to_string(memory_due_count(bank, today)) + "\n";
    text += bank.runs.empty() ? "  últimos testes:    nenhum\n" : "  últimos testes:\n";
    for (size_t i = bank.runs.size(); i > 0 && bank.runs.size() - i < RUNS_LISTED; --i) {
        const RunEntry& run = bank.runs[i - 1];
        double percentage = static_cast<int16_t>(100 * run.correct) / (run.answered + 0.001);
        char figures[64];
        std::snprintf(figures, sizeof figures, "%3ld %% em %3d questões  ", nearest_whole(percentage), run.answered);
        std::string kind = run_kind_words(run.kind);
        // Padded by letters: "ê" and "ã" take two bytes.
        size_t letters = static_cast<size_t>(std::count_if(
            kind.begin(), kind.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
        text += "    " + calendar_screen_text(run.day) + "  " + kind + std::string(24 - letters, ' ') + figures +
                GRADE[grade_for(percentage)] + "\n";
    }
    return text;
}

}  // namespace

void start_quiz_memory(const std::string& folder) {
    if (!memory_start(quiz_memory, "vedaz", folder)) return;
    for (const WordBank& bank : WORD_BANKS) memory_load(quiz_memory, bank.file_name);
}

namespace {

// One notice of the memory on standard error: as the locale shows it, and
// safely, since it may name a folder from the environment.
void tell_on_standard_error(const std::string& line) {
    constexpr size_t MOST_SHOWN = 300;
    std::fprintf(stderr, "%s\n", shown_safely(as_locale_shows(line), MOST_SHOWN).c_str());
}

}  // namespace

bool quiz_memory_on() { return quiz_memory.on; }

void stop_quiz_memory() {
    quiz_memory = Memory{};
    bank_memory = BankMemory{};
}

void tell_memory_notices() {
    for (const std::string& line : quiz_memory.notices) tell_on_standard_error(line);
    std::fflush(stderr);
    quiz_memory.notices.clear();
}

void load_bank_memory(const std::string& file_name) {
    bank_file = file_name;
    if (quiz_memory.on) bank_memory = memory_load(quiz_memory, file_name);
}

void remember_answer(const WordPair& pair, QuizDirection direction, bool right) {
    if (!quiz_memory.on) return;
    memory_keep_answer(quiz_memory, bank_memory,
                       AnswerEntry{calendar_today(), bank_file, card_direction(direction), right, pair.key});
}

void remember_quiz_run(QuizDirection direction, QuizRunEnd end) {
    remember_run(direction == QuizDirection::ask_portuguese ? RunKind::portuguese_shown : RunKind::esperanto_shown,
                 end);
}

std::string review_menu_text() {
    std::string text =
        "  Revisar as palavras que errei (" + std::to_string(memory_due_count(bank_memory, calendar_today())) + ")";
    // Padded by letters, not bytes: "[3]" stands under "[1]" and "[2]".
    std::string cells = to_cp860(text);
    cells.resize(40, ' ');
    return cp860_to_utf8(cells) + "[3]       ";
}

void run_review() {
    long today = calendar_today();
    std::vector<ReviewQuestion> questions = review_questions(memory_due_cards(bank_memory, today, REVIEW_SIZE));
    if (questions.empty()) {
        show_nothing_due(today);
        return;
    }
    size_t words = questions.size();
    score.correct = 0;
    score.asked = 0.001;
    QuizRunEnd end = QuizRunEnd::completed;
    for (size_t i = 0; i < questions.size(); ++i) {
        ReviewQuestion question = questions[i];
        TurnEnd turn = ask_question(question.pair, 0, question.direction);
        if (turn == TurnEnd::left) {
            end = QuizRunEnd::left;
            break;
        }
        // A word missed comes back at the end of the same review.
        if (turn == TurnEnd::wrong && questions.size() < REVIEW_TURNS_MOST) questions.push_back(question);
    }
    remember_run(RunKind::review, end);
    show_final_result(end, come_back_line(questions, words, today));
    if (last_key == '*') last_key = ' ';  // a review never ends the program
}

int print_progress() {
    Memory memory;
    std::string report;
    if (memory_start(memory, "vedaz")) {
        report = "Memória do teste de vocabulário em " + printable(memory.folder) + "\n";
        long today = calendar_today();
        for (size_t i = 0; i < std::size(WORD_BANKS); ++i) {
            report += "\n" + bank_progress(i, memory_load(memory, WORD_BANKS[i].file_name), today);
        }
    }
    for (const std::string& line : memory.notices) tell_on_standard_error(line);
    std::fputs(as_locale_shows(report).c_str(), stdout);
    return std::fflush(stdout) == 0 && memory.on ? 0 : 1;
}
