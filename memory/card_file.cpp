// Cards, their changes by answers, and the card file's text (card_file.h).
#include "card_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>

#include "calendar.h"
#include "plain_math.h"

namespace {

// card_file_read compares the whole first line with this text, so changing it makes every card
// file written before fail to read.
const char* const CARDS_HEADER = "verdalumo-cards 1";

// A stability or difficulty with eight decimals, by whole-number
// arithmetic (fast, and the same in every locale); values lie in 0..36500.
void append_decimal(std::string& text, double value) {
    // The upper limit keeps the product at 1e17 or less, within what nearest_whole and long long
    // can hold. For example, 2.3065 becomes 230650000 units, written as 2 and 30650000.
    long long units = nearest_whole(std::clamp(value, 0.0, 1e9) * 1e8);
    text += std::to_string(units / 100000000);
    char decimals[9];
    // Filling from the right keeps the leading zeros: 0.001 is 100000 units and gives the decimals
    // 00100000.
    for (int i = 7; i >= 0; --i, units /= 10) decimals[i] = static_cast<char>('0' + units % 10);
    decimals[8] = '\0';
    text += '.';
    text += decimals;
}

// Reads what append_decimal writes: digits, a point and up to 8 decimals.
bool read_decimal(std::string_view text, double& value) {
    size_t point = text.find('.');
    // At most 9 digits before the point and 8 after it make 17 digits, so units cannot overflow.
    // The point itself is required, with at least one digit before it.
    if (point == 0 || point == std::string_view::npos || text.size() - point - 1 > 8 || point > 9) return false;
    long long units = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i == point) continue;
        if (text[i] < '0' || text[i] > '9') return false;
        units = units * 10 + (text[i] - '0');
    }
    // Scales a shorter fraction up to eight decimals: 2.5 gives 25, then seven more zeros,
    // 250000000 units.
    for (size_t i = text.size() - point - 1; i < 8; ++i) units *= 10;
    value = static_cast<double>(units) / 1e8;
    return true;
}

template <typename Whole>
bool read_whole(std::string_view text, Whole& value) {
    // from_chars stops at the first character that does not fit, so end must be the end of the
    // text: "12x" is refused, as are an empty text and a number too large for the type. It does
    // accept a minus sign, hence the test of the value.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

// A card line's fields after "card"; false when one does not read.
bool read_card_fields(const Fields& f, Card& card) {
    // The field count comes first because the later tests index up to f[8]. An answered card must
    // have a stability above 0, since the schedule divides by it; only a card without answers may
    // hold 0.
    return f.size() == 9 && read_direction_code(f[1], card.direction) && calendar_read(f[2], card.last_day) &&
           calendar_read(f[3], card.due_day) && read_decimal(f[4], card.memory.stability) &&
           read_decimal(f[5], card.memory.difficulty) && read_whole(f[6], card.answers) &&
           read_whole(f[7], card.misses) && !f[8].empty() && (card.memory.stability > 0 || card.answers == 0);
}

// A run line's fields after "run"; false when one does not read.
bool read_run_fields(const Fields& f, const std::string& bank, RunEntry& run) {
    run.bank = bank;
    return f.size() == 5 && calendar_read(f[1], run.day) && read_run_kind_code(f[2], run.kind) &&
           read_whole(f[3], run.answered) && read_whole(f[4], run.correct);
}

// One body line (card or run) into the memory; false when it does not read.
bool read_body_line(std::string_view line, BankMemory& memory) {
    Fields f = split_fields(line);
    if (f[0] == "card") {
        Card card;
        if (!read_card_fields(f, card)) return false;
        card.word = std::string(f[8]);
        // The index gets the position the card is about to take, so the push_back must follow with
        // nothing added between. A second line for the same word and direction is refused.
        if (!memory.index.try_emplace(card_key(card.direction, card.word), memory.cards.size()).second) return false;
        memory.cards.push_back(std::move(card));
        return true;
    }
    RunEntry run;
    if (f[0] == "run" && read_run_fields(f, memory.bank, run)) {
        memory.runs.push_back(run);
        // A 21st run line makes the whole file fail, as apply_run never leaves more than
        // RUNS_KEPT.
        return memory.runs.size() <= RUNS_KEPT;
    }
    return false;
}

}  // namespace

unsigned long crc32_of(std::string_view bytes) {
    // The remainders of every byte, and of every byte followed by 1 to 7
    // zero bytes, worked out once: eight bytes go through eight lookups
    // that do not wait on each other.
    static const auto tables = [] {
        std::array<std::array<uint32_t, 256>, 8> remainders{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t crc = n;
            // The subtraction turns the low bit into a mask of all ones or all zeros, so the
            // polynomial is applied only when that bit was 1, without a branch.
            for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
            remainders[0][n] = crc;
        }
        for (uint32_t n = 0; n < 256; ++n) {
            // Each table is the one before it carried over one more zero byte, so table 0 must be
            // complete before this loop starts.
            for (size_t k = 1; k < 8; ++k) {
                uint32_t previous = remainders[k - 1][n];
                remainders[k][n] = (previous >> 8) ^ remainders[0][previous & 0xFF];
            }
        }
        return remainders;
    }();
    const auto* byte = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t left = bytes.size();
    uint32_t crc = 0xFFFFFFFFu;
    for (; left >= 8; left -= 8, byte += 8) {
        // The running remainder is folded into the block's first four bytes, put together lowest
        // byte first on any machine. The cast keeps the shift by 24 out of an int's sign bit.
        uint32_t low = crc ^ (byte[0] | byte[1] << 8 | byte[2] << 16 | static_cast<uint32_t>(byte[3]) << 24);
        // The block's first byte has seven more after it and so uses table 7; the last has none
        // and uses table 0.
        crc = tables[7][low & 0xFF] ^ tables[6][(low >> 8) & 0xFF] ^ tables[5][(low >> 16) & 0xFF] ^
              tables[4][low >> 24] ^ tables[3][byte[4]] ^ tables[2][byte[5]] ^ tables[1][byte[6]] ^ tables[0][byte[7]];
    }
    // The 0 to 7 bytes left over go one at a time, giving the same remainder as if all had gone
    // that way.
    for (; left > 0; --left, ++byte) crc = tables[0][(crc ^ *byte) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

BankMemory empty_bank_memory(const std::string& bank) {
    BankMemory memory;
    memory.bank = bank;
    return memory;
}

std::string card_key(CardDirection direction, const std::string& word) {
    return std::string(direction_code(direction)) + "\t" + word;
}

// The reference points into the cards vector, so adding another card may leave it dangling. Use it
// before the next call that can add one.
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
    // Both schedule calls need the state from before the answer, so the wait is worked out before
    // card.memory is replaced. Likewise last_day may change only after elapsed has been taken from
    // it.
    int days = schedule_days_until_due(card.memory, elapsed, rating);
    card.memory = schedule_answer(card.memory, elapsed, rating);
    card.last_day = answer.day;
    card.due_day = answer.day + days;
    card.answers += 1;
    card.misses += answer.right ? 0 : 1;
}

void apply_run(BankMemory& memory, const RunEntry& run) {
    memory.runs.push_back(run);
    // Runs arrive one at a time, so dropping the oldest one is enough to return to the limit.
    if (memory.runs.size() > RUNS_KEPT) memory.runs.erase(memory.runs.begin());
}

std::string card_file_text(const BankMemory& memory) {
    std::string text =
        std::string(CARDS_HEADER) + "\nbank\t" + memory.bank + "\nlog\t" + std::to_string(memory.log_bytes) + "\n";
    text.reserve(memory.cards.size() * 64 + memory.runs.size() * 32 + 128);
    for (const Card& card : memory.cards) {
        text += "card\t";
        text += direction_code(card.direction);
        text += '\t';
        text += calendar_text(card.last_day);
        text += '\t';
        text += calendar_text(card.due_day);
        text += '\t';
        append_decimal(text, card.memory.stability);
        text += '\t';
        append_decimal(text, card.memory.difficulty);
        text += '\t';
        text += std::to_string(card.answers);
        text += '\t';
        text += std::to_string(card.misses);
        text += '\t';
        text += card.word;
        text += '\n';
    }
    for (const RunEntry& run : memory.runs) {
        text += "run\t" + calendar_text(run.day) + "\t" + run_kind_code(run.kind) + "\t" +
                std::to_string(run.answered) + "\t" + std::to_string(run.correct) + "\n";
    }
    char end[64];
    // The check covers everything written so far, so this must come last. The remainder is padded
    // to eight digits because the reader compares it as text.
    std::snprintf(end, sizeof end, "end\t%zu\t%08lx\n", memory.cards.size() + memory.runs.size(), crc32_of(text));
    return text + end;
}

// Works from the outside in: the end line, the check over all bytes before it, the header, then
// each body line and their count. On false the memory may be partly filled and must be thrown
// away, as read_bank does.
bool card_file_read(const std::string& text, BankMemory& memory, std::string& fault) {
    std::string bank = memory.bank;
    memory = empty_bank_memory(bank);
    // Searching from the back finds the last such text, which must also begin a line.
    size_t end_line = text.rfind("end\t");
    if (text.empty() || text.back() != '\n' || end_line == std::string::npos ||
        (end_line > 0 && text[end_line - 1] != '\n')) {
        fault = "it does not end with its end line";
        return false;
    }
    std::string_view whole = text;
    Fields end = split_fields(whole.substr(end_line, text.size() - 1 - end_line));
    char crc[16];
    std::snprintf(crc, sizeof crc, "%08lx", crc32_of(whole.substr(0, end_line)));
    if (end.size() != 3 || end[2] != crc) {
        fault = "its check (CRC-32) does not match";
        return false;
    }
    std::vector<std::string_view> lines;
    lines.reserve(text.size() / 48);
    // The byte before end_line is a newline, so find succeeds for every line here. With the end
    // line at position 0 the loop does not run, and the header test refuses the empty list.
    for (size_t start = 0, stop; start < end_line; start = stop + 1) {
        stop = whole.find('\n', start);
        lines.push_back(whole.substr(start, stop - start));
    }
    if (lines.size() < 3 || lines[0] != CARDS_HEADER || lines[1] != "bank\t" + bank ||
        lines[2].rfind("log\t", 0) != 0 || !read_whole(lines[2].substr(4), memory.log_bytes)) {
        fault = "its header is not that of a card file of " + bank;
        return false;
    }
    // The body starts after the three header lines; i + 1 gives the line number counted from 1.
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
