// Window drawing. Frame style 2 is the only one the course uses: double
// lines, no shadow; any other style is drawn the same way.
#include "windows.h"

#include <algorithm>

#include "console.h"
#include "grid.h"

namespace {

int growth_pause_ms = WINDOW_GROWTH_PAUSE_MS;

constexpr unsigned char TOP_LEFT = 201, TOP_RIGHT = 187, BOTTOM_LEFT = 200, BOTTOM_RIGHT = 188;
constexpr unsigned char ACROSS = 205, DOWN = 186;

void draw_box(const Box& box, int attribute) {
    for (int row = box.top; row <= box.bottom; ++row) {
        for (int column = box.left; column <= box.right; ++column) {
            bool top = row == box.top, bottom = row == box.bottom;
            bool left = column == box.left, right = column == box.right;
            unsigned char ch = ' ';
            if ((top || bottom) && (left || right)) {
                ch = top ? (left ? TOP_LEFT : TOP_RIGHT) : (left ? BOTTOM_LEFT : BOTTOM_RIGHT);
            } else if (top || bottom) {
                ch = ACROSS;
            } else if (left || right) {
                ch = DOWN;
            }
            poke_cell(column, row, ch, attribute);
        }
    }
}

// The small box an exploding window starts from, about its centre.
Box start_box(const Box& target) {
    Box box = target;
    if (target.right - target.left >= 3) {
        box.right = target.left + (target.right - target.left) / 2 + 2;
        box.left = box.right - 3;
    }
    if (target.bottom - target.top >= 3) {
        box.bottom = target.top + (target.bottom - target.top) / 2 + 2;
        box.top = box.bottom - 3;
    }
    return box;
}

bool reached(const Box& box, const Box& target) {
    return box.left == target.left && box.top == target.top && box.right == target.right && box.bottom == target.bottom;
}

}  // namespace

std::vector<Box> window_growth_steps(const Box& target) {
    int step = 2 * (target.bottom - target.top + 1) > target.right - target.left + 1 ? 2 : 1;
    std::vector<Box> steps;
    Box box = start_box(target);
    do {
        steps.push_back(box);
        box.left = std::max(target.left, box.left - step);
        box.right = std::min(target.right, box.right + step);
        box.top = std::max(target.top, box.top - 1);
        box.bottom = std::min(target.bottom, box.bottom + 1);
    } while (!reached(box, target));
    steps.push_back(target);
    return steps;
}

void open_window_exploding(int left, int top, int right, int bottom, int foreground, int background,
                           int /*frame_style*/) {
    int attribute = attribute_of(foreground, background);
    // Without a pause nobody sees the steps: the window as it ends is the
    // same, since every step lies inside it.
    if (growth_pause_ms <= 0) {
        draw_box(Box{left, top, right, bottom}, attribute);
        return;
    }
    std::vector<Box> steps = window_growth_steps(Box{left, top, right, bottom});
    for (size_t i = 0; i < steps.size(); ++i) {
        draw_box(steps[i], attribute);
        if (i + 1 < steps.size()) console_pause(growth_pause_ms);
    }
}

void open_window(int left, int top, int right, int bottom, int foreground, int background, int /*frame_style*/) {
    draw_box(Box{left, top, right, bottom}, attribute_of(foreground, background));
}

void put_text(int column, int row, int foreground, int background, const std::string& text) {
    int attribute = attribute_of(foreground, background);
    size_t length = std::min<size_t>(text.size(), SCREEN_COLUMNS);
    // Past column 80 the text goes on at the start of the next row.
    int offset = (row - 1) * SCREEN_COLUMNS + (column - 1);
    for (size_t i = 0; i < length; ++i, ++offset) {
        if (offset < 0 || offset >= SCREEN_COLUMNS * SCREEN_ROWS) continue;
        poke_cell(offset % SCREEN_COLUMNS + 1, offset / SCREEN_COLUMNS + 1, static_cast<unsigned char>(text[i]),
                  attribute);
    }
}

void set_window_pause(int milliseconds) { growth_pause_ms = milliseconds; }
