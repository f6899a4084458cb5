// The five kinds of row the quiz's screens are built from: a box with a
// shadow two columns to the right and one row below, on a shaded ground.
#include <cstdio>

#include "codepage.h"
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

}  // namespace

std::string shade_row() { return run(4, ' ') + run(70, DARK); }

std::string top_row() { return run(4, ' ') + run(9, DARK) + TOP_LEFT + run(50, ACROSS) + TOP_RIGHT + run(9, DARK); }

std::string box_row(const std::string& box_text) {
    std::string text = to_cp860(box_text);
    text.resize(50, ' ');
    return run(4, ' ') + run(9, DARK) + DOWN + text + DOWN + run(2, LIGHT) + run(7, DARK);
}

std::string bottom_row() {
    return run(4, ' ') + run(9, DARK) + BOTTOM_LEFT + run(50, ACROSS) + BOTTOM_RIGHT + run(2, LIGHT) + run(7, DARK);
}

std::string shadow_row() { return run(4, ' ') + run(11, DARK) + run(52, LIGHT) + run(7, DARK); }

void write_row(const std::string& row) {
    write_text(row);
    new_line();
}

void write_figure(int column, int row, long value) {
    char text[16];
    std::snprintf(text, sizeof text, "%3ld", value);
    move_cursor(column, row);
    write_text(text);
}
