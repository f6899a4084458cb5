// The voice's phonemes for every text the course speaks from its data
// files: the Esperanto words of the word banks (.reg) and the hearing marks
// of lessons (.250), each prepared as the programs prepare it. Every word of
// two or more vowels must be stressed on its second-to-last vowel, and
// each of ĉ ĝ ĥ ĵ ŝ ŭ must sound as tʃ dʒ x ʒ ʃ w (ŭ after a vowel as the
// diphthong's ʊ), no more and no fewer: so "ti" and "di" never turn into
// a Brazilian "tchi" and "dji". Skipped (77) without libespeak-ng.
//
//   hearing_phonemes FILE...
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "bank_source.h"
#include "course_text.h"
#include "lesson_source.h"
#include "spoken_text.h"
#include "voice_library.h"

namespace {

constexpr int SKIP = 77;

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The words of a text in small letters (the Esperanto capitals too).
std::vector<std::string> split_words(const std::string& spelled, const std::string& keep_extra) {
    std::string text = spelled;
    const char* const CAPITALS[][2] = {{"Ĉ", "ĉ"}, {"Ĝ", "ĝ"}, {"Ĥ", "ĥ"}, {"Ĵ", "ĵ"}, {"Ŝ", "ŝ"}, {"Ŭ", "ŭ"}};
    for (const auto& capital : CAPITALS) {
        for (size_t at; (at = text.find(capital[0])) != std::string::npos;) text.replace(at, 2, capital[1]);
    }
    std::vector<std::string> words(1);
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char byte = static_cast<unsigned char>(text[i]);
        bool part = byte >= 0x80 || std::isalpha(byte) || keep_extra.find(text[i]) != std::string::npos;
        if (part) {
            words.back() += static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + 32 : byte);
        } else if (!words.back().empty()) {
            words.emplace_back();
        }
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

size_t count(const std::string& text, const std::string& piece) {
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) ++n;
    return n;
}

size_t vowels(const std::string& text) {
    size_t n = 0;
    for (char ch : text) n += std::string("aeiou").find(ch) != std::string::npos;
    return n;
}

// Why a word's phonemes are wrong, or empty when they are right.
std::string fault_of(const std::string& word, const std::string& sounds) {
    size_t word_vowels = vowels(word);
    if (word_vowels >= 2) {
        // Little words ("ili", "eble") carry the voice's weaker stress mark.
        size_t stress = sounds.rfind("ˈ");
        if (stress == std::string::npos) stress = sounds.rfind("ˌ");
        if (stress == std::string::npos) return "no stress";
        if (vowels(sounds.substr(stress)) != 2) return "stress not on the second-to-last vowel";
    }
    struct Letter {
        const char* letter;
        size_t sounds;
    };
    const Letter letters[] = {
        {"ĉ", count(sounds, "tʃ")},
        {"ĝ", count(sounds, "dʒ")},
        {"ĥ", count(sounds, "x")},
        {"ĵ", count(sounds, "ʒ") - count(sounds, "dʒ")},
        {"ŝ", count(sounds, "ʃ") - count(sounds, "tʃ")},
        {"ŭ", count(sounds, "w") + count(sounds, "ʊ")},
    };
    for (const Letter& letter : letters) {
        if (count(word, letter.letter) != letter.sounds) return std::string(letter.letter) + " sounds wrong";
    }
    return "";
}

// The texts a data file has spoken, in code page 860 as the programs hold
// them (the letter notation as stored).
std::vector<std::string> spoken_texts(const std::string& path) {
    std::vector<std::string> texts;
    std::string bytes;
    if (!read_file(path, bytes)) {
        std::fprintf(stderr, "%s: cannot read\n", path.c_str());
        return texts;
    }
    if (ends_with(path, ".reg")) {
        std::vector<StoredPair> pairs = bank_file_pairs(bytes);
        for (size_t i = 1; i < pairs.size(); ++i) texts.push_back(pairs[i].esperanto);
        return texts;
    }
    std::vector<std::string> lines;
    lesson_file_lines(bytes, lines);
    for (const std::string& line : lines) {
        if (line.compare(0, 2, HEARING_MARK) == 0) texts.push_back(line.substr(2));
    }
    if (texts.empty()) std::fprintf(stderr, "%s: no hearing marks\n", path.c_str());
    return texts;
}

}  // namespace

int main(int argc, char** argv) {
    if (open_esperanto_voice() != VoiceMissing::nothing) {
        std::printf("SKIP: no %s with its eo voice (apt install libespeak-ng1)\n", VOICE_LIBRARY);
        return SKIP;
    }
    int checked = 0, faults = 0;
    for (int i = 1; i < argc; ++i) {
        std::vector<std::string> texts = spoken_texts(argv[i]);
        if (texts.empty()) ++faults;
        for (const std::string& text : texts) {
            std::string reading = voice_reading(letters_of_shown_text(text));
            std::string phonemes = phonemes_of(reading);
            // The spelling to check against comes from the course tool's own
            // conversion of the stored text, not from the one under test.
            std::vector<std::string> words = split_words(voice_reading(source_text(text)), "");
            std::vector<std::string> sounds = split_words(phonemes, "");
            ++checked;
            std::string fault = words.size() == sounds.size() ? "" : "words and phoneme groups differ in number";
            for (size_t w = 0; fault.empty() && w < words.size(); ++w) fault = fault_of(words[w], sounds[w]);
            if (fault.empty()) continue;
            ++faults;
            std::printf("%s: \"%s\" -> [%s]: %s\n", argv[i], reading.c_str(), phonemes.c_str(), fault.c_str());
        }
    }
    std::printf("%d texts, %d faults\n", checked, faults);
    return faults == 0 && checked > 0 ? 0 : 1;
}
