// Conversion of course texts.
#include "course_text.h"

#include <fstream>
#include <sstream>

#include "codepage.h"
#include "letters.h"

namespace {

// The base letter of an Esperanto letter with a supersign, or 0.
char base_letter(char32_t ch) {
    for (const MarkEntry& entry : MARK_TABLE) {
        if (esperanto_glyph(entry.display_code) == ch) return entry.letter;
    }
    return 0;
}

}  // namespace

std::string describe_fault(const Fault& fault) {
    std::string place = fault.file;
    if (fault.line > 0) place += ":" + std::to_string(fault.line);
    if (fault.column > 0) place += ":" + std::to_string(fault.column);
    return place + ": " + fault.message;
}

std::string store_text(const std::string& utf8, const std::string& forbidden, std::vector<Fault>& faults,
                       const std::string& file, int line, int first_column) {
    std::string stored;
    int column = first_column - 1;
    for (size_t position = 0; position < utf8.size();) {
        ++column;
        char32_t ch = next_utf8(utf8, position);
        std::string shown;
        append_utf8(shown, ch);
        if (char letter = base_letter(ch)) {
            stored += letter;
            stored += '^';
            continue;
        }
        uint8_t byte = 0;
        if (!unicode_to_cp860(ch, byte)) {
            faults.push_back({file, line, column, "\"" + shown + "\" is not in code page 860"});
        } else if (esperanto_glyph(byte) != 0) {
            faults.push_back({file, line, column, "\"" + shown + "\" would show as an Esperanto letter: rephrase"});
        } else if (is_mark(byte)) {
            faults.push_back({file, line, column,
                              "\"" + shown + "\" would be read as a letter mark: write the Esperanto letter itself"});
        } else if (forbidden.find(static_cast<char>(byte)) != std::string::npos) {
            faults.push_back({file, line, column, "\"" + shown + "\" is not allowed here"});
        }
        stored += static_cast<char>(byte);
    }
    return stored;
}

std::string source_text(const std::string& stored) {
    std::string utf8;
    for (size_t i = 0; i < stored.size(); ++i) {
        uint8_t byte = static_cast<uint8_t>(stored[i]);
        uint8_t code = display_code_for(byte);
        if (code != 0 && i + 1 < stored.size() && is_mark(static_cast<uint8_t>(stored[i + 1]))) {
            append_utf8(utf8, esperanto_glyph(code));
            ++i;
        } else {
            append_utf8(utf8, byte < 32 || byte == 127 ? byte : cp860_to_unicode(byte));
        }
    }
    return utf8;
}

size_t plain_width(const std::string& stored) { return stored.size(); }

std::vector<std::string> read_source_lines(const std::string& path, std::vector<Fault>& faults) {
    std::string bytes;
    std::vector<std::string> lines;
    if (!read_file(path, bytes)) {
        faults.push_back({path, 0, 0, "cannot read the file"});
        return lines;
    }
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

bool read_file(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    bytes = content.str();
    return true;
}
