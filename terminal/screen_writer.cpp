// The frame builder of the terminal presenter. Colours are kept as the
// terminal's own numbers; DEFAULT is the terminal's default colour (after
// sgr0 or op, and of erased cells).
#include "screen_writer.h"

#include <cstring>
#include <string>

#include "codepage.h"
#include "plain_glyphs.h"

namespace {

constexpr uint8_t DEFAULT = 16;
constexpr uint8_t UNKNOWN = 17;
constexpr uint8_t DEFAULT_KEPT = 18;  // set_pen: leave this part as the pen has it

// One cell as the terminal holds it.
struct ShownCell {
    uint8_t glyph;  // the first code page byte that shows the same
    uint8_t foreground;
    uint8_t background;
    uint8_t bold;
    bool operator==(const ShownCell&) const = default;
};

// A cleared cell; its glyph is made the canonical blank at the start.
ShownCell CLEARED{' ', DEFAULT, DEFAULT, 0};

// How an attribute byte shows on this terminal.
struct Look {
    uint8_t foreground;
    uint8_t background;
    uint8_t bold;
};

// What the terminal is sent for a code page byte.
struct Glyph {
    char bytes[4];
    uint8_t length;
    bool line_character;  // sent between smacs and rmacs
    bool blank;
    uint8_t same_as;
};

// The colours and modes the terminal draws the next character in.
struct Pen {
    uint8_t foreground = UNKNOWN;
    uint8_t background = UNKNOWN;
    uint8_t bold = UNKNOWN;
    uint8_t lines = UNKNOWN;
};

// A terminal string with its parameters filled in, made the first time.
struct Formatted {
    char text[22];
    uint8_t length;
    bool made;
};

struct Writer {
    TerminalStrings strings;
    bool utf8 = false;
    SendBytes send = nullptr;
    Glyph glyphs[256];
    Look looks[256];
    bool pc_colour_order = false;  // setf/setb instead of setaf/setab
    ShownCell picture[SCREEN_ROWS][SCREEN_COLUMNS];
    ShownCell saved[SCREEN_ROWS][SCREEN_COLUMNS];
    Pen pen;
    bool cursor_known = false;
    int row = 0, column = 0;  // 0-based, while cursor_known
    Formatted cursor_to[SCREEN_ROWS][SCREEN_COLUMNS];
    Formatted right[SCREEN_COLUMNS + 1], left[SCREEN_COLUMNS + 1];
    Formatted up[SCREEN_ROWS + 1], down[SCREEN_ROWS + 1];
    Formatted erase[SCREEN_COLUMNS + 1];
    Formatted foreground[16], background[16];
    std::string reset;
    char buffer[1 << 16];
    size_t length = 0;
};

Writer writer;

void add(const char* bytes, size_t length) {
    if (writer.length + length > sizeof writer.buffer) send_frame();
    std::memcpy(writer.buffer + writer.length, bytes, length);
    writer.length += length;
}

void add(const std::string& text) { add(text.data(), text.size()); }

// A parameterised string from its cache; empty when the terminal lacks it.
const Formatted& formatted(Formatted& slot, const std::string& capability, int first, int second = 0) {
    if (!slot.made) {
        std::string text = with_parameters(capability, first, second);
        slot.length = text.size() < sizeof slot.text ? static_cast<uint8_t>(text.size()) : 0;
        std::memcpy(slot.text, text.data(), slot.length);
        slot.made = true;
    }
    return slot;
}

// --- Cursor moves ---------------------------------------------------------

// A short move written into out: the counted string or the one-step string
// repeated, whichever is shorter. SIZE_MAX when the terminal has neither.
constexpr size_t NO_MOVE = static_cast<size_t>(-1);
constexpr size_t MOVE_ROOM = 48;

size_t steps(char* out, int count, const Formatted& counted, const std::string& one) {
    size_t best = counted.length > 0 ? counted.length : NO_MOVE;
    size_t repeated = one.empty() ? NO_MOVE : one.size() * static_cast<size_t>(count);
    if (repeated < best && repeated <= MOVE_ROOM / 2) {
        for (int i = 0; i < count; ++i) std::memcpy(out + i * one.size(), one.data(), one.size());
        return repeated;
    }
    if (best != NO_MOVE) std::memcpy(out, counted.text, best);
    return best;
}

size_t horizontal(char* out, int from, int to) {
    if (to == from) return 0;
    Writer& w = writer;
    if (to > from) return steps(out, to - from, formatted(w.right[to - from], w.strings.right, to - from), w.strings.right_one);
    return steps(out, from - to, formatted(w.left[from - to], w.strings.left, from - to), w.strings.left_one);
}

size_t vertical(char* out, int from, int to) {
    if (to == from) return 0;
    Writer& w = writer;
    if (to > from) return steps(out, to - from, formatted(w.down[to - from], w.strings.down, to - from), w.strings.down_one);
    return steps(out, from - to, formatted(w.up[from - to], w.strings.up, from - to), w.strings.up_one);
}

// The shortest way from the cursor to a cell: the absolute move, home, or
// a move down or up followed by one along the row, from where the cursor
// is or from the row's start.
size_t best_move(char* out, int row, int column) {
    Writer& w = writer;
    const Formatted& absolute = formatted(w.cursor_to[row][column], w.strings.cursor_to, row, column);
    size_t best = absolute.length;
    std::memcpy(out, absolute.text, best);
    if (row == 0 && column == 0 && !w.strings.home.empty() && w.strings.home.size() < best) {
        best = w.strings.home.size();
        std::memcpy(out, w.strings.home.data(), best);
    }
    if (!w.cursor_known) return best;
    char down[MOVE_ROOM], along[MOVE_ROOM], from_start[MOVE_ROOM];
    size_t down_length = vertical(down, w.row, row);
    if (down_length == NO_MOVE) return best;
    size_t along_length = horizontal(along, w.column, column);
    const std::string& cr = w.strings.row_start;
    size_t start_length = cr.empty() ? NO_MOVE : horizontal(from_start + cr.size(), 0, column);
    if (start_length != NO_MOVE) {
        std::memcpy(from_start, cr.data(), cr.size());
        start_length += cr.size();
    }
    if (start_length < along_length) {
        along_length = start_length;
        std::memcpy(along, from_start, start_length);
    }
    if (along_length != NO_MOVE && down_length + along_length < best) {
        std::memcpy(out, down, down_length);
        std::memcpy(out + down_length, along, along_length);
        best = down_length + along_length;
    }
    return best;
}

// --- Colours ----------------------------------------------------------------

void add_colour(Formatted* cache, const std::string& ansi, const std::string& pc, uint8_t colour) {
    const Formatted& text = writer.pc_colour_order ? formatted(cache[colour], pc, colour)
                                                   : formatted(cache[colour], ansi, colour);
    add(text.text, text.length);
}

// Plain colours and no bold: sgr0, which may also leave the line characters.
void reset_pen() {
    add(writer.strings.plain);
    writer.pen = Pen{DEFAULT, DEFAULT, 0, UNKNOWN};
}

// Changes only what differs between the pen and the wanted colours;
// DEFAULT_KEPT leaves the foreground or bold as they are (erasing uses
// only the background).
void set_pen(uint8_t foreground, uint8_t background, uint8_t bold) {
    Pen& pen = writer.pen;
    const TerminalStrings& strings = writer.strings;
    bool unknown = pen.foreground == UNKNOWN || pen.background == UNKNOWN || pen.bold == UNKNOWN;
    bool bold_off = bold == 0 && pen.bold == 1;
    bool to_default = (foreground == DEFAULT && pen.foreground != DEFAULT) ||
                      (background == DEFAULT && pen.background != DEFAULT);
    if (unknown || bold_off || (to_default && strings.default_colours.empty())) {
        reset_pen();
    } else if (to_default) {
        add(strings.default_colours);
        pen.foreground = pen.background = DEFAULT;
    }
    if (bold == 1 && pen.bold != 1) {
        add(strings.bold);
        pen.bold = 1;
    }
    if (foreground != DEFAULT_KEPT && foreground != pen.foreground) {
        add_colour(writer.foreground, strings.foreground, strings.foreground_pc, foreground);
        pen.foreground = foreground;
    }
    if (background != pen.background) {
        add_colour(writer.background, strings.background, strings.background_pc, background);
        pen.background = background;
    }
}

// Line characters on or off as the next glyph needs.
void set_lines(bool on) {
    Pen& pen = writer.pen;
    if (pen.lines == (on ? 1 : 0)) return;
    add(on ? writer.strings.enter_lines : writer.strings.leave_lines);
    pen.lines = on ? 1 : 0;
}

// --- Cells ------------------------------------------------------------------

// Sends a glyph at the cursor, which moves one column on. At the right
// margin the terminal may wrap at the next character: the position is then
// taken as unknown.
void put_glyph(const Glyph& glyph) {
    if (!writer.utf8) set_lines(glyph.line_character);
    add(glyph.bytes, glyph.length);
    if (++writer.column >= SCREEN_COLUMNS) writer.cursor_known = false;
}

// The cell as it will be held once the pen has drawn a glyph there.
ShownCell drawn(uint8_t glyph) { return {glyph, writer.pen.foreground, writer.pen.background, writer.pen.bold}; }

bool is_erased(const ShownCell& cell) {
    return writer.glyphs[cell.glyph].blank && cell.foreground == DEFAULT && cell.bold == 0;
}

// The cells from the cursor up to a column, already as wanted, sent again
// when that is shorter than moving over them and they come out the same
// in the pen as it is.
bool fill_up_to(int row, int column, size_t move_length) {
    Writer& w = writer;
    if (!w.cursor_known || w.row != row || w.column >= column) return false;
    size_t length = 0;
    for (int at = w.column; at < column; ++at) {
        const ShownCell& cell = w.picture[row][at];
        const Glyph& glyph = w.glyphs[cell.glyph];
        if (!(cell == drawn(cell.glyph)) || is_erased(cell)) return false;
        if (!w.utf8 && w.pen.lines != (glyph.line_character ? 1 : 0)) return false;
        length += glyph.length;
        if (length >= move_length) return false;
    }
    for (int at = w.column; at < column; ++at) put_glyph(w.glyphs[w.picture[row][at].glyph]);
    return true;
}

// Which ways go_to may take.
enum class Way { move_only, move_or_send_cells };

// Goes to a cell by the shortest move, or, where the way allows, by sending
// the cells between when that is shorter.
void go_to(int row, int column, Way way) {
    Writer& w = writer;
    if (w.cursor_known && w.row == row && w.column == column) return;
    char move[3 * MOVE_ROOM];
    size_t length = best_move(move, row, column);
    if (way == Way::move_or_send_cells && fill_up_to(row, column, length)) return;
    add(move, length);
    w.cursor_known = true;
    w.row = row;
    w.column = column;
}

// Erasing is possible when erased cells take the pen's background, or the
// background wanted is the terminal's own.
bool can_erase(uint8_t background) { return writer.strings.erase_in_colour || background == DEFAULT; }

// Erases from a column on the cells that are to be erased: to the row's end
// when all the rest are, else up to the last one that must change. Gives
// the column after them, the cursor left where it is; 0 when the terminal
// cannot erase them.
int erase_from(int row, int column, const ShownCell* target, const bool* needed) {
    Writer& w = writer;
    const ShownCell& first = target[column];
    int end = column, last_needed = column;
    while (end < SCREEN_COLUMNS && target[end] == first) {
        if (needed[end]) last_needed = end;
        ++end;
    }
    int count = last_needed - column + 1;
    const Formatted& erase = formatted(w.erase[count], w.strings.erase_characters, count);
    bool to_end = end == SCREEN_COLUMNS && !w.strings.erase_line.empty();
    if (!to_end && erase.length == 0) return 0;
    set_pen(DEFAULT_KEPT, first.background, DEFAULT_KEPT);
    if (to_end) {
        add(w.strings.erase_line);
    } else {
        add(erase.text, erase.length);
        end = column + count;
    }
    for (int at = column; at < end; ++at) w.picture[row][at] = first;
    return end;
}

// Brings one row of the terminal to the target cells: only those that
// differ from the picture.
void write_row(int row, const ShownCell* target) {
    Writer& w = writer;
    bool needed[SCREEN_COLUMNS];
    int last = -1;
    for (int column = 0; column < SCREEN_COLUMNS; ++column) {
        needed[column] = !(w.picture[row][column] == target[column]);
        if (needed[column]) last = column;
    }
    // A terminal that wraps at once would scroll after the bottom right cell.
    if (row == SCREEN_ROWS - 1 && w.strings.wraps && !w.strings.wraps_late && last == SCREEN_COLUMNS - 1) {
        needed[last] = false;
        while (last >= 0 && !needed[last]) --last;
    }
    int column = 0;
    while (column <= last) {
        if (!needed[column]) {
            ++column;
            continue;
        }
        go_to(row, column, Way::move_or_send_cells);
        const ShownCell& cell = target[column];
        if (is_erased(cell) && can_erase(cell.background)) {
            if (int end = erase_from(row, column, target, needed)) {
                column = end;
                continue;
            }
        }
        set_pen(cell.foreground, cell.background, cell.bold);
        put_glyph(w.glyphs[cell.glyph]);
        w.picture[row][column] = cell;
        ++column;
    }
}

// How a row of the grid is to be held by the terminal, the same whatever
// was on the screen before, so that a screen drawn again comes out exactly
// as it was. A blank shows no foreground: a long run of blanks is held
// erased (shorter to send, where the terminal erases in the background
// wanted), a short one in the colours of the text before it in the row
// (the pen has them after that text), or of the text after it at the
// row's start.
void target_row(const Grid& grid, int row, ShownCell* target) {
    Writer& w = writer;
    for (int column = 0; column < SCREEN_COLUMNS; ++column) {
        const Cell& cell = grid.cells[row][column];
        const Look& look = w.looks[cell.attribute];
        target[column] = {w.glyphs[cell.character].same_as, look.foreground, look.background, look.bold};
    }
    constexpr int LONG_RUN = 10, LONG_RUN_AT_END = 4;
    const ShownCell* text_before = nullptr;
    for (int column = 0; column < SCREEN_COLUMNS;) {
        if (!w.glyphs[target[column].glyph].blank) {
            text_before = &target[column++];
            continue;
        }
        int start = column;
        uint8_t background = target[start].background;
        while (column < SCREEN_COLUMNS && w.glyphs[target[column].glyph].blank && target[column].background == background)
            ++column;
        int length = column - start;
        bool at_end = column == SCREEN_COLUMNS && !w.strings.erase_line.empty();
        bool erased = can_erase(background) && ((at_end && length >= LONG_RUN_AT_END) ||
                                                (!w.strings.erase_characters.empty() && length >= LONG_RUN));
        const ShownCell* colours = text_before;
        for (int after = column; colours == nullptr && after < SCREEN_COLUMNS; ++after) {
            if (!w.glyphs[target[after].glyph].blank) colours = &target[after];
        }
        for (int at = start; at < column; ++at) {
            if (erased) {
                target[at] = {CLEARED.glyph, DEFAULT, background, 0};
            } else if (colours != nullptr) {
                target[at].foreground = colours->foreground;
                target[at].bold = colours->bold;
            }
        }
    }
}

// --- Tables made at the start ----------------------------------------------

// The character the terminal shows a line character as, from its acsc
// pairs, or 0 when it has none for it.
char terminal_line_character(const std::string& pairs, char name) {
    for (size_t at = 0; at + 1 < pairs.size(); at += 2) {
        if (pairs[at] == name) return pairs[at + 1];
    }
    return 0;
}

void make_glyph(uint8_t byte) {
    Writer& w = writer;
    Glyph& glyph = w.glyphs[byte];
    glyph = Glyph{};
    std::string text;
    if (w.utf8) {
        append_utf8(text, cell_glyph(byte));
    } else if (char name = line_character_name(byte)) {
        char shown = w.strings.enter_lines.empty() ? 0 : terminal_line_character(w.strings.line_characters, name);
        glyph.line_character = shown != 0;
        text = shown ? shown : line_character_stand_in(name);
    } else {
        text = plain_ascii(byte);
    }
    glyph.length = static_cast<uint8_t>(text.size() < sizeof glyph.bytes ? text.size() : 1);
    std::memcpy(glyph.bytes, text.data(), glyph.length);
    glyph.blank = !glyph.line_character && text == " ";
}

// Each byte's first byte with the same glyph, through a small hash table of
// the glyphs seen (their bytes and kind packed into one number).
void find_same_glyphs() {
    constexpr size_t SLOTS = 512;
    uint64_t keys[SLOTS] = {};
    uint8_t first_byte[SLOTS] = {};
    for (int byte = 0; byte < 256; ++byte) {
        Glyph& glyph = writer.glyphs[byte];
        uint64_t key = 1 + (uint64_t{glyph.line_character} << 1) + (uint64_t{glyph.length} << 2);
        for (int i = 0; i < glyph.length; ++i) key += uint64_t{static_cast<uint8_t>(glyph.bytes[i])} << (8 + 8 * i);
        size_t slot = (key * 0x9E3779B97F4A7C15ULL) >> 55;
        while (keys[slot] != 0 && keys[slot] != key) slot = (slot + 1) % SLOTS;
        if (keys[slot] == 0) {
            keys[slot] = key;
            first_byte[slot] = static_cast<uint8_t>(byte);
        }
        glyph.same_as = first_byte[slot];
    }
}

// 16 colours where the terminal has them; 8 and bold for the bright ones;
// or bold alone. Black on black in 8 colours is the terminal's default pair.
void make_looks() {
    Writer& w = writer;
    const TerminalStrings& strings = w.strings;
    w.pc_colour_order = strings.foreground.empty() && !strings.foreground_pc.empty();
    bool any_colour = !strings.foreground.empty() || !strings.foreground_pc.empty();
    bool sixteen = any_colour && strings.colours >= 16 && strings.colour_pairs > 128;
    bool eight = any_colour && strings.colours >= 8;
    auto number = [&](int dos) {
        int base = w.pc_colour_order ? (dos & 7) : ansi_colour(dos & 7);
        return static_cast<uint8_t>(base + (dos & 8));
    };
    for (int attribute = 0; attribute < 256; ++attribute) {
        int foreground = attribute & 0x0F, background = (attribute >> 4) & 0x0F;
        Look& look = w.looks[attribute];
        uint8_t bold = (foreground >= 8 && !strings.bold.empty()) ? 1 : 0;
        if (sixteen) {
            look = {number(foreground), number(background), 0};
        } else if (eight && ((foreground | background) & 7) != 0) {
            look = {number(foreground & 7), number(background & 7), bold};
        } else {
            look = {DEFAULT, DEFAULT, bold};
        }
    }
}

}  // namespace

void start_screen_writer(const TerminalStrings& strings, bool utf8, SendBytes send) {
    Writer& w = writer;
    w.strings = strings;
    w.utf8 = utf8;
    w.send = send;
    for (int byte = 0; byte < 256; ++byte) make_glyph(static_cast<uint8_t>(byte));
    find_same_glyphs();
    make_looks();
    CLEARED.glyph = w.glyphs[' '].same_as;
    for (auto& row : w.picture)
        for (ShownCell& cell : row) cell = CLEARED;
    w.reset = strings.plain + strings.cursor_shown + strings.leave_screen;
}

// Clears the screen in the terminal's own colours; the cursor goes home.
void write_cleared() {
    Writer& w = writer;
    reset_pen();
    if (!w.strings.clear.empty()) {
        add(w.strings.clear);
    } else {
        for (int row = 0; row < SCREEN_ROWS; ++row) {
            w.cursor_known = false;
            go_to(row, 0, Way::move_only);
            add(w.strings.erase_line);
        }
    }
    w.cursor_known = true;
    w.row = w.column = 0;
    for (auto& row : w.picture)
        for (ShownCell& cell : row) cell = CLEARED;
}

void write_entering(bool again) {
    add(writer.strings.enter_screen);
    add(writer.strings.enable_lines);
    if (!again) write_cleared();
}

void write_screen_again() {
    Writer& w = writer;
    std::memcpy(w.saved, w.picture, sizeof w.saved);
    write_cleared();
    for (int row = 0; row < SCREEN_ROWS; ++row) write_row(row, w.saved[row]);
}

void write_changes(const Grid& grid, int cursor_column, int cursor_row) {
    ShownCell target[SCREEN_COLUMNS];
    for (int row = 0; row < SCREEN_ROWS; ++row) {
        target_row(grid, row, target);
        write_row(row, target);
    }
    go_to(cursor_row - 1, cursor_column - 1, Way::move_only);
}

void write_notice(const char* first, const char* second) {
    Writer& w = writer;
    std::memcpy(w.saved, w.picture, sizeof w.saved);
    write_cleared();
    add(first, std::strlen(first));
    w.cursor_known = false;
    go_to(1, 0, Way::move_only);
    add(second, std::strlen(second));
    w.cursor_known = false;
    std::memcpy(w.picture, w.saved, sizeof w.picture);
}

void write_leaving(int terminal_rows) {
    Writer& w = writer;
    reset_pen();
    if (!w.utf8) set_lines(false);
    add(with_parameters(w.strings.cursor_to, terminal_rows - 1, 0));
    add(w.strings.leave_screen);
    add(w.strings.cursor_shown);
    w.cursor_known = false;
    w.pen = Pen{};
}

void write_cursor_shown() { add(writer.strings.cursor_shown); }

void send_frame() {
    if (writer.length == 0) return;
    writer.send(writer.buffer, writer.length);
    writer.length = 0;
}

int ansi_colour(int dos_colour) {
    // DOS colour numbers in the ANSI order of setaf; setf takes them as they are.
    static const uint8_t DOS_TO_ANSI[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return DOS_TO_ANSI[dos_colour & 7];
}

const char* reset_bytes(size_t& length) {
    length = writer.reset.size();
    return writer.reset.data();
}
