// The paged lesson viewer: a title box at the top, the text window on the
// left, the page menu on the right. Each display cycle reads one menu key
// and shows one page by walking the whole line list from its first line;
// no index of pages is kept. Exercise files (those with an "*E" line) show
// their pages line by line, each line waiting for a key.
#include "lesson_viewer.h"

#include <cmath>  // isfinite and fabs, built in: no maths library
#include <cstdlib>
#include <vector>

#include "codepage.h"
#include "console.h"
#include "course_format.h"
#include "hearing.h"
#include "lesson_file.h"
#include "memory_budget.h"
#include "shell.h"
#include "spoken_text.h"
#include "whole_number.h"
#include "windows.h"

namespace {

constexpr int NO_KEY = -1;

struct ViewerState {
    LineList lines = nullptr;
    std::string title;
    bool exercise_mode = false;
    int16_t requested_page = FIRST_DISPLAY;
    int menu_key = NO_KEY;
    // The page walk.
    int16_t page_number = 0;
    int16_t row_counter = 0;
    std::string page_label;
    bool pause_free = false;
    // With hearing on: what the page shown so far has for the voice and
    // has not yet spoken (a lesson page's marks; the lines of an exercise
    // page since its last pause).
    std::vector<std::string> to_speak;
};

bool starts_with(const std::string& line, const char* code) { return line.compare(0, 2, code) == 0; }

// The preparation walk: the last "*T" gives the title, any "*E" makes an
// exercise file.
void prepare(ViewerState& viewer) {
    for (LineNode* node = viewer.lines; node; node = node->next) {
        std::string line = line_text(*node);
        if (starts_with(line, "*T")) viewer.title = line.substr(2, 78);
        if (starts_with(line, "*E")) viewer.exercise_mode = true;
    }
}

void draw_title_box(const ViewerState& viewer) {
    open_window(1, 1, 80, 3, 15, 1, 2);
    put_text(4, 2, 14, 1, viewer.title);
}

void draw_page_menu() {
    static const char* const PAGE_KEYS[10] = {"<1>p01", "<2>p02", "<3>p03", "<4>p04", "<5>p05",
                                              "<6>p06", "<7>p07", "<8>p08", "<9>p09", "<0>p10"};
    open_window(73, 5, 80, 24, 15, 1, 2);
    put_text(75, 5, 14, 1, "Menu");
    for (int i = 0; i < 10; ++i) put_text(74, 7 + i, 14, 1, PAGE_KEYS[i]);
    put_text(74, 18, 14, 1, "<*>Sai");
    put_text(74, 20, 14, 1, " ENTER");
    put_text(74, 21, 14, 1, "p/cont");
    put_text(74, 22, 14, 1, "  [ ] ");
    move_cursor(77, 22);
}

// One line of a lesson file, in yellow, after the waiting page label.
void show_lesson_line(ViewerState& viewer, const std::string& line) {
    move_cursor(1, 1);
    int k = ++viewer.row_counter;
    if (k <= PAGE_LINES) put_text(4, 4 + k, 14, 1, viewer.page_label + line);
    viewer.page_label.clear();
}

// With hearing on, an exercise line's Esperanto waits to be spoken with the
// line that pauses (a pause-free stretch is spoken with the line after it).
void hear_exercise_line(ViewerState& viewer, const std::string& line, int k) {
    if (hearing_on()) viewer.to_speak.push_back(exercise_page_line_reading(letters_of_shown_text(line), k));
}

// A lesson page's hearing mark, spoken once its page is shown.
void hear_mark(ViewerState& viewer, const std::string& line) {
    if (!hearing_on() || viewer.exercise_mode || line.compare(0, 2, HEARING_MARK) != 0) return;
    if (viewer.page_number == viewer.requested_page) {
        viewer.to_speak.push_back(voice_reading(letters_of_shown_text(line.substr(2))));
    }
}

// Speaks what the screen shows for the voice; the next key stops it.
void speak_what_is_shown(ViewerState& viewer) {
    if (viewer.to_speak.empty()) return;
    speak(viewer.to_speak);
    viewer.to_speak.clear();
}

// One line of an exercise file: lines 1 and 2 in white with the prompt,
// then odd lines in yellow with the prompt and even lines in white, each
// waiting for a key; a line of one blank, and lines in a pause-free stretch,
// do not wait.
void show_exercise_line(ViewerState& viewer, const std::string& line) {
    move_cursor(1, 1);
    draw_title_box(viewer);  // wipes the prompt of the line before
    int k = ++viewer.row_counter;
    if (k > PAGE_LINES) return;
    if (line == " ") {
        viewer.page_label.clear();
    } else if (viewer.pause_free) {
        put_text(4, 4 + k, 14, 1, viewer.page_label + line);
        viewer.page_label.clear();
        hear_exercise_line(viewer, line, k);
    } else {
        bool odd = k % 2 == 1;
        if (odd || k < 3) put_text(51, 2, 0, 15, " aperte ENTER... ");
        put_text(4, 4 + k, odd && k >= 3 ? 14 : 15, 1, viewer.page_label + line);
        hear_exercise_line(viewer, line, k);
        speak_what_is_shown(viewer);
        wait_key();
        stop_speaking();
        viewer.page_label.clear();
    }
}

// A control line steers the viewer and is never shown: its first
// character is "*".
bool is_control_line(const std::string& line) { return !line.empty() && line[0] == '*'; }

// Control lines steer the walk: page markers, and the pause-free stretch.
void follow_control_line(ViewerState& viewer, const std::string& line) {
    if (starts_with(line, "*L")) viewer.pause_free = true;
    if (starts_with(line, "*D")) viewer.pause_free = false;
    if (starts_with(line, "*0")) {
        std::string field = line.substr(2, 4);
        viewer.page_number = page_field_number(field);
        viewer.page_label = "<" + field + ">  ";
        viewer.row_counter = 0;
    }
}

// Shows the requested page: the lines that follow its page marker. Lines
// before the file's first marker belong to page 0, which is never shown.
void walk_to_page(ViewerState& viewer) {
    open_window(1, 5, 71, 24, 15, 1, 2);
    viewer.pause_free = false;
    viewer.page_number = 0;
    viewer.row_counter = 0;
    viewer.page_label.clear();
    for (LineNode* node = viewer.lines; node; node = node->next) {
        std::string line = line_text(*node);
        follow_control_line(viewer, line);
        hear_mark(viewer, line);
        if (is_control_line(line)) continue;
        if (viewer.page_number > viewer.requested_page) break;
        if (viewer.page_number < viewer.requested_page) continue;
        if (viewer.exercise_mode) {
            show_exercise_line(viewer, line);
        } else {
            show_lesson_line(viewer, line);
        }
    }
    speak_what_is_shown(viewer);
}

// One display cycle; false when the learner leaves.
bool run_display_cycle(ViewerState& viewer) {
    set_background(0);
    draw_title_box(viewer);
    if (!(viewer.exercise_mode && viewer.requested_page == FIRST_DISPLAY)) draw_page_menu();
    bool next_page = false;
    if (viewer.requested_page != FIRST_DISPLAY) {
        viewer.menu_key = wait_key();
        stop_speaking();
        clear_screen();
        if (viewer.menu_key == CHAR_ENTER) {
            viewer.requested_page = static_cast<int16_t>(viewer.requested_page >= 10 ? 1 : viewer.requested_page + 1);
            next_page = true;
        } else if (viewer.menu_key == '*') {
            return false;
        } else {
            viewer.requested_page = static_cast<int16_t>(key_number(viewer.menu_key));
        }
    }
    if (!next_page) {
        if (viewer.requested_page > 9) viewer.requested_page = 1;
        if (viewer.requested_page == 0) viewer.requested_page = 10;
    }
    walk_to_page(viewer);
    return viewer.menu_key != 'S';
}

}  // namespace

int16_t page_field_number(const std::string& field) {
    size_t start = field.find_first_not_of(' ');
    if (start == std::string::npos) return 0;
    std::string number = field.substr(start);
    if (number.find_first_not_of("0123456789+-.eE") != std::string::npos) return 0;
    char* end = nullptr;
    double value = std::strtod(number.c_str(), &end);
    if (end != number.c_str() + number.size() || !std::isfinite(value) || std::fabs(value) > 32767) return 0;
    return static_cast<int16_t>(nearest_whole(value));
}

void LessonViewer(const std::string& file_name) {
    MemoryMark before_loading = remember_memory();
    ViewerState viewer;
    viewer.lines = load_lesson(file_name, shell_adapter);
    prepare(viewer);
    clear_screen();
    while (run_display_cycle(viewer)) {
    }
    release_memory(before_loading);
}
