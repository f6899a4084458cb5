// Building and reading lesson files.
#include "lesson_source.h"

#include "letters.h"

namespace {
constexpr size_t RECORD_BYTES = LESSON_RECORD_SIZE;
constexpr size_t RECORD_TEXT = RECORD_TEXT_CAPACITY;
}  // namespace

std::vector<std::string> store_lesson_lines(const std::vector<std::string>& source_lines, const std::string& file,
                                            std::vector<Fault>& faults) {
    std::vector<std::string> stored;
    for (size_t i = 0; i < source_lines.size(); ++i) {
        stored.push_back(store_text(source_lines[i], std::string(1, LINE_MARK), faults, file, static_cast<int>(i + 1)));
    }
    return stored;
}

std::vector<std::string> cut_into_records(const std::string& document) {
    std::vector<std::string> records;
    size_t start = 0;
    while (start < document.size()) {
        size_t length = std::min(RECORD_TEXT, document.size() - start);
        size_t end = start + length;
        // A mark opening the next record would lose its letter: keep the
        // pair together in the next record.
        if (end < document.size() && is_mark(static_cast<uint8_t>(document[end])) &&
            display_code_for(static_cast<uint8_t>(document[end - 1]))) {
            --length;
        }
        records.push_back(document.substr(start, length));
        start += length;
    }
    return records;
}

std::string lesson_file_bytes(const std::vector<std::string>& stored_lines) {
    std::string document;
    for (const std::string& line : stored_lines) document += LINE_MARK + line;
    std::vector<std::string> records = cut_into_records(document);
    std::string bytes;
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        std::string padded = *record;
        padded.resize(RECORD_TEXT, '\0');
        bytes += static_cast<char>(record->size());
        bytes += padded;
    }
    return bytes;
}

bool lesson_file_lines(const std::string& bytes, std::vector<std::string>& stored_lines) {
    if (bytes.empty() || bytes.size() % RECORD_BYTES != 0) return false;
    std::string document;
    for (size_t start = bytes.size(); start > 0; start -= RECORD_BYTES) {
        size_t record = start - RECORD_BYTES;
        size_t length = std::min<size_t>(static_cast<uint8_t>(bytes[record]), RECORD_TEXT);
        document += bytes.substr(record + 1, length);
    }
    stored_lines.clear();
    size_t at = document.find(LINE_MARK);
    while (at != std::string::npos) {
        size_t next = document.find(LINE_MARK, at + 1);
        stored_lines.push_back(document.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
        at = next;
    }
    return true;
}
