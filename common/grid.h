// The screen: 80 columns by 25 rows of cells, each a code page 860 byte and
// an attribute byte (foreground + 16 x background), like text-mode video
// memory. The course speaks 1-based column and row; this file converts to
// array indexes and is the only place that does. Writes outside the screen
// are dropped.
#pragma once
#include <cstdint>

constexpr int SCREEN_COLUMNS = 80;
constexpr int SCREEN_ROWS = 25;

struct Cell {
    uint8_t character;
    uint8_t attribute;
};

struct Grid {
    Cell cells[SCREEN_ROWS][SCREEN_COLUMNS];
};

// The attribute byte of a foreground and background colour.
uint8_t attribute_of(int foreground, int background);

// True when column and row lie on the screen.
bool on_screen(int column, int row);

// The cell at a column and row, which must lie on the screen.
const Cell& cell_at(const Grid& grid, int column, int row);

// Puts one character; dropped when the place is off the screen.
void put_cell(Grid& grid, int column, int row, uint8_t character, uint8_t attribute);

// Blanks every cell in one attribute.
void fill_grid(Grid& grid, uint8_t attribute);

// Moves every row up by one and blanks the bottom row in one attribute.
void scroll_grid_up(Grid& grid, uint8_t attribute);
