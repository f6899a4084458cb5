// Shown texts turned into what the Esperanto voice reads.
#include "spoken_text.h"

#include <cctype>
#include <vector>

#include "codepage.h"
#include "letters.h"

namespace {

// Portuguese words that are no Esperanto word, so that one of them in a
// text shows it is Portuguese. Words both languages have ("de", "da",
// "do", "se", "por", "la", "ne") are left out.
const char* const PORTUGUESE_WORDS[] = {
    "o",     "a",        "os",    "as",    "um",    "uma",   "uns",  "umas",  "e",     "em",    "no",    "na",
    "nos",   "nas",      "ao",    "aos",   "com",   "como",  "mas",  "mais",  "eu",    "ele",   "ela",   "eles",
    "elas",  "seu",      "sua",   "seus",  "suas",  "meu",   "meus", "minha", "isso",  "isto",  "esse",  "essa",
    "este",  "esta",     "ou",    "sem",   "pelo",  "pela",  "onde", "muito", "muita", "vira",  "ser",   "tem",
    "som",   "letra",    "soa",   "fica",  "ficam", "forma", "nome", "bom",   "boa",   "dia",   "duas",  "dois",
    "algum", "todo",     "toda",  "tudo",  "nada",  "me",    "te",   "ajude", "hoje",  "agora", "tarde", "noite",
    "reais", "obrigado", "todos", "todas", "casa",  "nunca",
};

// Esperanto words that end in "r" or "l", as many Portuguese words do
// (cantar, lugar, favor; Brasil, final, azul).
const char* const ESPERANTO_WORDS_IN_R_OR_L[] = {"ĉar",   "kvar",   "por",    "per",    "for", "sur", "super",
                                                 "inter", "ekster", "preter", "nur",    "al",  "ol",  "kial",
                                                 "tial",  "ial",    "ĉial",   "nenial", "mil"};

// Letters a Portuguese text has and an Esperanto one never has.
const char32_t PORTUGUESE_LETTERS[] = U"áàâãéêíóôõúüçqwxy";  // words are compared in small letters

bool is_ascii_letter(char32_t ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

// Ĉ Ĝ Ĥ Ĵ Ŝ Ŭ.
bool is_esperanto_capital(char32_t ch) {
    return ch == U'Ĉ' || ch == U'Ĝ' || ch == U'Ĥ' || ch == U'Ĵ' || ch == U'Ŝ' || ch == U'Ŭ';
}

// Any letter either language writes.
bool is_letter(char32_t ch) { return is_ascii_letter(ch) || ch >= 0xC0; }

// A capital of either language.
bool is_capital(char32_t ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= U'À' && ch <= U'Þ' && ch != U'×') || is_esperanto_capital(ch);
}

// The small letter of a capital; any other character as it is.
char32_t small_letter(char32_t ch) {
    if (ch >= 'A' && ch <= 'Z') return ch + ('a' - 'A');
    if (ch >= U'À' && ch <= U'Þ' && ch != U'×') return ch + 0x20;  // Á gives á
    if (is_esperanto_capital(ch)) return ch + 1;                   // each small letter follows its capital
    return ch;
}

// UTF-8 as characters, and back.
std::u32string decoded(const std::string& utf8) {
    std::u32string out;
    for (size_t pos = 0; pos < utf8.size();) out += next_utf8(utf8, pos);
    return out;
}

std::string encoded(const std::u32string& text) {
    std::string out;
    for (char32_t ch : text) append_utf8(out, ch);
    return out;
}

// A word of a text, in small letters, and whether it is a name: written
// with a capital inside a sentence ("al Ouro Preto"), it tells nothing of
// the sentence's language.
struct TextWord {
    std::u32string letters;
    bool name = false;
    bool ending = false;  // right after "-" or "'": "-o", "16-a", "l'"
};

// The text's words, split at everything that is not a letter.
std::vector<TextWord> words_of(const std::u32string& text) {
    std::vector<TextWord> words(1);
    bool sentence_start = true;
    char32_t before = ' ';
    for (char32_t ch : text) {
        if (is_letter(ch)) {
            if (words.back().letters.empty()) {
                words.back().name = is_capital(ch) && !sentence_start;
                words.back().ending = before == '-' || before == '\'';
            }
            words.back().letters += small_letter(ch);
            sentence_start = false;
            before = ch;
            continue;
        }
        before = ch;
        if (ch == '.' || ch == '!' || ch == '?' || ch == ':' || ch == '-' || ch == '"') sentence_start = true;
        if (!words.back().letters.empty()) words.emplace_back();
    }
    if (words.back().letters.empty()) words.pop_back();
    return words;
}

// True when a word (in small letters) has a letter Esperanto does not write.
bool has_portuguese_letter(const std::u32string& word) {
    for (const char32_t* portuguese = PORTUGUESE_LETTERS; *portuguese; ++portuguese) {
        if (word.find(*portuguese) != std::u32string::npos) return true;
    }
    return false;
}

// True when a word ends with the given letters.
bool ends_with(const std::u32string& word, const std::u32string& end) {
    return word.size() >= end.size() && word.compare(word.size() - end.size(), end.size(), end) == 0;
}

// An ending no Esperanto word has: "z" (vez, feliz), "ns" (passagens), and
// "r" or "l" but in "-el" (kiel, tiel) and a few little words.
bool has_portuguese_ending(const std::u32string& word) {
    if (ends_with(word, U"z") || ends_with(word, U"ns")) return true;
    if (ends_with(word, U"m")) {
        return !ends_with(word, U"am") && !ends_with(word, U"om") && word != U"mem" && word != U"dum" && word != U"hm";
    }
    if (!ends_with(word, U"r") && !ends_with(word, U"l")) return false;
    if (ends_with(word, U"el")) return false;
    for (const char* esperanto : ESPERANTO_WORDS_IN_R_OR_L) {
        if (word == decoded(esperanto)) return false;
    }
    return true;
}

// Letter pairs Portuguese writes and Esperanto does not: "lh", "nh", "ch",
// "ss" and the diphthongs "ou", "ei", "au", "oi" (Esperanto writes aŭ, ej,
// oj). The joints of Esperanto's mal-, sen- and dis- (malhela, senhelpa,
// dissendi) and the name Zamenhof are let through.
bool has_portuguese_pair(const std::u32string& word) {
    static const char32_t* const PAIRS[] = {U"lh", U"nh", U"ch", U"ss", U"ou", U"ei", U"au", U"oi"};
    static const char32_t* const JOINTS[] = {U"malh", U"senh", U"menh", U"diss"};
    for (const char32_t* pair : PAIRS) {
        for (size_t at = word.find(pair); at != std::u32string::npos; at = word.find(pair, at + 1)) {
            bool joint = false;
            for (const char32_t* allowed : JOINTS) {
                std::u32string around = at >= 2 ? word.substr(at - 2, 4) : U"";
                joint = joint || around == allowed;
            }
            if (!joint) return true;
        }
    }
    return false;
}

// True for a word (in small letters) that only Portuguese has.
bool is_portuguese_word(const std::u32string& word) {
    for (const char* portuguese : PORTUGUESE_WORDS) {
        if (word == decoded(portuguese)) return true;
    }
    return has_portuguese_pair(word) || has_portuguese_ending(word);
}

// A word written in syllables joined by "-", one of them in capitals for
// the stress: "fa-mi-LI-o", "KA-fo".
bool is_syllable_display(const std::u32string& word) {
    bool has_join = false, has_capital_syllable = false;
    size_t start = 0;
    for (size_t i = 0; i <= word.size(); ++i) {
        if (i < word.size() && word[i] != '-') continue;
        std::u32string syllable = word.substr(start, i - start);
        if (syllable.empty()) return false;
        bool all_capitals = true;
        for (char32_t ch : syllable) {
            if (!is_letter(ch)) return false;
            all_capitals = all_capitals && is_capital(ch);
        }
        has_capital_syllable = has_capital_syllable || all_capitals;
        has_join = has_join || i < word.size();
        start = i + 1;
    }
    return has_join && has_capital_syllable;
}

// A word of two or more capitals alone ("EN", "MON"): the voice would
// spell it letter by letter.
bool is_word_in_capitals(const std::u32string& word) {
    if (word.size() < 2) return false;
    for (char32_t ch : word) {
        if (!is_capital(ch)) return false;
    }
    return true;
}

// A word of the voice's reading (between blanks, with the marks around it:
// quotes, commas): syllable displays joined, capitals small.
std::u32string word_for_voice(const std::u32string& word) {
    size_t first = 0, last = word.size();
    while (first < last && !is_letter(word[first])) ++first;
    while (last > first && !is_letter(word[last - 1])) --last;
    std::u32string core = word.substr(first, last - first);
    if (!is_syllable_display(core) && !is_word_in_capitals(core)) return word;
    std::u32string out = word.substr(0, first);
    for (char32_t ch : core) {
        if (ch != '-') out += small_letter(ch);
    }
    return out + word.substr(last);
}

// The text without its notes in parentheses.
std::u32string without_notes(const std::u32string& text) {
    std::u32string out;
    int depth = 0;
    for (char32_t ch : text) {
        if (ch == '(') {
            ++depth;
        } else if (ch == ')' && depth > 0) {
            --depth;
        } else if (depth == 0) {
            out += ch;
        }
    }
    return out;
}

// The text before a meaning written after " - " or " = ".
std::u32string without_meaning(const std::u32string& text) {
    size_t cut = std::min(text.find(U" - "), text.find(U" = "));
    return cut == std::u32string::npos ? text : text.substr(0, cut);
}

// The text after a task number ("12. ") and the blanks before it.
std::u32string without_task_number(const std::u32string& text) {
    size_t start = text.find_first_not_of(U' ');
    if (start == std::u32string::npos) return U"";
    size_t digits = start;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    if (digits > start && text.compare(digits, 2, U". ") == 0) return text.substr(digits + 2);
    return text.substr(start);
}

// The text after a speaker's name: one word with a capital first, then ": ".
std::u32string without_speaker(const std::u32string& text) {
    size_t colon = text.find(U": ");
    if (colon == std::u32string::npos || colon == 0 || !is_capital(text[0])) return text;
    for (size_t i = 0; i < colon; ++i) {
        if (!is_letter(text[i])) return text;
    }
    return text.substr(colon + 2);
}

}  // namespace

std::string letters_of_shown_text(const std::string& shown) {
    std::string out;
    for (size_t i = 0; i < shown.size(); ++i) {
        uint8_t byte = static_cast<uint8_t>(shown[i]);
        uint8_t code = display_code_for(byte);
        if (code != 0 && i + 1 < shown.size() && is_mark(static_cast<uint8_t>(shown[i + 1]))) {
            append_utf8(out, esperanto_glyph(code));
            ++i;
        } else if (byte < 32 || byte == 127) {
            out += ' ';
        } else {
            append_utf8(out, cell_glyph(byte));
        }
    }
    return out;
}

std::string voice_reading(const std::string& text) {
    std::u32string in = decoded(text), out, word;
    auto end_word = [&] {
        out += word_for_voice(word);
        word.clear();
    };
    for (char32_t ch : in) {
        if (ch == ' ' || ch == '\t') {
            end_word();
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            word += ch;
        }
    }
    end_word();
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return encoded(out);
}

bool reads_as_esperanto(const std::string& text) {
    std::vector<TextWord> words = words_of(decoded(text));
    bool only_letters = true;  // a row of letters, read by their names ("a", "bo", "ĉo")
    for (const TextWord& word : words) only_letters = only_letters && word.letters.size() == 1;
    for (const TextWord& word : words) {
        if (word.name) continue;
        if (has_portuguese_letter(word.letters)) return false;
        bool letter_alone = word.letters.size() == 1 && (only_letters || word.ending);
        if (!letter_alone && is_portuguese_word(word.letters)) return false;
    }
    return !words.empty();
}

std::string exercise_line_reading(const std::string& line) {
    std::u32string text = without_meaning(without_notes(without_speaker(without_task_number(decoded(line)))));
    for (size_t slash; (slash = text.find(U" / ")) != std::u32string::npos;) text.replace(slash, 3, U", ");
    std::string reading = voice_reading(encoded(text));
    return reads_as_esperanto(reading) ? reading : "";
}

std::string exercise_page_line_reading(const std::string& line, int line_on_page) {
    return line_on_page > EXERCISE_HEADING_LINES ? exercise_line_reading(line) : "";
}
