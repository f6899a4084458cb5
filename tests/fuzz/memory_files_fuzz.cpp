// libFuzzer target: the quiz memory's two file readers (memory/card_file.cpp
// and memory/answer_log.cpp) on arbitrary bytes. A card file that reads is
// written again into a text that reads back to the same cards and the same
// text; a log that reads takes one more answer, after which it reads with
// exactly that answer more, as its last (a line a crash cut short is
// dropped, never joined to the new one), and ends on a line break.
#include <cstddef>
#include <cstdint>
#include <string>

#include "answer_log.h"
#include "card_file.h"
#include "fuzz_support.h"

namespace {

FuzzFile* log_file = nullptr;

void check_card_file(const std::string& text) {
    for (const char* bank : {"esp_baz.reg", "esp_por.reg"}) {
        BankMemory memory = empty_bank_memory(bank);
        std::string fault;
        if (!card_file_read(text, memory, fault)) continue;
        std::string written = card_file_text(memory);
        BankMemory again = empty_bank_memory(bank);
        FUZZ_CHECK_DETAIL(card_file_read(written, again, fault), fault + " in " + escaped(written));
        FUZZ_CHECK_DETAIL(card_file_text(again) == written, escaped(written));
        FUZZ_CHECK(again.cards.size() == memory.cards.size() && again.runs.size() <= RUNS_KEPT);
    }
}

void check_log(const uint8_t* data, size_t size) {
    log_file->write(data, size);
    LogTail before, after;
    std::string fault;
    if (!log_read_tail(log_file->path(), 0, before, fault)) return;
    FUZZ_CHECK(before.end >= 0 && static_cast<size_t>(before.end) <= size);
    AnswerEntry answer{20833, "esp_baz.reg", CardDirection::esperanto_shown, true, "c^evalo"};
    FUZZ_CHECK_DETAIL(log_append(log_file->path(), log_answer_line(answer), fault), fault);
    FUZZ_CHECK_DETAIL(log_read_tail(log_file->path(), 0, after, fault), fault);
    FUZZ_CHECK_DETAIL(after.answers.size() == before.answers.size() + 1,
                      std::to_string(before.answers.size()) + " answers, then " + std::to_string(after.answers.size()));
    FUZZ_CHECK(after.answers.back().word == "c^evalo" && after.answers.back().right);
    FUZZ_CHECK(after.runs.size() == before.runs.size());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    log_file = new FuzzFile("log");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    check_card_file(std::string(reinterpret_cast<const char*>(data), size));
    check_log(data, size);
    return 0;
}
