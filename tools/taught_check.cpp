// Taught before used. A text line is cut into segments at the marks that
// part Esperanto from Portuguese in the course (" - ", "=", parentheses,
// quotes, ":", ";", "/", wide gaps); a segment is Esperanto when more of
// its words look Esperanto than Portuguese, and a dialogue or a story
// (between *L and *D) is Esperanto throughout. What a page glosses counts
// on the whole page; what it uses must be glossed by then.
#include "taught_check.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>

#include "lesson_source.h"
#include "word_analysis.h"

namespace {

struct Token {
    std::string text;   // stored, as written
    std::string lower;  // stored, lower case
    bool next_to_hyphen = false;
    bool blank_after = false;  // a gap "___" to fill in follows
};

struct Segment {
    std::vector<Token> tokens;
    char closer = 0;  // the mark after it: '-', '=', '(', ')', ':', ';', '/', '"', ' ' (a gap), '.' (a sentence's end), 0 (line end)
    bool in_parentheses = false;  // a note inside "( )"
};

// A byte of a word: a letter, an accented one of code page 860, or the mark after a letter.
bool is_letter_byte(const std::string& line, size_t at) {
    unsigned char ch = static_cast<unsigned char>(line[at]);
    return std::isalpha(ch) || ch >= 0x80 || (ch == '^' && at > 0 && std::isalpha(static_cast<unsigned char>(line[at - 1])));
}

// The segments of a stored line.
std::vector<Segment> segments_of(const std::string& line) {
    std::vector<Segment> segments(1);
    int depth = 0;  // of parentheses
    // Marks with nothing between them part the same two segments: the
    // mark, not the gap, tells how ("nul   - zero").
    // A closing parenthesis gives way only to the marks of a gloss:
    // "Estações (sezonoj): ..." glosses, so does "(minutoj). - minutos".
    auto close = [&](char closer) {
        if (segments.back().tokens.empty()) {
            char& before = segments.size() > 1 ? segments[segments.size() - 2].closer : closer;
            if (segments.size() > 1 && closer != ' ' && (before != ')' || closer == '-' || closer == '='))
                before = closer;
            return;
        }
        segments.back().closer = closer;
        segments.emplace_back();
    };
    for (size_t at = 0; at < line.size();) {
        if (is_letter_byte(line, at)) {
            size_t start = at;
            while (at < line.size() && is_letter_byte(line, at)) ++at;
            Token token;
            token.text = line.substr(start, at - start);
            token.lower = lower_word(token.text);
            token.next_to_hyphen = (start > 0 && line[start - 1] == '-') || (at < line.size() && line[at] == '-');
            token.blank_after = at < line.size() && line[at] == '_';
            if (segments.back().tokens.empty()) segments.back().in_parentheses = depth > 0;
            segments.back().tokens.push_back(token);
            continue;
        }
        char ch = line[at];
        bool spaced_before = at == 0 || line[at - 1] == ' ';
        bool spaced_after = at + 1 == line.size() || line[at + 1] == ' ';
        if (ch == '-' && spaced_before && spaced_after) {
            close('-');
        } else if (ch == '=' || ch == '(' || ch == ')' || ch == ':' || ch == ';' || ch == '/' || ch == '"' ||
                   ch == '[' || ch == ']') {
            close(ch);
            if (ch == '(') ++depth;
            if (ch == ')' && depth > 0) --depth;
        } else if (ch == ' ' && at + 1 < line.size() && line[at + 1] == ' ' && at > 0 && line[at - 1] != ' ') {
            close(' ');
        } else if (ch == '.' && spaced_after && at + 1 < line.size() && at > 0 && line[at - 1] != '.') {
            close('.');  // a sentence ends: the next may be in the other language
        }
        ++at;
    }
    segments.back().closer = 0;
    return segments;
}

// Portuguese words that Esperanto does not have, and which carry no mark
// of their own.
const std::set<std::string> PORTUGUESE_WORDS = {
    "o",     "a",     "os",   "as",    "um",    "uma",  "uns",   "umas",  "e",     "em",    "no",     "na",
    "nos",   "nas",   "que",  "com",   "para",  "pelo", "pela",  "pelos", "pelas", "eu",    "ele",    "ela",
    "eles",  "elas",  "meu",  "minha", "meus",  "minhas", "seu", "sua",   "seus",  "suas",  "nosso",  "nossa",
    "mas",   "ou",    "como", "quando", "onde", "muito", "muita", "mais", "ao",    "aos",   "isso",   "isto",
    "este",  "esta",  "esse", "essa",  "aquele", "aquela", "ser", "estar", "tem",  "ter",   "vai",    "vem",
    "me",    "te",    "lhe",  "nem",   "foi",   "era",  "dos",   "das",   "sobre", "depois", "antes", "ainda",
    "outro", "outra", "cada", "mesmo", "mesma", "todo", "toda",  "sempre", "nunca", "aqui", "ali",   "bem",
    "assim", "ver",   "vez",  "vezes", "palavra", "palavras", "frase", "frases", "texto", "pergunta",
    "resposta", "exemplo", "leia", "responda", "traduza", "use", "veja", "diz", "dizer", "quer", "pode",
    "casa",  "dia"};

// Neither language's alone: these count for neither side.
const std::set<std::string> SHARED_WORDS = {"de", "se", "por", "da", "do", "vi", "li", "tempo"};

// The letters of a stored word (an Esperanto letter is one).
size_t letters_of(const std::string& lower) {
    return lower.size() - static_cast<size_t>(std::count(lower.begin(), lower.end(), '^'));
}

// True for a word that only Portuguese writes so: a listed word, an accent, q w x y, ch lh nh qu ss rr, or an end Esperanto words never have.
bool portuguese_looking(const std::string& lower) {
    if (PORTUGUESE_WORDS.count(lower) && !SHARED_WORDS.count(lower)) return true;
    for (unsigned char ch : lower) {
        if (ch >= 0x80 || ch == 'q' || ch == 'w' || ch == 'x' || ch == 'y') return true;
    }
    for (const char* pair : {"ch", "lh", "nh", "qu", "ss", "rr"}) {
        if (lower.find(pair) != std::string::npos) return true;
    }
    // Esperanto's c is "ts": almost never before a, o, u, l or r at a word's start.
    if (lower.size() > 1 && lower[0] == 'c' && std::string("aoulr").find(lower[1]) != std::string::npos) return true;
    if (is_small_word(lower) || lower.size() < 2) return false;
    // Esperanto words end in a vowel, -j, -n, -s of a verb, -ŭ, or are small words.
    char last = lower.back(), before = lower[lower.size() - 2];
    if (last == 'u' && before == 'e') return true;  // desapareceu
    if (std::string("aeiou").find(last) != std::string::npos) return false;
    if (last == 'j' || last == '^') return false;
    if (last == 'n') return std::string("aeiouj").find(before) == std::string::npos;
    if (last == 's') return std::string("aiou").find(before) == std::string::npos;
    return true;
}

bool splits(const std::string& lower, const KnownPieces& pieces) { return !split_word(lower, pieces).empty(); }

// What tells an Esperanto word from a Portuguese one: every piece the
// course glosses anywhere with the banks' words, the known words, and the
// Portuguese words of the banks' meanings.
struct Evidence {
    KnownPieces everything;
    std::set<std::string> known_words;
    std::set<std::string> portuguese;
};

enum class Side { neither, esperanto, portuguese };

// A known word as written, or with the object ending: Marta, Martan.
bool is_known_word(const std::string& lower, const Evidence& evidence) {
    if (evidence.known_words.count(lower)) return true;
    return lower.size() > 2 && lower.back() == 'n' && evidence.known_words.count(lower.substr(0, lower.size() - 1));
}

// True for a word of the Portuguese list.
bool in_portuguese_list(const std::string& lower, const Evidence& evidence) {
    if (evidence.portuguese.count(lower)) return true;
    // The plural and the feminine of a listed word: bonitos, bonita.
    std::string base = lower;
    if (base.size() > 3 && base.back() == 's') base.pop_back();
    if (evidence.portuguese.count(base)) return true;
    if (base.size() > 3 && base.back() == 'a') base.back() = 'o';
    return evidence.portuguese.count(base) > 0;
}

// The side a word takes, or neither: a word both languages have ("nova",
// "tempo") and a word neither knows count for no side.
Side side_of(const Token& token, const Evidence& evidence, bool& unknown) {
    unknown = false;
    if (token.next_to_hyphen || SHARED_WORDS.count(token.lower)) return Side::neither;
    // "a", "e", "o", "é", "à" are Portuguese words; Esperanto has none of one letter.
    if (letters_of(token.lower) < 2) return PORTUGUESE_WORDS.count(token.lower) || static_cast<unsigned char>(token.lower[0]) >= 0x80 ? Side::portuguese : Side::neither;
    // A stem before a gap ("romp___") has no ending yet.
    if (!token.blank_after && portuguese_looking(token.lower)) return Side::portuguese;
    if (token.lower.find('^') != std::string::npos) return Side::esperanto;
    bool esperanto = is_known_word(token.lower, evidence) || splits(token.lower, evidence.everything);
    bool portuguese = in_portuguese_list(token.lower, evidence);
    if (esperanto != portuguese) return esperanto ? Side::esperanto : Side::portuguese;
    unknown = !esperanto;
    return Side::neither;
}

// A segment is Esperanto when its Esperanto words outnumber its Portuguese
// ones and make more than half of those that no list knows.
Side side_of(const Segment& segment, const Evidence& evidence) {
    int esperanto = 0, portuguese = 0, unknown = 0;
    for (const Token& token : segment.tokens) {
        bool not_known = false;
        Side side = side_of(token, evidence, not_known);
        esperanto += side == Side::esperanto;
        portuguese += side == Side::portuguese;
        unknown += not_known;
    }
    if (esperanto > portuguese && 2 * esperanto > unknown) return Side::esperanto;
    return portuguese > 0 ? Side::portuguese : Side::neither;
}

// A place where a piece is glossed.
struct GlossPlace {
    std::string file;
    int line = 0;
};

// What a page teaches, with the place of each piece.
struct PageGlosses {
    KnownPieces pieces;
    std::map<std::string, GlossPlace> places;  // shown piece -> first place
};

// Adds the pieces of one set to another.
void add_pieces(KnownPieces& into, const KnownPieces& from) {
    into.roots.insert(from.roots.begin(), from.roots.end());
    into.compounding_roots.insert(from.compounding_roots.begin(), from.compounding_roots.end());
    into.small_words.insert(from.small_words.begin(), from.small_words.end());
    into.affixes.insert(from.affixes.begin(), from.affixes.end());
}

// Adds what one page teaches to another's, keeping the first places.
void add_glosses(PageGlosses& into, const PageGlosses& from) {
    add_pieces(into.pieces, from.pieces);
    for (const auto& [piece, place] : from.places) into.places.emplace(piece, place);
}

// Learns the words of a segment that a gloss names.
void learn_segment(const Segment& segment, const GlossPlace& place, PageGlosses& glosses) {
    for (const Token& token : segment.tokens) {
        if (token.next_to_hyphen || portuguese_looking(token.lower) || letters_of(token.lower) < 2) continue;
        KnownPieces learned;
        learn_word(token.lower, learned);
        for (const std::string& root : learned.roots) glosses.places.emplace(root + "-", place);
        for (const std::string& word : learned.small_words) glosses.places.emplace(word, place);
        add_pieces(glosses.pieces, learned);
    }
}

// Affixes a line names as such: "-in-", "-ej-o", "-anta", "mal-".
void learn_affix_mentions(const std::string& line, const GlossPlace& place, PageGlosses& glosses) {
    for (size_t at = 0; at < line.size(); ++at) {
        if (!is_letter_byte(line, at) || (at > 0 && is_letter_byte(line, at - 1))) continue;
        size_t end = at;
        while (end < line.size() && is_letter_byte(line, end)) ++end;
        std::string letters = lower_word(line.substr(at, end - at));
        bool hyphen_before = at > 0 && line[at - 1] == '-' && (at < 2 || !is_letter_byte(line, at - 2));
        bool hyphen_after = end < line.size() && line[end] == '-';
        std::string affix;
        if (hyphen_before && hyphen_after && is_suffix(letters)) {
            affix = letters;
        } else if (hyphen_before && letters.size() > 1 && is_suffix(letters.substr(0, letters.size() - 1)) &&
                   std::string("aeio").find(letters.back()) != std::string::npos) {
            affix = letters.substr(0, letters.size() - 1);
        } else if (!hyphen_before && hyphen_after && is_prefix(letters) &&
                   (end + 1 == line.size() || !is_letter_byte(line, end + 1))) {
            affix = letters;
        }
        if (!affix.empty()) {
            glosses.pieces.affixes.insert(affix);
            glosses.places.emplace(is_prefix(affix) ? affix + "-" : "-" + affix + "-", place);
        }
        at = end;
    }
}

// True for an exercise file's source.
bool is_exercise_text(const std::string& file) {
    std::string name = std::filesystem::path(file).filename().string();
    return strncasecmp(name.c_str(), "esp_E", 5) == 0;
}

// The gloss, if any, of two segments next to each other, `segments[i]`
// and the one after it. A gloss is "x = y" anywhere, and "word (meaning)"
// or "meaning (word)" anywhere but on an exercise's answer lines; in a
// lesson, and on line 2 of an exercise page, also "x - y", "x (y)" of more
// words, and the word before a parenthesis that gives its meaning ("como
// en (em, dentro)"). Of the two sides of "=" and "-" the Esperanto one is
// learnt: the left one unless it is Portuguese.
void learn_pair_gloss(const std::vector<Segment>& segments, size_t i, bool full_glosses, bool word_glosses,
                      const GlossPlace& place, const Evidence& evidence, PageGlosses& glosses) {
    const Segment& first = segments[i];
    const Segment& second = segments[i + 1];
    char closer = first.closer;
    Side left = side_of(first, evidence);
    Side right = side_of(second, evidence);
    if (closer == '=' || (full_glosses && closer == '-')) {
        if (left != Side::portuguese && !(left == Side::neither && right == Side::esperanto)) {
            learn_segment(first, place, glosses);
        } else if (right != Side::portuguese) {
            learn_segment(second, place, glosses);
        }
    } else if (closer == '(' && left == Side::esperanto && right != Side::esperanto &&
               (full_glosses || (word_glosses && first.tokens.size() == 1))) {
        learn_segment(first, place, glosses);
    } else if (closer == '(' && left == Side::portuguese && right == Side::esperanto && second.tokens.size() == 1 &&
               second.closer == ')' && (full_glosses || word_glosses)) {
        learn_segment(second, place, glosses);  // "os meses (monatoj)"
    } else if (closer == '(' && full_glosses && left != Side::esperanto && right == Side::portuguese &&
               second.closer == ')') {
        // The word may stand on the Portuguese list for the sentence it is
        // in ("como o kato"): what it is made of decides.
        Segment last_word;
        const Token& word = first.tokens.back();
        last_word.tokens.push_back(word);
        if (!word.next_to_hyphen && !portuguese_looking(word.lower) && letters_of(word.lower) > 1 &&
            (is_known_word(word.lower, evidence) || splits(word.lower, evidence.everything)))
            learn_segment(last_word, place, glosses);  // "e sub (sob, embaixo de)"
    }
}

// The glosses of one text line: those of each two segments next to each
// other, and in a lesson or on line 2 of an exercise page the affixes it
// names and the words of a table row.
void learn_line_glosses(const std::string& line, bool full_glosses, bool word_glosses, const GlossPlace& place,
                        const Evidence& evidence, PageGlosses& glosses) {
    std::vector<Segment> segments = segments_of(line);
    for (size_t i = 0; i + 1 < segments.size(); ++i)
        learn_pair_gloss(segments, i, full_glosses, word_glosses, place, evidence, glosses);
    if (!full_glosses) return;
    learn_affix_mentions(line, place, glosses);
    // A row of a table (three Esperanto cells or more, parted by gaps)
    // shows its words to be learnt: kie tie ie ĉie nenie.
    int cells = 0;
    for (const Segment& segment : segments) cells += side_of(segment, evidence) == Side::esperanto;
    if (cells < 3) return;
    for (const Segment& segment : segments) {
        if (side_of(segment, evidence) == Side::esperanto) learn_segment(segment, place, glosses);
    }
}

// A lesson's gloss that runs onto the next line: an Esperanto example
// translated on the line below ("    - O gato corre.") or a word whose
// meaning opens the next line ("e sub" / "(sob, embaixo de)").
void learn_continued_gloss(const std::string& line, const std::string& next, const GlossPlace& place,
                           const Evidence& evidence, PageGlosses& glosses) {
    size_t start = next.find_first_not_of(' ');
    if (start == std::string::npos) return;
    char mark = next[start];
    if (mark != '(' && next.compare(start, 2, "- ") != 0) return;
    std::vector<Segment> before = segments_of(line), after = segments_of(next);
    // The line's last words outside a closing mark or a note in
    // parentheses: "ŝi ekstaris. (bruo = barulho)", "\"La infana raso\"".
    auto last = std::find_if(before.rbegin(), before.rend(),
                             [](const Segment& segment) { return !segment.tokens.empty() && !segment.in_parentheses; });
    if (last == before.rend() || after.front().tokens.empty()) return;
    std::vector<Segment> pair = {*last, after.front()};
    pair[0].closer = mark;
    // Only a translation: an example's own list or a note runs on too.
    if (side_of(pair[1], evidence) != Side::portuguese) return;
    if (mark == '-' && side_of(pair[0], evidence) != Side::esperanto) return;
    learn_pair_gloss(pair, 0, true, true, place, evidence, glosses);
}

// True when a line says something in a language, outside its notes in
// parentheses: "Ponha as frutas na sacola. (en + -n = para dentro de)" is
// Portuguese only.
bool says_in(Side language, const std::vector<Segment>& segments, const Evidence& evidence) {
    for (const Segment& segment : segments) {
        if (!segment.in_parentheses && side_of(segment, evidence) == language) return true;
    }
    return false;
}

// The Esperanto segments of a line.
void learn_esperanto_of(const std::string& line, const GlossPlace& place, const Evidence& evidence,
                        PageGlosses& glosses) {
    for (const Segment& segment : segments_of(line)) {
        if (side_of(segment, evidence) == Side::esperanto) learn_segment(segment, place, glosses);
    }
}

// The lines of a text by page: the indexes of its text lines, and whether
// each stands in a dialogue or story.
struct PageLine {
    size_t index;
    int number_on_page;  // 1 for the page's first text line
    bool in_dialogue;
};

// The text lines of each page, in order.
std::vector<std::vector<PageLine>> pages_of(const CourseText& text) {
    std::vector<std::vector<PageLine>> pages;
    bool in_dialogue = false;
    for (size_t i = 0; i < text.stored_lines.size(); ++i) {
        const std::string& line = text.stored_lines[i];
        if (!line.empty() && line[0] == '*') {
            if (line.compare(0, 2, "*0") == 0) pages.emplace_back();
            if (line.compare(0, 2, "*L") == 0) in_dialogue = true;
            if (line.compare(0, 2, "*D") == 0) in_dialogue = false;
            continue;
        }
        if (pages.empty()) continue;
        pages.back().push_back({i, static_cast<int>(pages.back().size()) + 1, in_dialogue});
    }
    return pages;
}

// True for the page that works on the dialogue of the page before it.
bool works_on_dialogue(const CourseText& text, const std::vector<PageLine>& page) {
    return is_exercise_text(text.file) && !page.empty() &&
           text.stored_lines[page[0].index].rfind("O di\xA0logo ", 0) == 0;
}

// What a page teaches: its glosses, on the page itself; and on a page that
// works on a dialogue, its translations (an Esperanto task whose answer is
// Portuguese, or a line "Esperanto - Portuguese"), which the learner reads
// with the dialogue. Elsewhere a translation teaches nothing: the learner
// meets the words in the task before the answer gives them.
struct PageTeaching {
    PageGlosses here;
    PageGlosses translated;
};

// What one page teaches.
PageTeaching page_teaching(const CourseText& text, const std::vector<PageLine>& page, const Evidence& evidence) {
    PageTeaching teaching;
    bool exercise = is_exercise_text(text.file);
    for (const PageLine& line : page) {
        const std::string& stored = text.stored_lines[line.index];
        GlossPlace place = {text.file, static_cast<int>(line.index + 1)};
        bool full = !exercise || line.number_on_page == 2;
        // An answer's "word (meaning)" translates the answer, not a new word.
        bool task_line = line.number_on_page % 2 == 1 && !line.in_dialogue;
        learn_line_glosses(stored, full, !exercise || task_line, place, evidence, teaching.here);
        size_t next = static_cast<size_t>(line.number_on_page);  // the next line's place in `page`
        if (!exercise && next < page.size())
            learn_continued_gloss(stored, text.stored_lines[page[next].index], place, evidence, teaching.here);
        // Line 2 of an exercise page gives the page's new words.
        if (exercise && line.number_on_page == 2) learn_esperanto_of(stored, place, evidence, teaching.here);
        if (!works_on_dialogue(text, page) || line.in_dialogue || line.number_on_page < 3) continue;
        std::vector<Segment> segments = segments_of(stored);
        // A line that translates itself.
        for (size_t i = 0; i + 1 < segments.size(); ++i) {
            if (segments[i].closer == '-' && side_of(segments[i], evidence) == Side::esperanto &&
                side_of(segments[i + 1], evidence) == Side::portuguese)
                learn_segment(segments[i], place, teaching.translated);
        }
        // A task and its answer, one in each language.
        if (line.number_on_page % 2 == 1) continue;
        const PageLine* task = nullptr;
        for (const PageLine& other : page) {
            if (other.number_on_page == line.number_on_page - 1 && !other.in_dialogue) task = &other;
        }
        if (!task) continue;
        const std::string& task_text = text.stored_lines[task->index];
        std::vector<Segment> task_segments = segments_of(task_text);
        bool task_esperanto = says_in(Side::esperanto, task_segments, evidence);
        bool answer_esperanto = says_in(Side::esperanto, segments, evidence);
        if (task_esperanto && !answer_esperanto && says_in(Side::portuguese, segments, evidence)) {
            learn_esperanto_of(task_text, {text.file, static_cast<int>(task->index + 1)}, evidence,
                               teaching.translated);
        } else if (answer_esperanto && !task_esperanto && says_in(Side::portuguese, task_segments, evidence)) {
            learn_esperanto_of(stored, place, evidence, teaching.translated);
        }
    }
    return teaching;
}

// True for a page with a dialogue or a story.
bool has_dialogue(const std::vector<PageLine>& page) {
    return std::any_of(page.begin(), page.end(), [](const PageLine& line) { return line.in_dialogue; });
}

// What each page of a text teaches on itself and from the next page on.
// A dialogue is read with the page that works on it: that page's glosses
// and translations count for the dialogue too.
std::vector<PageTeaching> text_teaching(const CourseText& text, const std::vector<std::vector<PageLine>>& pages,
                                        const Evidence& evidence) {
    std::vector<PageTeaching> teaching;
    for (const std::vector<PageLine>& page : pages) teaching.push_back(page_teaching(text, page, evidence));
    for (size_t p = 0; p + 1 < pages.size(); ++p) {
        if (has_dialogue(pages[p]) && works_on_dialogue(text, pages[p + 1])) {
            add_glosses(teaching[p].here, teaching[p + 1].here);
            add_glosses(teaching[p].here, teaching[p + 1].translated);
        }
    }
    return teaching;
}

// The words of the course's plainly Portuguese segments (two Portuguese
// words or more, and more than half Portuguese) join the Portuguese list,
// so that "objeto direto" counts as Portuguese everywhere. Small words and
// words with an Esperanto letter never do.
void learn_portuguese_of_texts(const std::vector<CourseText>& texts, Evidence& evidence) {
    std::set<std::string> found;
    for (const CourseText& text : texts) {
        for (const std::string& line : text.stored_lines) {
            if (!line.empty() && line[0] == '*') continue;
            for (const Segment& segment : segments_of(line)) {
                int portuguese = 0, all = 0;
                for (const Token& token : segment.tokens) {
                    bool unknown = false;
                    portuguese += side_of(token, evidence, unknown) == Side::portuguese;
                    ++all;
                }
                if (portuguese < 2 || 2 * portuguese <= all) continue;
                for (const Token& token : segment.tokens) {
                    if (token.lower.find('^') == std::string::npos && !is_small_word(token.lower) &&
                        !is_known_word(token.lower, evidence))
                        found.insert(token.lower);
                }
            }
        }
    }
    evidence.portuguese.insert(found.begin(), found.end());
}

// True when a word is known, or each of its pieces is taught.
bool taught(const Token& token, const Evidence& evidence, const KnownPieces& pieces) {
    if (is_known_word(token.lower, evidence)) return true;
    if (splits(token.lower, pieces)) return true;
    // A stem before a gap to fill in: any ending will do.
    if (token.blank_after) {
        for (const char* ending : {"o", "a", "e", "i", "u", "as"}) {
            if (splits(token.lower + ending, pieces)) return true;
        }
        return pieces.small_words.count(token.lower) > 0;
    }
    return false;
}

// True when a piece of a word is among the taught ones.
bool is_known_piece(const WordPiece& piece, const KnownPieces& pieces) {
    switch (piece.kind) {
        case PieceKind::root:
            return pieces.roots.count(piece.text) > 0;
        case PieceKind::small_word:
            return pieces.small_words.count(piece.text) > 0;
        case PieceKind::prefix:
            return pieces.affixes.count(piece.text) > 0 ||
                   (is_preposition_prefix(piece.text) && pieces.small_words.count(piece.text) > 0);
        case PieceKind::suffix:
            return pieces.affixes.count(piece.text) > 0;
        case PieceKind::ending:
            return true;
    }
    return true;
}

// What would make an untaught word pass, in a few words: the pieces the
// course glosses later, with the place of each, or the stem to gloss.
std::string remedy(const Token& token, const KnownPieces& taught_pieces, const Evidence& evidence,
                   const std::map<std::string, GlossPlace>& first_places, bool exercise) {
    std::vector<WordPiece> pieces = split_word(token.lower, evidence.everything);
    if (pieces.empty() && token.blank_after) pieces = split_word(token.lower + "o", evidence.everything);
    std::string missing;
    for (const WordPiece& piece : pieces) {
        if (is_known_piece(piece, taught_pieces)) continue;
        auto place = first_places.find(shown_piece(piece));
        // A preposition before a root is taught as a word of its own.
        if (place == first_places.end() && piece.kind == PieceKind::prefix && is_preposition_prefix(piece.text))
            place = first_places.find(piece.text);
        if (place == first_places.end()) {
            missing.clear();
            break;
        }
        if (!missing.empty()) missing += "; ";
        missing += source_text(shown_piece(piece)) + " is glossed first at " + place->second.file + ":" +
                   std::to_string(place->second.line);
    }
    if (missing.empty()) {
        KnownPieces own;
        learn_word(token.lower, own);
        std::string shown = own.roots.empty() ? *own.small_words.begin() : *own.roots.begin() + "-";
        missing = source_text(shown) + " is glossed nowhere in the course";
    }
    std::string where = exercise ? "on line 2 of this page, or as \"(x = y)\", or in an earlier file"
                                 : "on this page or before (\"x - y\", \"x (y)\" or \"x = y\")";
    return missing + ": gloss it " + where + ", or add the word to " + KNOWN_WORDS_FILE;
}

}  // namespace

std::vector<std::string> course_order() {
    std::vector<std::string> order = {"Esp_Uso", "Esp_I"};
    for (int n = 1; n <= 12; ++n) {
        std::string number = (n < 10 ? "0" : "") + std::to_string(n);
        order.push_back("ESP_L" + number);
        order.push_back("esp_E" + number);
    }
    return order;
}

std::string folder_of(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

bool is_course_text(const std::string& path) {
    std::filesystem::path name(path);
    if (strcasecmp(name.extension().string().c_str(), ".txt") != 0) return false;
    std::string stem = name.stem().string();
    for (const std::string& entry : course_order()) {
        if (strcasecmp(entry.c_str(), stem.c_str()) == 0) return true;
    }
    return false;
}

std::vector<CourseText> course_texts_in(const std::string& folder, CourseWords& words, std::vector<Fault>& faults) {
    std::vector<CourseText> texts;
    std::map<std::string, std::string> by_lower_name;  // the folder's files by their names in lower case
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        by_lower_name.emplace(lower_word(name), entry.path().string());
    }
    auto path_of = [&](const std::string& name) {
        auto found = by_lower_name.find(lower_word(name));
        return found == by_lower_name.end() ? std::string() : found->second;
    };
    std::vector<Fault> ignored;  // a text's own faults are the build's to report
    for (const std::string& stem : course_order()) {
        std::string path = path_of(stem + ".txt");
        if (path.empty()) continue;
        texts.push_back({path, store_lesson_lines(read_source_lines(path, ignored), path, ignored)});
    }
    std::string known = path_of(KNOWN_WORDS_FILE);
    if (!known.empty()) {
        std::vector<std::string> lines = read_source_lines(known, faults);
        for (size_t i = 0; i < lines.size(); ++i) {
            std::string line = lines[i].substr(0, lines[i].find('#'));
            line.erase(0, line.find_first_not_of(' '));
            line.erase(line.find_last_not_of(' ') + 1);
            if (line.empty()) continue;
            if (line.find(' ') != std::string::npos) {
                faults.push_back({known, static_cast<int>(i + 1), 0, "one word a line"});
                continue;
            }
            words.known.push_back(store_text(line, "", faults, known, static_cast<int>(i + 1)));
        }
    }
    for (const char* bank : {"esp_baz.tsv", "esp_por.tsv"}) {
        std::string path = path_of(bank);
        if (path.empty()) continue;
        for (const std::string& line : read_source_lines(path, ignored)) {
            size_t tab = line.find('\t');
            if (tab == std::string::npos) continue;
            words.bank_words.push_back(store_text(line.substr(0, tab), "", ignored, path, 0));
            words.bank_meanings.push_back(store_text(line.substr(tab + 1), "", ignored, path, 0));
        }
    }
    return texts;
}

void check_taught_words(const std::vector<CourseText>& texts, const CourseWords& words,
                        const std::vector<std::string>& checked, std::vector<Fault>& faults) {
    Evidence evidence;
    for (const std::string& word : words.known) evidence.known_words.insert(lower_word(word));
    for (const std::string& word : words.bank_words) {
        for (const Segment& segment : segments_of(word)) {
            for (const Token& token : segment.tokens) learn_word(token.lower, evidence.everything);
        }
    }
    for (const std::string& meaning : words.bank_meanings) {
        for (const Segment& segment : segments_of(meaning)) {
            for (const Token& token : segment.tokens) evidence.portuguese.insert(token.lower);
        }
    }
    add_pieces(evidence.everything, every_small_piece());
    learn_portuguese_of_texts(texts, evidence);

    // Everything the course glosses anywhere: with the banks, what tells
    // Esperanto from Portuguese; and where a missing piece is glossed first.
    std::map<std::string, GlossPlace> first_places;
    for (const CourseText& text : texts) {
        for (const PageTeaching& page : text_teaching(text, pages_of(text), evidence)) {
            for (const PageGlosses* glosses : {&page.here, &page.translated}) {
                add_pieces(evidence.everything, glosses->pieces);
                for (const auto& [piece, place] : glosses->places) first_places.emplace(piece, place);
            }
        }
    }

    // A known word is known with every ending: telefono, telefonas.
    KnownPieces taught_pieces;
    for (const std::string& word : evidence.known_words) learn_word(word, taught_pieces);
    for (const CourseText& text : texts) {
        bool exercise = is_exercise_text(text.file);
        // The two introductions show Esperanto to a reader who knows none
        // yet: what they gloss counts, what they show is not checked.
        std::string stem = std::filesystem::path(text.file).stem().string();
        bool introduction = strcasecmp(stem.c_str(), "Esp_Uso") == 0 || strcasecmp(stem.c_str(), "Esp_I") == 0;
        bool check = !introduction && std::find(checked.begin(), checked.end(), text.file) != checked.end();
        std::set<std::string> reported;  // a word is named once a file, at its first use
        std::vector<std::vector<PageLine>> pages = pages_of(text);
        std::vector<PageTeaching> teaching = text_teaching(text, pages, evidence);
        for (size_t p = 0; p < pages.size(); ++p) {
            KnownPieces here = taught_pieces;
            add_pieces(here, teaching[p].here.pieces);
            for (const PageLine& line : pages[p]) {
                if (!check) break;
                std::vector<Segment> segments = segments_of(text.stored_lines[line.index]);
                for (size_t s = 0; s < segments.size(); ++s) {
                    const Segment& segment = segments[s];
                    // A dialogue line starts with its speaker's name.
                    if (line.in_dialogue && s == 0 && segment.closer == ':' && segment.tokens.size() == 1) continue;
                    // In a dialogue only a segment plainly Portuguese is passed
                    // over: a word like "tipa" is no proof.
                    Side side = side_of(segment, evidence);
                    bool plainly_portuguese =
                        side == Side::portuguese &&
                        std::any_of(segment.tokens.begin(), segment.tokens.end(),
                                    [](const Token& token) { return portuguese_looking(token.lower); });
                    if (line.in_dialogue ? plainly_portuguese : side != Side::esperanto) continue;
                    for (const Token& token : segment.tokens) {
                        if (token.next_to_hyphen || (!token.blank_after && portuguese_looking(token.lower)) ||
                            letters_of(token.lower) < 2)
                            continue;
                        if (taught(token, evidence, here) || !reported.insert(token.lower).second) continue;
                        faults.push_back({text.file, static_cast<int>(line.index + 1), 0,
                                          "\"" + source_text(token.text) + "\" is used before it is taught: " +
                                              remedy(token, here, evidence, first_places, exercise)});
                    }
                }
            }
            add_pieces(taught_pieces, teaching[p].here.pieces);
        }
    }
}
