// Cards, their changes by answers, and the card file's text (card_file.h).
#include "card_file.h"

#include <charconv>
#include <cstdio>

#include "calendar.h"

namespace {

const char* const CARDS_HEADER = "verdalumo-cards 1";

// A stability or difficulty with eight decimals, whatever the locale.
std::string decimal_text(double value) {
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 8);
    return error == std::errc() ? std::string(text, end) : "0";
}

bool read_decimal(const std::string& text, double& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

template <typename Whole>
bool read_whole(const std::string& text, Whole& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

// A card line's fields after "card"; false when one does not read.
bool read_card_fields(const std::vector<std::string>& f, Card& card) {
    return f.size() == 9 && read_direction_code(f[1], card.direction) && calendar_read(f[2], card.last_day) &&
           calendar_read(f[3], card.due_day) && read_decimal(f[4], card.memory.stability) &&
           read_decimal(f[5], card.memory.difficulty) && read_whole(f[6], card.answers) &&
           read_whole(f[7], card.misses) && !f[8].empty() &&
           (card.memory.stability > 0 || card.answers == 0);
}

bool read_run_fields(const std::vector<std::string>& f, const std::string& bank, RunEntry& run) {
    run.bank = bank;
    return f.size() == 5 && calendar_read(f[1], run.day) && read_run_kind_code(f[2], run.kind) &&
           read_whole(f[3], run.answered) && read_whole(f[4], run.correct);
}

// One body line (card or run) into the memory; false when it does not read.
bool read_body_line(const std::string& line, BankMemory& memory) {
    std::vector<std::string> f = split_fields(line);
    if (f[0] == "card") {
        Card card;
        if (!read_card_fields(f, card)) return false;
        card.word = f[8];
        if (find_card(memory, card.direction, card.word)) return false;
        memory.index[card_key(card.direction, card.word)] = memory.cards.size();
        memory.cards.push_back(card);
        return true;
    }
    RunEntry run;
    if (f[0] == "run" && read_run_fields(f, memory.bank, run)) {
        memory.runs.push_back(run);
        return memory.runs.size() <= RUNS_KEPT;
    }
    return false;
}

}  // namespace

unsigned long crc32_of(const std::string& bytes) {
    unsigned long crc = 0xFFFFFFFFul;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320ul & (0ul - (crc & 1)));
    }
    return crc ^ 0xFFFFFFFFul;
}

BankMemory empty_bank_memory(const std::string& bank) {
    BankMemory memory;
    memory.bank = bank;
    return memory;
}

std::string card_key(CardDirection direction, const std::string& word) {
    return std::string(direction_code(direction)) + "\t" + word;
}

Card& bank_card(BankMemory& memory, CardDirection direction, const std::string& word) {
    auto [place, added] = memory.index.try_emplace(card_key(direction, word), memory.cards.size());
    if (added) {
        Card card;
        card.word = word;
        card.direction = direction;
        memory.cards.push_back(card);
    }
    return memory.cards[place->second];
}

const Card* find_card(const BankMemory& memory, CardDirection direction, const std::string& word) {
    auto place = memory.index.find(card_key(direction, word));
    return place == memory.index.end() ? nullptr : &memory.cards[place->second];
}

void apply_answer(BankMemory& memory, const AnswerEntry& answer) {
    Card& card = bank_card(memory, answer.direction, answer.word);
    int rating = answer.right ? RATING_GOOD : RATING_AGAIN;
    // A clock set back gives a negative gap: taken as the same day.
    long elapsed = card.answers == 0 ? 0 : std::max(0L, answer.day - card.last_day);
    int days = schedule_days_until_due(card.memory, elapsed, rating);
    card.memory = schedule_answer(card.memory, elapsed, rating);
    card.last_day = answer.day;
    card.due_day = answer.day + days;
    card.answers += 1;
    card.misses += answer.right ? 0 : 1;
}

void apply_run(BankMemory& memory, const RunEntry& run) {
    memory.runs.push_back(run);
    if (memory.runs.size() > RUNS_KEPT) memory.runs.erase(memory.runs.begin());
}

std::string card_file_text(const BankMemory& memory) {
    std::string text = std::string(CARDS_HEADER) + "\nbank\t" + memory.bank + "\nlog\t" +
                       std::to_string(memory.log_bytes) + "\n";
    for (const Card& card : memory.cards) {
        text += std::string("card\t") + direction_code(card.direction) + "\t" + calendar_text(card.last_day) + "\t" +
                calendar_text(card.due_day) + "\t" + decimal_text(card.memory.stability) + "\t" +
                decimal_text(card.memory.difficulty) + "\t" + std::to_string(card.answers) + "\t" +
                std::to_string(card.misses) + "\t" + card.word + "\n";
    }
    for (const RunEntry& run : memory.runs) {
        text += "run\t" + calendar_text(run.day) + "\t" + run_kind_code(run.kind) + "\t" +
                std::to_string(run.answered) + "\t" + std::to_string(run.correct) + "\n";
    }
    char end[64];
    std::snprintf(end, sizeof end, "end\t%zu\t%08lx\n", memory.cards.size() + memory.runs.size(), crc32_of(text));
    return text + end;
}

bool card_file_read(const std::string& text, BankMemory& memory, std::string& fault) {
    std::string bank = memory.bank;
    memory = empty_bank_memory(bank);
    size_t end_line = text.rfind("end\t");
    if (text.empty() || text.back() != '\n' || end_line == std::string::npos ||
        (end_line > 0 && text[end_line - 1] != '\n')) {
        fault = "it does not end with its end line";
        return false;
    }
    std::vector<std::string> end = split_fields(text.substr(end_line, text.size() - 1 - end_line));
    char crc[16];
    std::snprintf(crc, sizeof crc, "%08lx", crc32_of(text.substr(0, end_line)));
    if (end.size() != 3 || end[2] != crc) {
        fault = "its check (CRC-32) does not match";
        return false;
    }
    std::vector<std::string> lines;
    for (size_t start = 0, stop; start < end_line; start = stop + 1) {
        stop = text.find('\n', start);
        lines.push_back(text.substr(start, stop - start));
    }
    if (lines.size() < 3 || lines[0] != CARDS_HEADER || lines[1] != "bank\t" + bank ||
        lines[2].rfind("log\t", 0) != 0 || !read_whole(lines[2].substr(4), memory.log_bytes)) {
        fault = "its header is not that of a card file of " + bank;
        return false;
    }
    for (size_t i = 3; i < lines.size(); ++i) {
        if (!read_body_line(lines[i], memory)) {
            fault = "line " + std::to_string(i + 1) + " does not read";
            return false;
        }
    }
    if (end[1] != std::to_string(lines.size() - 3)) {
        fault = "its line count does not match";
        return false;
    }
    return true;
}
