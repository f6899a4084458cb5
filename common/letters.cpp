// Conversion of the letter notation into display codes.
#include "letters.h"

const MarkTable MARK_TABLE = {
    {'C', 137}, {'G', 138}, {'H', 139}, {'J', 140}, {'S', 141}, {'U', 143},
    {'c', 145}, {'g', 146}, {'h', 149}, {'j', 150}, {'s', 151}, {'u', 152},
};

uint8_t display_code_for(uint8_t letter) {
    for (const MarkEntry& entry : MARK_TABLE) {
        if (static_cast<uint8_t>(entry.letter) == letter) return entry.display_code;
    }
    return 0;
}

bool is_mark(uint8_t byte) { return byte == '^' || byte == '~'; }

std::string convert_marks(const std::string& text, AdapterKind kind) {
    if (!shows_esperanto_letters(kind)) return text;
    std::string shown;
    shown.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        uint8_t byte = static_cast<uint8_t>(text[i]);
        if (!is_mark(byte)) {
            shown += text[i];
            continue;
        }
        if (i == 0) continue;  // nothing before it to join: the mark goes
        // Only a letter as written joins its mark; after another mark (and
        // so after a letter that has taken one) the mark stays visible.
        uint8_t code = display_code_for(static_cast<uint8_t>(text[i - 1]));
        if (code != 0) {
            shown.back() = static_cast<char>(code);
        } else {
            shown += text[i];
        }
    }
    return shown;
}
