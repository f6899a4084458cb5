// libFuzzer target: loading the quiz's sample from a word bank
// (quiz/word_bank.cpp) whose file holds arbitrary bytes, with a fixed seed.
// A bank of fewer than two whole records must stop with run-time
// error 100; any other bank must give 101 entries, each the two texts of the
// record drawn for it (the draw repeated here with the same seed), at most
// 30 characters each. One load per input keeps the target fast: the adapter
// is VGA when the first byte (the length byte of the header record, which
// the quiz never reads) is odd, as in the course's banks, and other when it
// is even; EGA converts as VGA does (letters_fuzz checks that).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console.h"
#include "course_format.h"
#include "fuzz_support.h"
#include "letters.h"
#include "quiz.h"

namespace {

constexpr uint32_t SEED = 860;
FuzzFile* bank_file = nullptr;

// One text of a record as the quiz shows it.
std::string expected_text(const uint8_t* field, AdapterKind kind) {
    size_t length = std::min<size_t>(field[0], WORD_CAPACITY);
    return convert_marks(std::string(reinterpret_cast<const char*>(field + 1), length), kind);
}

void check_sample(const uint8_t* data, size_t size, AdapterKind kind) {
    const long count = static_cast<long>(size) / WORD_RECORD_SIZE;
    for (WordPair& entry : quiz_sample.entries) entry = WordPair{"(unread)", "(unread)", ""};

    int stop = 0;
    std::string stop_what;
    begin_file_watch();
    try {
        seed_quiz_generator();
        load_quiz_sample(bank_file->path(), kind, show_sample_count);
    } catch (const FuzzStop& fatal) {
        stop = fatal.number;
        stop_what = fatal.what;
    }
    size_t left_open = files_left_open();
    close_files_left_open();

    std::string context = std::to_string(size) + " bytes: ";
    if (count < 2) {
        FUZZ_CHECK_DETAIL(stop == 100, context + "stopped with " + std::to_string(stop) + " (" + stop_what + ")");
        return;
    }
    FUZZ_CHECK_DETAIL(stop == 0, context + "stopped with " + std::to_string(stop) + " (" + stop_what + ")");
    FUZZ_CHECK_DETAIL(left_open == 1, context + std::to_string(left_open) + " files left open, the bank alone expected");

    long numbers[SAMPLE_SIZE + 1];
    seed_quiz_generator();  // the same draw again
    draw_record_numbers(count, numbers);
    std::vector<WordPair> expected(static_cast<size_t>(count));
    std::vector<bool> worked_out(static_cast<size_t>(count));
    for (int i = 1; i <= SAMPLE_SIZE; ++i) {
        const long number = numbers[i];
        FUZZ_CHECK_DETAIL(number >= 1 && number < count, "record number " + std::to_string(number));
        const WordPair& entry = quiz_sample.entries[i];
        FUZZ_CHECK(entry.esperanto.size() <= WORD_CAPACITY && entry.portuguese.size() <= WORD_CAPACITY);
        WordPair& want = expected[static_cast<size_t>(number)];
        if (!worked_out[static_cast<size_t>(number)]) {
            const uint8_t* record = data + number * WORD_RECORD_SIZE;
            want = WordPair{expected_text(record, kind), expected_text(record + MEANING_FIELD_OFFSET, kind), ""};
            worked_out[static_cast<size_t>(number)] = true;
        }
        FUZZ_CHECK_DETAIL(entry.esperanto == want.esperanto && entry.portuguese == want.portuguese,
                          context + "entry " + std::to_string(i) + " (record " + std::to_string(number) + ") is " +
                              escaped(entry.esperanto) + "/" + escaped(entry.portuguese) + ", expected " +
                              escaped(want.esperanto) + "/" + escaped(want.portuguese));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    install_fuzz_stop();
    start_console();  // the loader writes its running count on the screen grid
    set_quiz_seed(SEED);
    bank_file = new FuzzFile("bank");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bank_file->write(data, size);
    check_sample(data, size, size > 0 && (data[0] & 1) ? AdapterKind::vga : AdapterKind::other);
    return 0;
}
