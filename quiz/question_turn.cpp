// Quiz runs: up to 100 question turns over entries 1 to 100 of the sample,
// each with the asked word, three offered words of the other language (the
// right one and two distractors), one answer key and the feedback.
#include <string>

#include "codepage.h"
#include "console.h"
#include "hearing.h"
#include "quiz.h"
#include "spoken_text.h"
#include "whole_number.h"

Score score;

namespace {

constexpr BoxWidth WIDE = BoxWidth::question;

const ScreenRow QUESTION_ROWS[] = {
    {RowKind::shade},
    {RowKind::top, "", WIDE},
    {RowKind::box, "", WIDE},
    {RowKind::box, "   Kion signifas ?", WIDE},
    {RowKind::box, "", WIDE},
    {RowKind::box, "               < >", WIDE},
    {RowKind::box, "", WIDE},
    {RowKind::box, "               <1>", WIDE},
    {RowKind::box, "               <2>", WIDE},
    {RowKind::box, "               <3>", WIDE},
    {RowKind::box, "", WIDE},
    {RowKind::bottom, "", WIDE},
    {RowKind::shadow, "", WIDE},
    {RowKind::shade},
    {RowKind::top},
    {RowKind::box},
    {RowKind::box},
    {RowKind::box},
    {RowKind::box},
    {RowKind::box, "        Poentoj:       en      -        %"},
    {RowKind::bottom},
    {RowKind::shadow, "<S>air"},
    {RowKind::shade},
};

void write_quoted(int column, int row, const std::string& prefix, const std::string& word) {
    move_cursor(column, row);
    write_text(to_cp860(prefix) + "\"" + word + "\"");
}

// The word of a pair that a question offers as an answer.
const std::string& offered_text(const WordPair& pair, QuizDirection direction) {
    return direction == QuizDirection::ask_portuguese ? pair.esperanto : pair.portuguese;
}

// An entry other than the asked one, from 1 to 100.
int draw_other_entry(int asked_entry) {
    int entry;
    do {
        entry = random_below(QUESTIONS + 1);
    } while (entry == 0 || entry == asked_entry);
    return entry;
}

// True when an entry from 1 to 100 other than the asked one offers a text
// that is neither of the two given: only then can a redraw find one.
bool other_text_offered(int asked_entry, QuizDirection direction, const std::string& taken,
                        const std::string& also_taken) {
    for (int entry = 1; entry <= QUESTIONS; ++entry) {
        const std::string& text = offered_text(quiz_sample.entries[entry], direction);
        if (entry != asked_entry && text != taken && text != also_taken) return true;
    }
    return false;
}

// A distractor: an entry other than the asked one, drawn again while the
// word it offers is one already on screen (the sample is drawn with
// repetition, so other entries may hold the same pair). A sample too small
// to offer another word keeps the first draw.
int draw_distractor(int asked_entry, QuizDirection direction, const std::string& taken, const std::string& also_taken) {
    bool redraw = other_text_offered(asked_entry, direction, taken, also_taken);
    for (;;) {
        int entry = draw_other_entry(asked_entry);
        const std::string& text = offered_text(quiz_sample.entries[entry], direction);
        if (!redraw || (text != taken && text != also_taken)) return entry;
    }
}

// Writes the three offered words so that the right one stands on row 8 + p
// and the other two follow it downwards, wrapping from row 11 to row 9.
void offer_words(int position, const std::string words[3]) {
    for (int i = 0; i < 3; ++i) {
        int row = 9 + (position - 1 + i) % 3;
        move_cursor(28, row);
        write_text(words[i]);
    }
}

// Waits at the answer place until an answer or a leave key comes.
int read_answer_key() {
    move_cursor(25, 7);
    last_key = wait_key_in("123*Ss");
    return last_key;
}

// With hearing on, says an Esperanto word of the quiz; the next key stops it.
void say_word(const std::string& word) {
    if (hearing_on()) speak({voice_reading(letters_of_shown_text(word))});
}

}  // namespace

// The answer is kept in the memory as soon as it is judged, before the
// feedback waits for its key.
TurnEnd ask_question(const WordPair& entry, int i, QuizDirection direction) {
    draw_question_screen();
    show_score_line();
    const std::string& asked_word = direction == QuizDirection::ask_portuguese ? entry.portuguese : entry.esperanto;
    const std::string& right_word = offered_text(entry, direction);
    int first = draw_distractor(i, direction, right_word, right_word);
    const std::string& first_word = offered_text(quiz_sample.entries[first], direction);
    int second = draw_distractor(i, direction, right_word, first_word);
    set_foreground(15);
    write_quoted(28, 7, "", asked_word);
    int position;
    do {
        position = random_below(4);
    } while (position == 0);
    const std::string words[3] = {right_word, first_word, offered_text(quiz_sample.entries[second], direction)};
    offer_words(position, words);
    if (direction == QuizDirection::ask_esperanto) say_word(asked_word);
    int key = read_answer_key();
    stop_speaking();
    if (key == '*' || key == 'S' || key == 's') return TurnEnd::left;
    bool right = key_number(key) == position;
    remember_answer(entry, direction, right);
    if (right) {
        ++score.correct;
        move_cursor(20, 18);
        write_text(" !!! Korekte !!!  ");
    } else {
        move_cursor(20, 18);
        write_text(" !!! Erare !!!");
        write_quoted(20, 19, " >>>> Respondo: ", right_word);
    }
    if (direction == QuizDirection::ask_portuguese) say_word(right_word);
    move_cursor(25, 7);
    last_key = wait_key();
    stop_speaking();
    set_foreground(14);
    return right ? TurnEnd::right : TurnEnd::wrong;
}

void draw_question_screen() {
    clear_screen();
    new_line();
    write_rows(QUESTION_ROWS);
}

void show_score_line() {
    set_foreground(15);
    score.percentage = static_cast<double>(static_cast<int16_t>(100 * score.correct)) / score.asked;
    write_figure(32, 21, score.correct);
    write_figure(41, 21, nearest_whole(score.asked));
    write_figure(51, 21, nearest_whole(score.percentage));
    set_foreground(14);
    score.asked += 1.0;
}

QuizRunEnd run_quiz(QuizDirection direction) {
    score.correct = 0;
    score.asked = 0.001;
    for (int i = 1; i <= QUESTIONS; ++i) {
        if (ask_question(quiz_sample.entries[i], i, direction) == TurnEnd::left) return QuizRunEnd::left;
    }
    return QuizRunEnd::completed;
}
