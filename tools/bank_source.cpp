// Building and reading word bank files.
#include "bank_source.h"

namespace {
constexpr size_t CAPACITY = WORD_CAPACITY;

void append_field(std::string& bytes, const std::string& text) {
    std::string field = text.substr(0, CAPACITY);
    bytes += static_cast<char>(field.size());
    field.resize(CAPACITY, ' ');
    bytes += field;
}

std::string read_field(const std::string& bytes, size_t at) {
    size_t length = std::min<size_t>(static_cast<uint8_t>(bytes[at]), CAPACITY);
    return bytes.substr(at + 1, length);
}
}  // namespace

std::vector<StoredPair> store_bank_pairs(const std::vector<std::string>& source_lines, const std::string& file,
                                         std::vector<Fault>& faults) {
    std::vector<StoredPair> pairs;
    for (size_t i = 0; i < source_lines.size(); ++i) {
        int line = static_cast<int>(i + 1);
        const std::string& text = source_lines[i];
        size_t tab = text.find('\t');
        if (tab == std::string::npos || text.find('\t', tab + 1) != std::string::npos) {
            faults.push_back({file, line, 0, "a pair needs exactly one tab between Esperanto and Portuguese"});
            continue;
        }
        StoredPair pair;
        pair.esperanto = store_text(text.substr(0, tab), "", faults, file, line);
        std::string esperanto = text.substr(0, tab);
        int tab_column = 1;
        for (size_t at = 0; at < esperanto.size(); ++at)
            tab_column += (static_cast<uint8_t>(esperanto[at]) & 0xC0) != 0x80;
        pair.portuguese = store_text(text.substr(tab + 1), "", faults, file, line, tab_column + 1);
        for (const std::string* stored : {&pair.esperanto, &pair.portuguese}) {
            if (stored->size() > CAPACITY) {
                faults.push_back({file, line, 0,
                                  "\"" + source_text(*stored) + "\" takes " + std::to_string(stored->size()) +
                                      " bytes stored (at most " + std::to_string(CAPACITY) + ")"});
            }
        }
        pairs.push_back(pair);
    }
    return pairs;
}

std::string bank_file_bytes(const std::vector<StoredPair>& pairs) {
    std::string bytes;
    for (const StoredPair& pair : pairs) {
        append_field(bytes, pair.esperanto);
        append_field(bytes, pair.portuguese);
    }
    return bytes;
}

std::vector<StoredPair> bank_file_pairs(const std::string& bytes) {
    std::vector<StoredPair> pairs;
    for (size_t at = 0; at + WORD_RECORD_SIZE <= bytes.size(); at += WORD_RECORD_SIZE) {
        pairs.push_back({read_field(bytes, at), read_field(bytes, at + MEANING_FIELD_OFFSET)});
    }
    return pairs;
}
