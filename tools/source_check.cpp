// Source checks. Page numbers are read exactly as the viewer reads them,
// and widths are counted as a terminal without UTF-8 shows a line, the
// widest way any terminal shows it.
#include "source_check.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "lesson_file.h"
#include "lesson_viewer.h"
#include "memory_budget.h"
#include "spoken_text.h"

namespace {

std::string base_name(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool is_control(const std::string& line) { return !line.empty() && line[0] == '*'; }

std::string code_of(const std::string& line) { return line.substr(0, 2); }

// Folded for comparison: lower case, single blanks, no blanks at the ends.
std::string folded(const std::string& text) {
    std::string out;
    for (char ch : text) {
        if (ch == ' ') {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

struct PageWalk {
    int page = 0;  // 0 before the first marker
    int lines_on_page = 0;
    bool first_line = false;  // the next text line carries the page label
    size_t label_width = 0;
    bool any_marker = false;
};

void check_page_marker(const std::string& line, int number, PageWalk& walk, const std::string& file,
                       std::vector<Fault>& faults) {
    std::string field = line.substr(2, 4);
    int page = page_field_number(field);
    if (page < 1 || page > 10) {
        faults.push_back(
            {file, number, 0,
             "page marker \"" + line + "\" reads as page " + std::to_string(page) + ": pages are *001 to *010"});
    } else if (page <= walk.page) {
        faults.push_back(
            {file, number, 0,
             "page " + std::to_string(page) + " after page " + std::to_string(walk.page) + ": pages must rise"});
    }
    walk.page = std::max(walk.page, page);
    walk.lines_on_page = 0;
    walk.first_line = true;
    walk.label_width = field.size() + 4;  // "<", the field, ">  "
    walk.any_marker = true;
}

void check_text_line(const std::string& line, int number, PageWalk& walk, const std::string& file,
                     std::vector<Fault>& faults) {
    if (!walk.any_marker) {
        faults.push_back({file, number, 0, "text before the first page marker is never shown"});
        return;
    }
    if (++walk.lines_on_page == PAGE_LINES + 1) {
        faults.push_back({file, number, 0, "page " + std::to_string(walk.page) + " has more than " +
                                                     std::to_string(PAGE_LINES) + " lines"});
    }
    size_t width = plain_width(line) + (walk.first_line ? walk.label_width : 0);
    if (width > TEXT_WINDOW_WIDTH) {
        faults.push_back({file, number, 0,
                          std::to_string(width) + " columns wide" + (walk.first_line ? " with the page label" : "") +
                              " without UTF-8 (an Esperanto letter takes two); the text window has " +
                              std::to_string(TEXT_WINDOW_WIDTH)});
    }
    walk.first_line = false;
}

// A hearing mark: Esperanto that the voice reads when its lesson page is
// shown. Exercise files have none: their own Esperanto lines are spoken.
void check_hearing_mark(const std::string& line, int number, const PageWalk& walk, const std::string& file,
                        std::vector<Fault>& faults) {
    std::string text = source_text(line.substr(2));
    if (is_exercise_file(file)) {
        faults.push_back({file, number, 0,
                          "a hearing mark in an exercise file: there the Esperanto lines themselves are spoken "
                          "(coursetool spoken lists them)"});
    } else if (!walk.any_marker) {
        faults.push_back({file, number, 0, "a hearing mark before the first page marker is never spoken"});
    } else if (!reads_as_esperanto(voice_reading(text))) {
        faults.push_back({file, number, 0,
                          "the hearing mark \"" + text +
                              "\" is not Esperanto: it is empty, or has a Portuguese letter (á ç ã ...), "
                              "q, w, x, y, \"lh\", \"nh\" or a Portuguese word (o, a, e, um, em, com ...)"});
    } else if (line.size() > static_cast<size_t>(LINE_CAPACITY)) {
        faults.push_back({file, number, 0,
                          std::to_string(line.size()) + " bytes stored; the viewer keeps " +
                              std::to_string(LINE_CAPACITY) + " of a line"});
    }
}

// An exercise title must end before the pause prompt at column 51 of the
// title row; any title before the box's right frame.
void check_title(const std::string& title, int number, const std::string& file, std::vector<Fault>& faults) {
    size_t width = plain_width(title);
    if (is_exercise_file(file) && width > EXERCISE_TITLE_WIDTH) {
        faults.push_back({file, number, 0,
                          "the title is " + std::to_string(width) +
                              " columns wide without UTF-8; in an exercise file it may take " +
                              std::to_string(EXERCISE_TITLE_WIDTH) + ", since the pause prompt covers it from column 51"});
    } else if (width > TITLE_WIDTH) {
        faults.push_back({file, number, 0,
                          "the title is " + std::to_string(width) + " columns wide without UTF-8 (at most " +
                              std::to_string(TITLE_WIDTH) + ")"});
    }
}

// The meanings of a folded Portuguese text: its pieces between commas and
// semicolons, once the notes in parentheses are taken out.
std::vector<std::string> meanings_of(const std::string& text) {
    std::vector<std::string> meanings;
    std::string piece;
    int depth = 0;
    for (size_t at = 0; at <= text.size(); ++at) {
        char ch = at < text.size() ? text[at] : ',';
        if (ch == '(') {
            ++depth;
        } else if (ch == ')') {
            depth = std::max(depth - 1, 0);
        } else if (depth == 0 && (ch == ',' || ch == ';')) {
            std::string meaning = folded(piece);
            if (!meaning.empty() && std::find(meanings.begin(), meanings.end(), meaning) == meanings.end())
                meanings.push_back(meaning);
            piece.clear();
        } else if (depth == 0) {
            piece += ch;
        }
    }
    return meanings;
}

bool has_note(const std::string& text) { return text.find('(') != std::string::npos; }

// A pair that lists a meaning which another pair, without a note, claims:
// shown that meaning, the learner could pick either word.
void check_overlapping_meanings(const std::vector<StoredPair>& pairs, const std::string& file,
                                std::vector<Fault>& faults) {
    std::map<std::string, std::vector<size_t>> listed;  // meaning -> pairs listing it
    for (size_t i = 1; i < pairs.size(); ++i) {
        for (const std::string& meaning : meanings_of(pairs[i].portuguese)) listed[meaning].push_back(i);
    }
    for (const auto& [meaning, places] : listed) {
        auto claimant = std::find_if(places.begin(), places.end(),
                                     [&](size_t i) { return !has_note(pairs[i].portuguese); });
        if (claimant == places.end()) continue;
        const StoredPair& owner = pairs[*claimant];
        for (size_t i : places) {
            const StoredPair& other = pairs[i];
            if (i == *claimant || folded(other.portuguese) == folded(owner.portuguese)) continue;
            size_t first = std::min(i, *claimant), second = std::max(i, *claimant);
            faults.push_back({file, static_cast<int>(second + 1), 0,
                              "\"" + source_text(pairs[second].esperanto) + "\" = \"" +
                                  source_text(pairs[second].portuguese) + "\" and \"" +
                                  source_text(pairs[first].esperanto) + "\" = \"" +
                                  source_text(pairs[first].portuguese) + "\" (line " + std::to_string(first + 1) +
                                  ") share the meaning \"" + source_text(meaning) + "\", and \"" +
                                  source_text(owner.esperanto) +
                                  "\" has no note: the quiz would have two right answers; "
                                  "give each a note that tells it apart"});
        }
    }
}

// Portuguese articles and prepositions that a meaning may carry at its
// edge: "o que", "antes de", "de novo" (code page 860: "\x85" is "à").
bool is_small_portuguese_word(const std::string& word) {
    static const char* const words[] = {"o",  "a",  "os", "as", "um",  "uma", "de",   "do",   "da",
                                        "dos", "das", "em", "no", "na", "por", "pelo", "pela", "ao", "\x85"};
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

// A meaning without the article or preposition at one of its edges, or ""
// when it has none there: "o que" gives "que", "antes de" gives "antes".
std::string meaning_without_edge_word(const std::string& meaning) {
    size_t first = meaning.find(' '), last = meaning.rfind(' ');
    if (first == std::string::npos) return "";
    if (is_small_portuguese_word(meaning.substr(0, first))) return meaning.substr(first + 1);
    if (is_small_portuguese_word(meaning.substr(last + 1))) return meaning.substr(0, last);
    return "";
}

// A pair without a note whose meaning is another pair's meaning less an
// article or a preposition: "que" beside "o que", "antes" beside "antes
// de". A Brazilian reads the two alike, so the shorter one needs a note.
void check_contained_meanings(const std::vector<StoredPair>& pairs, const std::string& file,
                              std::vector<Fault>& faults) {
    std::map<std::string, std::vector<std::pair<size_t, std::string>>> shortened;  // shorter -> pairs, meaning
    for (size_t i = 1; i < pairs.size(); ++i) {
        for (const std::string& meaning : meanings_of(pairs[i].portuguese)) {
            std::string shorter = meaning_without_edge_word(meaning);
            if (!shorter.empty()) shortened[shorter].push_back({i, meaning});
        }
    }
    for (size_t i = 1; i < pairs.size(); ++i) {
        if (has_note(pairs[i].portuguese)) continue;
        for (const std::string& meaning : meanings_of(pairs[i].portuguese)) {
            auto found = shortened.find(meaning);
            if (found == shortened.end()) continue;
            for (const auto& [other, longer] : found->second) {
                if (other == i) continue;
                faults.push_back({file, static_cast<int>(i + 1), 0,
                                  "\"" + source_text(pairs[i].esperanto) + "\" = \"" +
                                      source_text(pairs[i].portuguese) + "\" reads like \"" +
                                      source_text(pairs[other].esperanto) + "\" = \"" +
                                      source_text(pairs[other].portuguese) + "\" (line " + std::to_string(other + 1) +
                                      "): \"" + source_text(meaning) + "\" is \"" + source_text(longer) +
                                      "\" less a small word; give \"" + source_text(pairs[i].esperanto) +
                                      "\" a note that tells it apart"});
            }
        }
    }
}

}  // namespace

bool is_exercise_file(const std::string& data_file_name) {
    return strncasecmp(base_name(data_file_name).c_str(), "esp_E", 5) == 0;
}

int promised_pairs(const std::string& data_file_name) {
    std::string name = base_name(data_file_name);
    for (const WordBank& bank : WORD_BANKS) {
        std::string stem = bank.file_name;
        stem.erase(stem.find('.'));
        if (strncasecmp(name.c_str(), stem.c_str(), stem.size()) == 0) return bank.pairs;
    }
    return -1;
}

void check_lesson_lines(const std::vector<std::string>& stored_lines, const std::string& file,
                        std::vector<Fault>& faults) {
    PageWalk walk;
    bool has_title = false, has_exercise_mark = false;
    for (size_t i = 0; i < stored_lines.size(); ++i) {
        const std::string& line = stored_lines[i];
        int number = static_cast<int>(i + 1);
        if (!is_control(line)) {
            check_text_line(line, number, walk, file, faults);
            continue;
        }
        std::string code = code_of(line);
        if (code == "*T") {
            has_title = true;
            check_title(line.substr(2), number, file, faults);
        } else if (code == "*E") {
            has_exercise_mark = true;
        } else if (code == "*0") {
            check_page_marker(line, number, walk, file, faults);
        } else if (code == HEARING_MARK) {
            check_hearing_mark(line, number, walk, file, faults);
        } else if (code != "*L" && code != "*D" && code != "*P" && code != "*F") {
            faults.push_back({file, number, 0,
                              "\"" + line +
                                  "\" is a control line the viewer does not know; "
                                  "a text line may not begin with \"*\""});
        }
    }
    if (!has_title) faults.push_back({file, 0, 0, "no \"*T\" title line"});
    if (!walk.any_marker) faults.push_back({file, 0, 0, "no page marker: nothing would be shown"});
    if (is_exercise_file(file) && !has_exercise_mark) faults.push_back({file, 0, 0, "an exercise file needs \"*E\""});
    if (!is_exercise_file(file) && has_exercise_mark)
        faults.push_back({file, 0, 0, "\"*E\" belongs only in exercise files"});
    if (stored_lines.size() * sizeof(LineNode) > MEMORY_BUDGET) {
        faults.push_back({file, 0, 0,
                          std::to_string(stored_lines.size()) + " lines do not fit the shell's memory (at most " +
                              std::to_string(MEMORY_BUDGET / sizeof(LineNode)) + ")"});
    }
}

void check_bank_pairs(const std::vector<StoredPair>& pairs, const std::string& file, int expected_pairs,
                      std::vector<Fault>& faults) {
    std::map<std::string, int> esperanto_lines, portuguese_lines;
    for (size_t i = 1; i < pairs.size(); ++i) {
        int line = static_cast<int>(i + 1);
        const StoredPair& pair = pairs[i];
        std::string esperanto = folded(pair.esperanto), portuguese = folded(pair.portuguese);
        if (esperanto.empty() || portuguese.empty()) faults.push_back({file, line, 0, "an empty text"});
        auto [eo, eo_new] = esperanto_lines.emplace(esperanto, line);
        auto [pt, pt_new] = portuguese_lines.emplace(portuguese, line);
        if (!eo_new && !pt_new && eo->second == pt->second) {
            faults.push_back({file, line, 0, "the same pair as line " + std::to_string(eo->second)});
        } else if (!eo_new) {
            faults.push_back({file, line, 0,
                              "the Esperanto \"" + source_text(pair.esperanto) + "\" again (line " +
                                  std::to_string(eo->second) + ")"});
        } else if (!pt_new) {
            faults.push_back({file, line, 0,
                              "the meaning \"" + source_text(pair.portuguese) + "\" again (line " +
                                  std::to_string(pt->second) + "): the quiz would have two right answers"});
        }
    }
    check_overlapping_meanings(pairs, file, faults);
    check_contained_meanings(pairs, file, faults);
    int count = pairs.empty() ? 0 : static_cast<int>(pairs.size()) - 1;
    if (pairs.empty()) faults.push_back({file, 0, 0, "no header line"});
    if (expected_pairs >= 0 && count != expected_pairs) {
        faults.push_back(
            {file, 0, 0,
             std::to_string(count) + " pairs, but the bank menu promises " + std::to_string(expected_pairs)});
    }
}
