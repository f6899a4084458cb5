// The answer log: one line per answer of every quiz run, and one per quiz
// run that ended, appended and never rewritten, so that the cards can be
// rebuilt from it and the schedule refitted later. A plain UTF-8 text:
//
//   verdalumo-log 1
//   answer <TAB> 2027-01-15 <TAB> esp_baz.reg <TAB> pt <TAB> wrong <TAB> domo
//   run <TAB> 2027-01-15 <TAB> esp_baz.reg <TAB> eo <TAB> 37 <TAB> 30
//
// "pt": the question showed the Portuguese word, "eo" the Esperanto one,
// "rev" a review; the word is the Esperanto text in the word bank's own
// letter notation ("c^" for ĉ); a run line counts its answers and right
// answers. Lines are appended under the state folder's lock; a line that a
// crash cut short is dropped before the next one is written.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// Which word the question showed; the card of a word is kept per direction.
enum class CardDirection { portuguese_shown, esperanto_shown };
enum class RunKind { portuguese_shown, esperanto_shown, review };

struct AnswerEntry {
    long day = 0;
    std::string bank;
    CardDirection direction = CardDirection::portuguese_shown;
    bool right = false;
    std::string word;
};

struct RunEntry {
    long day = 0;
    std::string bank;
    RunKind kind = RunKind::portuguese_shown;
    int answered = 0;
    int correct = 0;
};

// What a log holds after a byte offset: its complete lines in order, and
// the offset just after the last of them.
struct LogTail {
    std::vector<AnswerEntry> answers;
    std::vector<RunEntry> runs;
    long end = 0;
};

const char* direction_code(CardDirection direction);
const char* run_kind_code(RunKind kind);
bool read_direction_code(std::string_view code, CardDirection& direction);
bool read_run_kind_code(std::string_view code, RunKind& kind);

std::string log_answer_line(const AnswerEntry& answer);
std::string log_run_line(const RunEntry& run);

// Appends one line (with its line break) to the log at path, starting the
// log with its header when it is new, and syncs it. The caller holds the
// lock.
bool log_append(const std::string& path, const std::string& line, std::string& why);

// Reads the log's complete lines after a byte offset (an offset beyond the
// end, left by a log that was replaced, reads the whole log). False when
// the log cannot be read or does not begin with its header (fault says
// which); a missing log is an empty one.
bool log_read_tail(const std::string& path, long offset, LogTail& tail, std::string& fault);

// The fields of a line, split at its tabs; they point into the line. A
// line of more than MOST fields keeps the rest in its last one.
struct Fields {
    static constexpr size_t MOST = 10;
    std::string_view field[MOST];
    size_t count = 0;
    size_t size() const { return count; }
    std::string_view operator[](size_t i) const { return field[i]; }
};
Fields split_fields(std::string_view line);
