// The result screen after a quiz run: the percentage of right answers, the
// number of questions answered and the grade word.

#include "codepage.h"
#include "console.h"
#include "quiz.h"
#include "whole_number.h"

// A const at this level is private to its file unless declared extern first, as quiz.h does;
// without that include, the progress report could not link to it.
const Grade GRADE = {"", "TRE BONA", "BONA", "REGULA", "MALBONA"};

namespace {

// The figures go to fixed places: after two line breaks the first row here is screen row 3, so the
// percentage stands on row 9, the grade on 10 and the extra line on 11.
const ScreenRow RESULT_ROWS[] = {
    {RowKind::shade},
    {RowKind::shade},
    {RowKind::top},
    {RowKind::box},
    {RowKind::box, "    Resultado Final"},
    {RowKind::box},
    {RowKind::box, "          Você acertou     % em      questões"},
    {RowKind::box, "          Seu conceito é..."},
    {RowKind::box},
    {RowKind::bottom},
    {RowKind::shadow},
    {RowKind::shade},
};

}  // namespace

int grade_for(double percentage) {
    if (percentage >= 90.0) return 1;
    if (percentage > 75.0) return 2;
    if (percentage > 50.0) return 3;  // exactly 75 joins REGULA
    return 4;
}

void draw_result_screen() {
    clear_screen();
    new_line();
    new_line();
    write_rows(RESULT_ROWS);
}

int show_final_result(QuizRunEnd end, const std::string& extra_line) {
    clear_screen();
    // A question is counted when shown, so one left unanswered is taken off: leaving at the eighth
    // gives 8 - 1 = 7.
    long answered = nearest_whole(score.asked - 0.001) - (end == QuizRunEnd::left ? 1 : 0);
    // The 0.001 avoids dividing by zero when the first question is left.
    double final_percentage = static_cast<int16_t>(100 * score.correct) / (static_cast<double>(answered) + 0.001);
    int grade = grade_for(final_percentage);
    set_foreground(14);
    draw_result_screen();
    set_foreground(15);
    if (!extra_line.empty()) {
        move_cursor(25, 11);
        write_text(extra_line);
    }
    write_figure(38, 9, nearest_whole(final_percentage));
    write_figure(47, 9, answered);
    move_cursor(43, 10);
    write_text(GRADE[grade]);
    set_foreground(14);
    // This wipes the count of questions, so a run must be kept in the memory before this screen is
    // shown.
    score.asked = 0.001;
    score.percentage = 0;
    last_key = wait_key_in("\r*Ss");
    return last_key;
}
