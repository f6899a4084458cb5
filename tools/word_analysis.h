// Esperanto words split into their pieces (prefixes, a root or two,
// suffixes, the ending) over a set of pieces a learner knows. Words are
// stored text in lower case: an Esperanto letter is its base letter and "^".
#pragma once
#include <set>
#include <string>
#include <vector>

// The pieces known at some point of the course.
struct KnownPieces {
    std::set<std::string> roots;        // "hund", "patrin"
    // Roots glossed as a noun or a verb, which may open a compound
    // (leterkesto, sidloko); an adjective's root before another root makes
    // an idiom (bonvolu, samtempe) that must be glossed as a whole.
    std::set<std::string> compounding_roots;
    std::set<std::string> small_words;  // "kaj", "kiu", "mi", "dek"
    std::set<std::string> affixes;      // "mal", "in", "ej"
};

enum class PieceKind { prefix, root, small_word, suffix, ending };

struct WordPiece {
    std::string text;
    PieceKind kind;
};

// The word in lower case (ASCII letters; other bytes as they are).
std::string lower_word(const std::string& word);

// True for the language's words that take no ending of their own:
// pronouns, correlatives, prepositions, conjunctions, numbers, particles.
bool is_small_word(const std::string& word);

// Every small word and every affix of the language.
KnownPieces every_small_piece();

bool is_prefix(const std::string& piece);
bool is_suffix(const std::string& piece);
// True for a preposition that also stands before a root as a prefix
// (kun-, el-, sur-): it counts there once it is taught as a word.
bool is_preposition_prefix(const std::string& piece);

// What a glossed word teaches: a small word as it stands, any other word
// its stem (the word without -n, -j and its ending). The word is lower case.
void learn_word(const std::string& word, KnownPieces& known);

// One way the word splits over the known pieces, or none: an ending after
// prefixes, one root or two (or one small word, or numbers), and suffixes;
// or a small word alone, with -n or -j where it takes them.
std::vector<WordPiece> split_word(const std::string& word, const KnownPieces& known);

// A piece as an author writes it: "lit-", "-ej-", "mal-", "kaj".
std::string shown_piece(const WordPiece& piece);
