// The cell grid.
#include "grid.h"

uint8_t attribute_of(int foreground, int background) {
    return static_cast<uint8_t>((foreground & 0x0F) + 16 * (background & 0x0F));
}

bool on_screen(int column, int row) {
    return column >= 1 && column <= SCREEN_COLUMNS && row >= 1 && row <= SCREEN_ROWS;
}

const Cell& cell_at(const Grid& grid, int column, int row) { return grid.cells[row - 1][column - 1]; }

void put_cell(Grid& grid, int column, int row, uint8_t character, uint8_t attribute) {
    if (!on_screen(column, row)) return;
    grid.cells[row - 1][column - 1] = Cell{character, attribute};
}

void fill_grid(Grid& grid, uint8_t attribute) {
    for (auto& row : grid.cells) {
        for (Cell& cell : row) cell = Cell{' ', attribute};
    }
}

void scroll_grid_up(Grid& grid, uint8_t attribute) {
    for (int row = 1; row < SCREEN_ROWS; ++row) {
        for (int column = 0; column < SCREEN_COLUMNS; ++column) grid.cells[row - 1][column] = grid.cells[row][column];
    }
    for (Cell& cell : grid.cells[SCREEN_ROWS - 1]) cell = Cell{' ', attribute};
}
