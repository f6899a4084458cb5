// The word bank: a file of records, each an Esperanto text and its
// Portuguese meaning (course_format.h). Record 0 is never drawn. The
// sample of 101 entries is drawn once, with repetition, and read by direct
// positioning.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <random>
#include <string>

#include "codepage.h"
#include "console.h"
#include "letters.h"
#include "quiz.h"
#include "record_file.h"
#include "run_time_error.h"

QuizSample quiz_sample;

namespace {

// The quiz's one generator: seeded once, before the sample is drawn; the
// question turns go on drawing from it.
std::mt19937 generator;
bool seed_fixed = false;
uint32_t fixed_seed = 0;

// Hundredths of a second since midnight, local time.
uint32_t time_of_day_seed() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    auto hundredths = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000 / 10;
    return static_cast<uint32_t>((local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * 100 + hundredths);
}

// One text of a record: its length byte (at most 30 counts) and its field.
std::string word_text(const unsigned char* field, AdapterKind kind) {
    size_t length = std::min<size_t>(field[0], WORD_CAPACITY);
    return convert_marks(std::string(reinterpret_cast<const char*>(field + 1), length), kind);
}

// The Esperanto text of a record as the bank writes it, in UTF-8: the key
// of its cards, the same on every adapter.
std::string pair_key(const unsigned char* record) {
    size_t length = std::min<size_t>(record[0], WORD_CAPACITY);
    return cp860_to_utf8(std::string(reinterpret_cast<const char*>(record + 1), length));
}

}  // namespace

void set_quiz_seed(uint32_t seed) {
    seed_fixed = true;
    fixed_seed = seed;
}

void seed_quiz_generator() { generator.seed(seed_fixed ? fixed_seed : time_of_day_seed()); }

int random_below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(generator); }

void draw_record_numbers(long record_count, long numbers[SAMPLE_SIZE + 1]) {
    std::uniform_int_distribution<long> draw(0, record_count - 1);
    for (int i = 1; i <= SAMPLE_SIZE; ++i) {
        long r;
        do {
            r = draw(generator);
        } while (r == 0);
        numbers[i] = r;
    }
}

void load_quiz_sample(const std::string& file_name, AdapterKind kind,
                      void (*entry_read)(const std::string& file_name, int entry)) {
    RecordFile bank = open_record_file(file_name, WORD_RECORD_SIZE, WORD_BANK_MOST_RECORDS);
    long count = record_count(bank);
    // Without a record after the header there is nothing to draw.
    if (count < 2) {
        run_time_error(ERROR_READ_PAST_END, "word bank " + file_name + " holds no word pair (fewer than 2 records)");
    }
    long numbers[SAMPLE_SIZE + 1];
    draw_record_numbers(count, numbers);
    unsigned char record[WORD_RECORD_SIZE];
    for (int i = 1; i <= SAMPLE_SIZE; ++i) {
        seek_record(bank, numbers[i]);
        read_next_record(bank, record);
        quiz_sample.entries[i].esperanto = word_text(record, kind);
        quiz_sample.entries[i].portuguese = word_text(record + MEANING_FIELD_OFFSET, kind);
        quiz_sample.entries[i].key = pair_key(record);
        if (entry_read) entry_read(file_name, i);
    }
    // The bank stays open for the whole run; nothing reads it again.
}

void read_whole_bank(const std::string& file_name, AdapterKind kind, std::vector<WordPair>& pairs) {
    RecordFile bank = open_record_file(file_name, WORD_RECORD_SIZE, WORD_BANK_MOST_RECORDS);
    long count = record_count(bank);
    pairs.clear();
    unsigned char record[WORD_RECORD_SIZE];
    if (count > 1) seek_record(bank, 1);
    for (long n = 1; n < count; ++n) {
        read_next_record(bank, record);
        pairs.push_back({word_text(record, kind), word_text(record + MEANING_FIELD_OFFSET, kind), pair_key(record)});
    }
    close_record_file(bank);
}
