// Loading, keeping and saving the memory of a bank (memory.h).
#include "memory.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "calendar.h"
#include "state_folder.h"

namespace {

// The paths of the memory's files in its folder.
std::string log_path(const Memory& memory) { return memory.folder + "/" + LOG_FILE_NAME; }

std::string cards_path(const Memory& memory, const std::string& bank) {
    return memory.folder + "/" + card_file_name(bank);
}

// One line for standard error, named after the program.
void tell(Memory& memory, const std::string& line) { memory.notices.push_back(memory.program + ": " + line); }

// Ends the memory for the rest of the program after a write that failed.
void switch_off(Memory& memory, const std::string& why) {
    if (memory.on) tell(memory, "sem memória / memory off: " + why);
    memory.on = false;
}

// Moves a file that failed its check out of the way, under a name that
// says so and the day, and tells where it went.
void set_aside(Memory& memory, const std::string& path, const std::string& fault) {
    std::string aside = path + ".damaged-" + calendar_text(calendar_today());
    struct stat info;
    for (int n = 2; ::stat(aside.c_str(), &info) == 0; ++n) {
        aside = path + ".damaged-" + calendar_text(calendar_today()) + "-" + std::to_string(n);
    }
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        switch_off(memory, printable(path) + " failed its check and cannot be moved aside");
        return;
    }
    tell(memory,
         "arquivo danificado / damaged file: " + printable(path) + " (" + fault + "), kept as " + printable(aside));
}

// Replays the log's answers and runs of one bank onto its memory.
void replay(BankMemory& bank, const LogTail& tail) {
    for (const AnswerEntry& answer : tail.answers) {
        if (answer.bank == bank.bank) apply_answer(bank, answer);
    }
    for (const RunEntry& run : tail.runs) {
        if (run.bank == bank.bank) apply_run(bank, run);
    }
    bank.log_bytes = tail.end;
}

// The bank's memory from its files; the caller holds the lock. Sets
// rewrite when a file was set aside and the card file needs writing now.
bool read_bank(Memory& memory, BankMemory& bank, bool& rewrite) {
    std::string text, why, fault;
    bool missing = false;
    bank = empty_bank_memory(bank.bank);
    bank.cards_stamp = stamp_of(cards_path(memory, bank.bank));
    if (!read_whole_file(cards_path(memory, bank.bank), text, missing, why)) {
        switch_off(memory, why);
        return false;
    }
    if (!missing && !card_file_read(text, bank, fault)) {
        set_aside(memory, cards_path(memory, bank.bank), fault);
        bank = empty_bank_memory(bank.bank);
        rewrite = true;
    }
    bank.read = true;
    return memory.on;
}

// Brings the bank's memory up to its files as they are now; the caller
// holds the lock. A card file that nobody rewrote since the memory read or
// wrote it is not read again: the answers logged after it are replayed.
bool refresh_bank(Memory& memory, BankMemory& bank, bool& rewrite) {
    rewrite = false;
    if ((!bank.read || stamp_of(cards_path(memory, bank.bank)) != bank.cards_stamp) &&
        !read_bank(memory, bank, rewrite)) {
        return false;
    }
    LogTail tail;
    std::string fault;
    if (!log_read_tail(log_path(memory), bank.log_bytes, tail, fault)) {
        set_aside(memory, log_path(memory), fault);
        // The cards hold what the old log held; the new log starts at 0.
        tail = LogTail{};
        rewrite = true;
    }
    replay(bank, tail);
    return memory.on;
}

// Writes the card file; the caller holds the lock.
void write_bank(Memory& memory, BankMemory& bank) {
    std::string why;
    if (!rewrite_file(cards_path(memory, bank.bank), card_file_text(bank), why)) switch_off(memory, why);
    bank.cards_stamp = stamp_of(cards_path(memory, bank.bank));
}

// Appends one line to the log and brings the bank up to the log, under
// the lock.
void append_to_log(Memory& memory, BankMemory& bank, const std::string& line) {
    if (!memory.on) return;
    StateLock lock;
    std::string why;
    if (!lock_state_folder(memory.folder, lock, why) || !log_append(log_path(memory), line, why)) {
        unlock_state_folder(lock);
        switch_off(memory, why);
        return;
    }
    bool rewrite = false;
    if (refresh_bank(memory, bank, rewrite) && rewrite) write_bank(memory, bank);
    unlock_state_folder(lock);
}

// The more overdue card first: the earlier due day, then the older answer.
bool due_before(const Card& a, const Card& b) {
    if (a.due_day != b.due_day) return a.due_day < b.due_day;
    return a.last_day < b.last_day;
}

}  // namespace

std::string card_file_name(const std::string& bank) {
    size_t dot = bank.rfind('.');
    return (dot == std::string::npos ? bank : bank.substr(0, dot)) + ".cards";
}

bool memory_start(Memory& memory, const std::string& program, const std::string& folder) {
    memory.program = program;
    memory.folder = folder.empty() ? state_folder_path() : folder;
    std::string why;
    memory.on = make_state_folder(memory.folder, why);
    if (!memory.on) tell(memory, "sem memória / memory off: " + why);
    return memory.on;
}

BankMemory memory_load(Memory& memory, const std::string& bank_name) {
    BankMemory bank = empty_bank_memory(bank_name);
    if (!memory.on) return bank;
    StateLock lock;
    std::string why;
    if (!lock_state_folder(memory.folder, lock, why)) {
        switch_off(memory, why);
        return bank;
    }
    bool rewrite = false;
    if (refresh_bank(memory, bank, rewrite) && rewrite) write_bank(memory, bank);
    unlock_state_folder(lock);
    return bank;
}

void memory_keep_answer(Memory& memory, BankMemory& bank, const AnswerEntry& answer) {
    append_to_log(memory, bank, log_answer_line(answer));
}

void memory_keep_run(Memory& memory, BankMemory& bank, const RunEntry& run) {
    append_to_log(memory, bank, log_run_line(run));
}

void memory_save(Memory& memory, BankMemory& bank) {
    if (!memory.on) return;
    StateLock lock;
    std::string why;
    if (!lock_state_folder(memory.folder, lock, why)) {
        switch_off(memory, why);
        return;
    }
    bool rewrite = false;
    if (refresh_bank(memory, bank, rewrite)) write_bank(memory, bank);
    unlock_state_folder(lock);
}

std::vector<Card> memory_due_cards(const BankMemory& bank, long day, size_t most) {
    std::vector<Card> due;
    for (const Card& card : bank.cards) {
        if (card.answers > 0 && card.due_day <= day) due.push_back(card);
    }
    std::stable_sort(due.begin(), due.end(), due_before);
    if (due.size() > most) due.resize(most);
    return due;
}

size_t memory_due_count(const BankMemory& bank, long day) {
    return static_cast<size_t>(std::count_if(bank.cards.begin(), bank.cards.end(), [day](const Card& card) {
        return card.answers > 0 && card.due_day <= day;
    }));
}

long memory_next_due_day(const BankMemory& bank, long day) {
    long next = -1;
    for (const Card& card : bank.cards) {
        if (card.answers > 0 && card.due_day > day && (next < 0 || card.due_day < next)) next = card.due_day;
    }
    return next;
}
