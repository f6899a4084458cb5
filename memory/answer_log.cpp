// The answer log's lines, their append and their reading (answer_log.h).
#include "answer_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "calendar.h"
#include "state_folder.h"

namespace {

// These 16 bytes are also the offset of the first line. log_append writes them only into an empty
// file, and log_read_tail refuses a log that begins otherwise.
const std::string LOG_HEADER = "verdalumo-log 1\n";

// A word as a field: a tab or line break inside it would split the line.
std::string field_text(const std::string& text) {
    std::string out = text;
    for (char& ch : out) {
        if (ch == '\t' || ch == '\n' || ch == '\r') ch = ' ';
    }
    return out;
}

// A count of answers: digits only.
bool read_count(std::string_view text, int& value) {
    // from_chars takes no leading space or plus sign but does take a minus, hence the test for
    // value >= 0. The end test refuses "12x", and a number too large for int comes back as an
    // error.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

// One complete line of the log into the tail; lines of another form (from
// a later version of the course) are passed over.
void read_log_line(std::string_view line, LogTail& tail) {
    // An entry is added only when all its checked fields can be read, so no half-filled entry
    // reaches the tail. The field order here must match log_answer_line and log_run_line.
    Fields f = split_fields(line);
    if (f.size() == 6 && f[0] == "answer") {
        AnswerEntry answer;
        if (calendar_read(f[1], answer.day) && read_direction_code(f[3], answer.direction) &&
            (f[4] == "right" || f[4] == "wrong")) {
            answer.bank = std::string(f[2]);
            answer.right = f[4] == "right";
            answer.word = std::string(f[5]);
            tail.answers.push_back(answer);
        }
    } else if (f.size() == 6 && f[0] == "run") {
        RunEntry run;
        if (calendar_read(f[1], run.day) && read_run_kind_code(f[3], run.kind) && read_count(f[4], run.answered) &&
            read_count(f[5], run.correct)) {
            run.bank = std::string(f[2]);
            tail.runs.push_back(run);
        }
    }
}

// Reads bytes at an offset until the end of the file.
bool read_from(int fd, long offset, std::string& bytes) {
    char buffer[65536];
    for (;;) {
        // pread may return fewer bytes than asked, so the loop goes on until it returns 0. It
        // leaves the file position alone.
        ssize_t n = ::pread(fd, buffer, sizeof buffer, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        bytes.append(buffer, static_cast<size_t>(n));
        offset += n;
    }
}

// Cuts off an unfinished last line that a crash left, so that the next
// line begins on a line of its own.
bool drop_unfinished_line(int fd, off_t size) {
    std::string bytes;
    // Reads at most the last 4096 bytes, so the cost of an append does not grow with the log.
    long from = size > 4096 ? static_cast<long>(size) - 4096 : 0;
    if (!read_from(fd, from, bytes)) return false;
    if (bytes.empty() || bytes.back() == '\n') return true;
    size_t last_break = bytes.rfind('\n');
    // Keeps everything up to and including the last line break. In a file of 5000 bytes reading
    // starts at 904; a break at index 4000 of the piece gives 904 + 4000 + 1 = 4905 bytes kept. A
    // small file without any break is cut to nothing, and log_append then writes the header anew.
    off_t keep = last_break == std::string::npos ? (from == 0 ? 0 : from) : from + last_break + 1;
    return ::ftruncate(fd, keep) == 0;
}

}  // namespace

const char* direction_code(CardDirection direction) {
    return direction == CardDirection::portuguese_shown ? "pt" : "eo";
}

const char* run_kind_code(RunKind kind) {
    switch (kind) {
        case RunKind::portuguese_shown: return "pt";
        case RunKind::esperanto_shown: return "eo";
        case RunKind::review: return "rev";
    }
    // Reached only by a value outside the enum.
    return "";
}

// An unknown code leaves direction untouched.
bool read_direction_code(std::string_view code, CardDirection& direction) {
    if (code != "pt" && code != "eo") return false;
    direction = code == "pt" ? CardDirection::portuguese_shown : CardDirection::esperanto_shown;
    return true;
}

bool read_run_kind_code(std::string_view code, RunKind& kind) {
    if (code == "pt")
        kind = RunKind::portuguese_shown;
    else if (code == "eo")
        kind = RunKind::esperanto_shown;
    else if (code == "rev")
        kind = RunKind::review;
    else
        return false;
    return true;
}

Fields split_fields(std::string_view line) {
    Fields fields;
    size_t start = 0;
    for (;;) {
        // Once only the last slot is free, no tab is looked for, so the rest of the line goes
        // there and the array cannot overflow. An empty line gives one empty field.
        size_t tab = fields.count + 1 < Fields::MOST ? line.find('\t', start) : std::string_view::npos;
        fields.field[fields.count++] = line.substr(start, tab == std::string_view::npos ? tab : tab - start);
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

std::string log_answer_line(const AnswerEntry& answer) {
    return "answer\t" + calendar_text(answer.day) + "\t" + field_text(answer.bank) + "\t" +
           direction_code(answer.direction) + "\t" + (answer.right ? "right" : "wrong") + "\t" +
           field_text(answer.word) + "\n";
}

std::string log_run_line(const RunEntry& run) {
    return "run\t" + calendar_text(run.day) + "\t" + field_text(run.bank) + "\t" + run_kind_code(run.kind) + "\t" +
           std::to_string(run.answered) + "\t" + std::to_string(run.correct) + "\n";
}

// Opened for reading too, because drop_unfinished_line has to look at the end of the file.
// O_APPEND puts the write at the end as it stands after that cut. An empty file gets its header in
// the same write as the line.
bool log_append(const std::string& path, const std::string& line, std::string& why) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = printable(path) + ": " + std::strerror(errno);
        return false;
    }
    struct stat info;
    bool done = ::fstat(fd, &info) == 0 && drop_unfinished_line(fd, info.st_size);
    // One write per line: the log holds the whole line or a piece that the
    // next append drops.
    std::string bytes = (done && ::lseek(fd, 0, SEEK_END) == 0 ? LOG_HEADER : "") + line;
    // A write of fewer bytes than asked counts as a failure too, and the steps after a failed one
    // are skipped.
    done = done && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
#ifdef __APPLE__
    done = done && ::fsync(fd) == 0;  // macOS has no fdatasync
#else
    done = done && ::fdatasync(fd) == 0;
#endif
    // errno is read before close, which could change it.
    if (!done) why = printable(path) + ": " + std::strerror(errno);
    ::close(fd);
    return done;
}

// tail.end can be handed back as the next offset, so that a later call reads only the lines added
// since. The offset must stand at the start of a line, or the first piece is parsed as if it were
// a whole one.
bool log_read_tail(const std::string& path, long offset, LogTail& tail, std::string& fault) {
    tail = LogTail{};
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return true;
        fault = std::strerror(errno);
        return false;
    }
    struct stat info;
    std::string header, bytes;
    bool read = ::fstat(fd, &info) == 0;
    if (read && info.st_size > 0) {
        // In a log of 300 bytes, offset 200 is used as given, while 0 and 500 both start at 16,
        // just after the header.
        long start = offset > static_cast<long>(LOG_HEADER.size()) && offset <= info.st_size
                         ? offset
                         : static_cast<long>(LOG_HEADER.size());
        // The header is checked even when reading starts further on, so a file of another kind is
        // refused at any offset.
        char first[32] = {};
        ssize_t n = ::pread(fd, first, LOG_HEADER.size(), 0);
        header.assign(first, n > 0 ? static_cast<size_t>(n) : 0);
        read = read_from(fd, start, bytes);
        tail.end = start;
    }
    ::close(fd);
    if (!read) {
        fault = std::strerror(errno);
        return false;
    }
    if (info.st_size == 0) return true;
    // A log whose first write a crash cut short holds nothing yet.
    if (info.st_size < static_cast<off_t>(LOG_HEADER.size()) && LOG_HEADER.compare(0, header.size(), header) == 0) {
        // tail.end was set to 16, which lies beyond this shorter file.
        tail.end = 0;
        return true;
    }
    if (header != LOG_HEADER) {
        fault = "it does not begin with \"verdalumo-log 1\"";
        return false;
    }
    // Stops at the last line break. Lines that read_log_line passes over still move tail.end, but
    // an unfinished piece does not: from 16, a line of 40 bytes with its break and then 10 loose
    // bytes give 56.
    for (size_t start = 0, end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
        read_log_line(std::string_view(bytes).substr(start, end - start), tail);
        tail.end += static_cast<long>(end + 1 - start);
    }
    return true;
}
