// The quiz's memory at its largest: every word of both banks met in both
// directions (2 x 833 + 2 x 349 cards) and the answers of one whole quiz
// run in the log after the last save. Times, as the median of many rounds,
// the loading of both banks (card files read, log replayed), their saving
// (re-read under the lock, rewritten through a synced temporary file and
// a rename, the folder synced), and the keeping of one answer (a line
// appended to the log and synced); and, as the part of the save that is
// the disk's, two files of one byte rewritten the same way.
//
//   memory_bench [ROUNDS]   (default 101)
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "memory.h"
#include "state_folder.h"

namespace {

const char* const BANKS[] = {"esp_baz.reg", "esp_por.reg"};
constexpr int BANK_WORDS[] = {833, 349};

double milliseconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Every word of both banks answered in both directions over some days, then
// saved; then one run's 100 answers kept after the save.
void fill_memory(Memory& memory) {
    for (int b = 0; b < 2; ++b) {
        BankMemory bank = memory_load(memory, BANKS[b]);
        for (int day = 0; day < 3; ++day) {
            for (int w = 0; w < BANK_WORDS[b]; ++w) {
                for (CardDirection direction : {CardDirection::portuguese_shown, CardDirection::esperanto_shown}) {
                    apply_answer(bank, AnswerEntry{20833 + day * 3, BANKS[b], direction, (w + day) % 4 != 0,
                                                   "vorto" + std::to_string(w)});
                }
            }
        }
        // The card file written as a save leaves it (the log is still
        // empty, so the cards hold all of it).
        std::string why;
        if (!rewrite_file(memory.folder + "/" + card_file_name(BANKS[b]), card_file_text(bank), why)) std::exit(1);
        for (int w = 0; w < 100; ++w) {
            memory_keep_answer(memory, bank,
                               AnswerEntry{20843, BANKS[b], CardDirection::esperanto_shown, w % 3 != 0,
                                           "vorto" + std::to_string(w * 7 % BANK_WORDS[b])});
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::puts("usage: memory_bench [ROUNDS]   (median of ROUNDS rounds, default 101)");
        return 0;
    }
    int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 101;
    char folder_name[] = "/tmp/memory_bench.XXXXXX";
    std::string folder = ::mkdtemp(folder_name);
    Memory memory;
    if (!memory_start(memory, "memory_bench", folder)) return 1;
    fill_memory(memory);
    std::vector<double> loads, saves, answers, syncs;
    size_t cards = 0;
    for (int round = 0; round < rounds; ++round) {
        auto start = std::chrono::steady_clock::now();
        BankMemory banks[2] = {memory_load(memory, BANKS[0]), memory_load(memory, BANKS[1])};
        loads.push_back(milliseconds_since(start));
        cards = banks[0].cards.size() + banks[1].cards.size();
        start = std::chrono::steady_clock::now();
        memory_save(memory, banks[0]);
        memory_save(memory, banks[1]);
        saves.push_back(milliseconds_since(start));
        // One new answer in each bank, so that each save has one to keep.
        for (int b = 0; b < 2; ++b) {
            start = std::chrono::steady_clock::now();
            memory_keep_answer(memory, banks[b],
                               AnswerEntry{20843, BANKS[b], CardDirection::portuguese_shown, round % 2 == 0, "vorto1"});
            answers.push_back(milliseconds_since(start));
        }
        // What the disk alone takes: two files of one byte rewritten.
        start = std::chrono::steady_clock::now();
        std::string why;
        for (int b = 0; b < 2; ++b) rewrite_file(folder + "/sync" + std::to_string(b), "x", why);
        syncs.push_back(milliseconds_since(start));
    }
    std::filesystem::remove_all(folder);
    if (!memory.on) {
        std::fprintf(stderr, "memory_bench: %s\n", memory.notices.empty() ? "memory off" : memory.notices[0].c_str());
        return 1;
    }
    std::printf("memory of both banks, %zu cards, median of %d rounds:\n", cards, rounds);
    std::printf("  load both banks          %8.3f ms\n", median(loads));
    std::printf("  save both banks          %8.3f ms\n", median(saves));
    std::printf("  load and save, together  %8.3f ms   (goal <= 5 ms)\n", median(loads) + median(saves));
    std::printf("  keep one answer          %8.3f ms\n", median(answers));
    std::printf("  of the save, the disk's syncs (two 1-byte files rewritten the same way) %.3f ms\n", median(syncs));
    return 0;
}
