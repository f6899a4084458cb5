// The analyser: a small search over the ways a word can be cut into
// known pieces, in the order Esperanto puts them.
#include "word_analysis.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

const std::set<std::string> PREFIXES = {"bo", "dis", "ek", "eks", "fi", "ge", "mal", "mis", "pra", "re"};

const std::set<std::string> SUFFIXES = {"ac^", "ad", "aj^", "an", "ar", "ebl", "ec", "eg", "ej", "em", "end",
                                        "er", "estr", "et", "id", "ig", "ig^", "il", "in", "ind", "ism", "ist",
                                        "obl", "on", "op", "uj", "ul", "um", "ant", "int", "ont", "at", "it",
                                        "ot", "c^j", "nj"};

const std::set<std::string> NUMBERS = {"nul", "unu", "du", "tri", "kvar", "kvin", "ses", "sep", "ok", "nau^",
                                       "dek", "cent", "mil"};

// The correlatives: a beginning and an end from the table of nine by five.
const std::array<const char*, 5> CORRELATIVE_STARTS = {"ki", "ti", "i", "c^i", "neni"};
const std::array<const char*, 9> CORRELATIVE_ENDS = {"a", "al", "am", "e", "el", "es", "o", "om", "u"};

// True for a word of the table of correlatives.
bool is_correlative(const std::string& word) {
    for (const char* start : CORRELATIVE_STARTS) {
        for (const char* end : CORRELATIVE_ENDS) {
            if (word == std::string(start) + end) return true;
        }
    }
    return false;
}

const std::set<std::string> OTHER_SMALL_WORDS = {
    // pronouns and the article
    "mi", "vi", "li", "s^i", "g^i", "ni", "ili", "oni", "si", "ci", "la",
    // prepositions
    "al", "anstatau^", "antau^", "apud", "c^e", "c^irkau^", "da", "de", "dum", "ekster", "el", "en", "g^is",
    "inter", "je", "kontrau^", "krom", "kun", "lau^", "malgrau^", "per", "po", "por", "post", "preter", "pri",
    "pro", "sen", "sub", "super", "sur", "tra", "trans",
    // conjunctions
    "kaj", "au^", "sed", "nek", "ol", "se", "ke", "c^ar", "kvankam", "do", "tamen",
    // particles and adverbs without an ending
    "ne", "jes", "nun", "tuj", "jam", "ankau^", "ankorau^", "hodiau^", "morgau^", "hierau^", "baldau^",
    "preskau^", "kvazau^", "apenau^", "almenau^", "nur", "ec^", "ajn", "mem", "plu", "pli", "plej", "tre", "tro",
    "for", "c^i", "jen", "ju", "des", "ambau^", "adiau^", "ja", "j^us", "c^u",
    // interjections
    "ho", "ve", "ha", "nu", "hura",
    // reckoning
    "plus", "minus"};

// Small words that take -n: pronouns, and correlatives of things, kinds,
// people and places (kion, kian, kiun, kien).
bool takes_object_ending(const std::string& word) {
    static const std::set<std::string> pronouns = {"mi", "vi", "li", "s^i", "g^i", "ni", "ili", "oni", "si", "ci"};
    if (pronouns.count(word)) return true;
    return is_correlative(word) && std::string("aoue").find(word.back()) != std::string::npos;
}

// Small words that take -j: correlatives of people and kinds (kiuj, tiaj).
bool takes_plural_ending(const std::string& word) {
    return is_correlative(word) && (word.back() == 'u' || word.back() == 'a');
}

const std::array<const char*, 9> ENDINGS = {"as", "is", "os", "us", "o", "a", "e", "i", "u"};

// True when a text ends with another.
bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Prepositions that also stand before a root as prefixes: eliri, kunveno.
const std::set<std::string> PREPOSITION_PREFIXES = {"al",   "antau^", "c^irkau^", "de",      "ekster", "el",
                                                    "en",   "for",    "inter",    "kontrau^", "kun",   "post",
                                                    "pri",  "sub",    "super",    "sur",     "tra",    "trans"};

// True when the last piece cut is a preposition used as a prefix, which
// a root must follow.
bool after_preposition(const std::vector<WordPiece>& pieces) {
    return !pieces.empty() && pieces.back().kind == PieceKind::prefix && is_preposition_prefix(pieces.back().text);
}

// True for the suffix of a participle.
bool is_participle(const std::string& suffix) {
    static const std::set<std::string> participles = {"ant", "int", "ont", "at", "it", "ot"};
    return participles.count(suffix) > 0;
}

// True when a cut takes the ending: a small word takes the ending of a
// noun, an adjective or an adverb (kune, nuna, unuo), never a verb's; nor
// does a participle, a noun, an adjective or an adverb itself (bonitos,
// amigas are Portuguese).
bool takes_ending(const std::vector<WordPiece>& pieces, const std::string& end) {
    bool verb_ending = end != "o" && end != "a" && end != "e";
    if (!verb_ending) return true;
    if (pieces.size() == 1 && pieces[0].kind == PieceKind::small_word) return false;
    return !(pieces.back().kind == PieceKind::suffix && is_participle(pieces.back().text));
}

// True when the root already cut may open a compound.
bool opens_compounds(const std::vector<WordPiece>& pieces, const KnownPieces& known) {
    for (const WordPiece& piece : pieces) {
        if (piece.kind == PieceKind::root) return known.compounding_roots.count(piece.text) > 0;
    }
    return false;
}

// The cut of a stem: pieces from `at` on, with `roots` root pieces so far,
// that takes the word's ending `end`. Prefixes stand before the first
// root, suffixes after one; a small word is a root of its own and takes
// no second one, except numbers with numbers.
bool split_stem(const std::string& stem, size_t at, int roots, bool numbers_only, const std::string& end,
                const KnownPieces& known, std::vector<WordPiece>& pieces) {
    if (at == stem.size()) return roots > 0 && takes_ending(pieces, end);
    bool root_needed = after_preposition(pieces);
    // Longest pieces first, so that a word is cut as its author meant.
    for (size_t length = stem.size() - at; length >= 1; --length) {
        std::string piece = stem.substr(at, length);
        // A letter is never cut from its mark.
        if (at + length < stem.size() && stem[at + length] == '^') continue;
        auto try_piece = [&](PieceKind kind, int new_roots, bool new_numbers_only) {
            pieces.push_back({piece, kind});
            if (split_stem(stem, at + length, new_roots, new_numbers_only, end, known, pieces)) return true;
            pieces.pop_back();
            return false;
        };
        if (root_needed) {
            // After kun-, el-, sur-: a root (kunveno).
            if (known.roots.count(piece) && try_piece(PieceKind::root, roots + 1, false)) return true;
            continue;
        }
        bool number = NUMBERS.count(piece) > 0;
        if (known.small_words.count(piece) && (roots == 0 || (numbers_only && number)) &&
            try_piece(PieceKind::small_word, number ? roots + 1 : 2, roots == 0 ? number : numbers_only && number))
            return true;
        if (roots < 2 && !(roots > 0 && numbers_only) && known.roots.count(piece) &&
            (roots == 0 || opens_compounds(pieces, known)) && try_piece(PieceKind::root, roots + 1, false))
            return true;
        if (roots == 0 && is_prefix(piece) && known.affixes.count(piece) &&
            try_piece(PieceKind::prefix, roots, false))
            return true;
        // A preposition taught on its own is a prefix too.
        if (roots == 0 && is_preposition_prefix(piece) && known.small_words.count(piece) &&
            try_piece(PieceKind::prefix, roots, false))
            return true;
        // A suffix stands as a root of its own: ejo, ulo, ebla, ilo.
        if (roots == 0 && is_suffix(piece) && known.affixes.count(piece) &&
            try_piece(PieceKind::suffix, 2, false))
            return true;
        // A number takes only the suffixes of numbers: duono, duobla, duope.
        bool number_suffix = piece == "on" || piece == "obl" || piece == "op";
        // Nor does a small word take a participle's: "subite" is one word.
        bool after_small_word = !pieces.empty() && pieces.back().kind == PieceKind::small_word;
        if (roots > 0 && is_suffix(piece) && known.affixes.count(piece) && (!numbers_only || number_suffix) &&
            !(after_small_word && is_participle(piece)) && try_piece(PieceKind::suffix, std::max(roots, 2), false))
            return true;
    }
    return false;
}

// The cut of a word into known numbers alone.
bool split_numbers(const std::string& word, const KnownPieces& known, std::vector<WordPiece>& pieces) {
    pieces.clear();
    for (size_t at = 0; at < word.size();) {
        size_t length = word.size() - at;
        while (length > 0 && !(NUMBERS.count(word.substr(at, length)) && known.small_words.count(word.substr(at, length))))
            --length;
        if (length == 0) return false;
        pieces.push_back({word.substr(at, length), PieceKind::small_word});
        at += length;
    }
    return pieces.size() > 1;
}

}  // namespace

std::string lower_word(const std::string& word) {
    std::string lower = word;
    for (char& ch : lower) {
        if (static_cast<unsigned char>(ch) < 128) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return lower;
}

bool is_small_word(const std::string& word) {
    return OTHER_SMALL_WORDS.count(word) || NUMBERS.count(word) || is_correlative(word);
}

KnownPieces every_small_piece() {
    KnownPieces pieces;
    pieces.small_words = OTHER_SMALL_WORDS;
    pieces.small_words.insert(NUMBERS.begin(), NUMBERS.end());
    for (const char* start : CORRELATIVE_STARTS) {
        for (const char* end : CORRELATIVE_ENDS) pieces.small_words.insert(std::string(start) + end);
    }
    pieces.affixes = PREFIXES;
    pieces.affixes.insert(SUFFIXES.begin(), SUFFIXES.end());
    return pieces;
}

bool is_prefix(const std::string& piece) { return PREFIXES.count(piece) > 0; }

bool is_suffix(const std::string& piece) { return SUFFIXES.count(piece) > 0; }

bool is_preposition_prefix(const std::string& piece) { return PREPOSITION_PREFIXES.count(piece) > 0; }

void learn_word(const std::string& word, KnownPieces& known) {
    if (is_small_word(word)) {
        known.small_words.insert(word);
        return;
    }
    std::string stem = word;
    auto strip = [&](char end, const char* before, bool (*small_takes)(const std::string&)) {
        if (stem.size() < 3 || stem.back() != end) return;
        std::string rest = stem.substr(0, stem.size() - 1);
        if (std::string(before).find(rest.back()) != std::string::npos || small_takes(rest)) stem = rest;
    };
    strip('n', "aeoj", takes_object_ending);
    strip('j', "ao", takes_plural_ending);
    if (is_small_word(stem)) {
        known.small_words.insert(stem);
        return;
    }
    for (const char* ending : ENDINGS) {
        if (ends_with(stem, ending) && stem.size() > std::string(ending).size() + 1) {
            std::string root = stem.substr(0, stem.size() - std::string(ending).size());
            // unua, oka, kune, poste: a small word with an ending teaches the small word.
            if (is_small_word(root)) {
                known.small_words.insert(root);
                return;
            }
            known.roots.insert(root);
            if (std::string(ending) != "a" && std::string(ending) != "e") known.compounding_roots.insert(root);
            return;
        }
    }
    // A word without an ending (an interjection, a name): known as it stands.
    known.small_words.insert(word);
}

std::vector<WordPiece> split_word(const std::string& word, const KnownPieces& known) {
    std::vector<WordPiece> pieces;
    for (const char* tail : {"", "n", "j", "jn"}) {
        if (!ends_with(word, tail) || word.size() <= std::string(tail).size()) continue;
        std::string body = word.substr(0, word.size() - std::string(tail).size());
        bool plural = std::string(tail).find('j') != std::string::npos;
        bool object = std::string(tail).find('n') != std::string::npos;
        auto with_tail = [&](std::vector<WordPiece> found) {
            if (*tail) found.push_back({tail, PieceKind::ending});
            return found;
        };
        if (known.small_words.count(body) && (!plural || takes_plural_ending(body)) &&
            (!object || takes_object_ending(body)))
            return with_tail({{body, PieceKind::small_word}});
        // Numbers written together multiply: dudek, tricent.
        if (!*tail && split_numbers(body, known, pieces)) return pieces;
        for (const char* ending : ENDINGS) {
            std::string end = ending;
            if (!ends_with(body, end) || body.size() <= end.size()) continue;
            if (plural && end != "o" && end != "a") continue;
            if (object && end != "o" && end != "a" && end != "e") continue;
            pieces.clear();
            if (split_stem(body.substr(0, body.size() - end.size()), 0, 0, false, end, known, pieces)) {
                pieces.push_back({end, PieceKind::ending});
                return with_tail(pieces);
            }
        }
    }
    return {};
}

std::string shown_piece(const WordPiece& piece) {
    switch (piece.kind) {
        case PieceKind::prefix:
            return piece.text + "-";
        case PieceKind::root:
            return piece.text + "-";
        case PieceKind::suffix:
            return "-" + piece.text + "-";
        case PieceKind::ending:
            return "-" + piece.text;
        case PieceKind::small_word:
            return piece.text;
    }
    return piece.text;
}
