// Quiz runs: up to 100 question turns over entries 1 to 100 of the sample,
// each with the asked word, three offered words of the other language (the
// right one and two distractors), one answer key and the feedback.
#include <cstdio>
#include <string>

#include "codepage.h"
#include "console.h"
#include "quiz.h"
#include "whole_number.h"

Score score;

namespace {

const char* const QUESTION_ROWS[23] = {
    "    ▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓",
    "    ▓▓▓┌─────────────────────────────────────────────────────────────┐▓▓▓▓",
    "    ▓▓▓│                                                             │░░▓▓",
    "    ▓▓▓│   Kion signifas ?                                           │░░▓▓",
    "    ▓▓▓│                                                             │░░▓▓",
    "    ▓▓▓│               < >                                           │░░▓▓",
    "    ▓▓▓│                                                             │░░▓▓",
    "    ▓▓▓│               <1>                                           │░░▓▓",
    "    ▓▓▓│               <2>                                           │░░▓▓",
    "    ▓▓▓│               <3>                                           │░░▓▓",
    "    ▓▓▓│                                                             │░░▓▓",
    "    ▓▓▓└─────────────────────────────────────────────────────────────┘░░▓▓",
    "    ▓▓▓▓▓░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░▓▓",
    "    ▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓",
    "    ▓▓▓▓▓▓▓▓▓┌──────────────────────────────────────────────────┐▓▓▓▓▓▓▓▓▓",
    "    ▓▓▓▓▓▓▓▓▓│                                                  │░░▓▓▓▓▓▓▓",
    "    ▓▓▓▓▓▓▓▓▓│                                                  │░░▓▓▓▓▓▓▓",
    "    ▓▓▓▓▓▓▓▓▓│                                                  │░░▓▓▓▓▓▓▓",
    "    ▓▓▓▓▓▓▓▓▓│                                                  │░░▓▓▓▓▓▓▓",
    "    ▓▓▓▓▓▓▓▓▓│        Poentoj:       en      -        %         │░░▓▓▓▓▓▓▓",
    "    ▓▓▓▓▓▓▓▓▓└──────────────────────────────────────────────────┘░░▓▓▓▓▓▓▓",
    "    ▓▓<S>air▓▓▓░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░▓▓▓▓▓▓▓",
    "    ▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓",
};

// A value right-aligned in three columns, as the nearest whole number.
void write_figure(int column, int row, double value) {
    char text[16];
    std::snprintf(text, sizeof text, "%3ld", nearest_whole(value));
    move_cursor(column, row);
    write_text(text);
}

void write_quoted(int column, int row, const std::string& prefix, const std::string& word) {
    move_cursor(column, row);
    write_text(to_cp860(prefix) + "\"" + word + "\"");
}

// An entry other than the asked one, from 1 to 100.
int draw_distractor(int asked_entry) {
    int entry;
    do {
        entry = random_below(QUESTIONS + 1);
    } while (entry == 0 || entry == asked_entry);
    return entry;
}

const std::string& offered_text(const WordPair& pair, QuizDirection direction) {
    return direction == QuizDirection::ask_portuguese ? pair.esperanto : pair.portuguese;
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

bool is_answer_key(int key) { return key == '1' || key == '2' || key == '3' || key == '*' || key == 'S' || key == 's'; }

// Waits at the answer place until an answer or a leave key comes.
int read_answer_key() {
    do {
        move_cursor(25, 7);
        last_key = wait_key();
    } while (!is_answer_key(last_key));
    return last_key;
}

// One question turn; false when the learner leaves the run.
bool ask_question(int i, QuizDirection direction) {
    draw_question_screen();
    show_score_line();
    const WordPair& entry = quiz_sample.entries[i];
    const std::string& asked_word = direction == QuizDirection::ask_portuguese ? entry.portuguese : entry.esperanto;
    const std::string& right_word = offered_text(entry, direction);
    int first = draw_distractor(i);
    int second = draw_distractor(i);
    set_foreground(15);
    write_quoted(28, 7, "", asked_word);
    int position;
    do {
        position = random_below(4);
    } while (position == 0);
    const std::string words[3] = {right_word, offered_text(quiz_sample.entries[first], direction),
                                  offered_text(quiz_sample.entries[second], direction)};
    offer_words(position, words);
    int key = read_answer_key();
    if (key == '*' || key == 'S' || key == 's') return false;
    if (key - '0' == position) {
        ++score.correct;
        move_cursor(20, 18);
        write_text(" !!! Korekte !!!  ");
    } else {
        move_cursor(20, 18);
        write_text(" !!! Erare !!!");
        write_quoted(20, 19, " >>>> Respondo: ", right_word);
    }
    move_cursor(25, 7);
    last_key = wait_key();
    set_foreground(14);
    return true;
}

}  // namespace

void draw_question_screen() {
    clear_screen();
    new_line();
    for (const char* row : QUESTION_ROWS) write_row(to_cp860(row));
}

void show_score_line() {
    set_foreground(15);
    score.percentage = static_cast<double>(static_cast<int16_t>(100 * score.correct)) / score.asked;
    write_figure(32, 21, score.correct);
    write_figure(41, 21, score.asked);
    write_figure(51, 21, score.percentage);
    set_foreground(14);
    score.asked += 1.0;
}

QuizRunEnd run_quiz(QuizDirection direction) {
    score.correct = 0;
    score.asked = 0.001;
    for (int i = 1; i <= QUESTIONS; ++i) {
        if (!ask_question(i, direction)) return QuizRunEnd::left;
    }
    return QuizRunEnd::completed;
}
