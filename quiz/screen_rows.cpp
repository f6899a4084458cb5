// The five kinds of row the quiz's screens are built from: the shaded
// ground, a box's top, its text rows and its bottom, and its shadow.
#include <cstdio>
#include <string>

#include "codepage.h"
#include "course_format.h"
#include "console.h"
#include "quiz.h"

namespace {

constexpr char LIGHT = static_cast<char>(176);  // ░
constexpr char DARK = static_cast<char>(178);   // ▓
constexpr char DOWN = static_cast<char>(179);   // │
constexpr char TOP_RIGHT = static_cast<char>(191);
constexpr char BOTTOM_LEFT = static_cast<char>(192);
constexpr char ACROSS = static_cast<char>(196);
constexpr char BOTTOM_RIGHT = static_cast<char>(217);
constexpr char TOP_LEFT = static_cast<char>(218);

std::string run(int count, char ch) { return std::string(static_cast<size_t>(count), ch); }

// Where a box stands: the dark cells left of its frame, the columns inside.
struct BoxPlace {
    int left;
    int inside;
};

BoxPlace place_of(BoxWidth width) { return width == BoxWidth::menu ? BoxPlace{9, 50} : BoxPlace{3, 61}; }

constexpr int GROUND = 70;  // the row's shaded ground, after four blanks

// A box row's text: as written, or with its bank's pair count, or the
// review's line while the memory is on.
std::string box_text(const ScreenRow& row) {
    if (row.review) return quiz_memory_on() ? review_menu_text() : "";
    if (row.bank >= 0) return row.text + std::to_string(WORD_BANKS[row.bank].pairs);
    return row.text;
}

}  // namespace

std::string row_text(const ScreenRow& row) {
    BoxPlace box = place_of(row.width);
    std::string start = run(4, ' ') + run(box.left, DARK);
    int after_frame = GROUND - box.left - box.inside - 2;  // the ground right of the frame
    switch (row.kind) {
        case RowKind::shade: return run(4, ' ') + run(GROUND, DARK);
        case RowKind::top: return start + TOP_LEFT + run(box.inside, ACROSS) + TOP_RIGHT + run(after_frame, DARK);
        case RowKind::box: {
            std::string text = to_cp860(box_text(row));
            text.resize(static_cast<size_t>(box.inside), ' ');
            return start + DOWN + text + DOWN + run(2, LIGHT) + run(after_frame - 2, DARK);
        }
        case RowKind::bottom:
            return start + BOTTOM_LEFT + run(box.inside, ACROSS) + BOTTOM_RIGHT + run(2, LIGHT) + run(after_frame - 2, DARK);
        case RowKind::shadow: {
            std::string shadow =
                run(4, ' ') + run(box.left + 2, DARK) + run(box.inside + 2, LIGHT) + run(after_frame - 2, DARK);
            std::string label = to_cp860(row.text);
            return shadow.replace(6, label.size(), label);
        }
    }
    return "";
}

void write_rows(const ScreenRow* rows, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        write_text(row_text(rows[i]));
        new_line();
    }
}

void write_figure(int column, int row, long value) {
    char text[16];
    std::snprintf(text, sizeof text, "%3ld", value);
    move_cursor(column, row);
    write_text(text);
}
