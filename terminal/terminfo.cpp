// Terminfo through libtinfo: the capabilities are copied into plain strings
// at the start, so drawing never goes back to the terminfo library except
// to fill in a parameter it has not seen yet.
#include "terminfo.h"

#include <cstring>

#include <term.h>
// term.h names every capability as a macro; the two below are also ours.
#undef columns
#undef lines

namespace {

// A string capability, empty when the terminal lacks it.
std::string text_of(const char* name) {
    char* text = tigetstr(name);
    if (text == nullptr || text == reinterpret_cast<char*>(-1)) return "";
    return text;
}

// The text without terminfo's "$<5>" delays.
std::string without_delays(const char* text) {
    std::string out;
    for (const char* at = text; *at != '\0'; ++at) {
        if (at[0] == '$' && at[1] == '<') {
            const char* close = at + 2;
            while (*close != '\0' && *close != '>') ++close;
            if (*close == '>') {
                at = close;
                continue;
            }
        }
        out += *at;
    }
    return out;
}

std::string plain_text_of(const char* name) { return without_delays(text_of(name).c_str()); }

// True when a capability's text takes a string parameter (%s, or %l, the
// length of one): the terminfo library would read our numbers as text
// pointers. Walks the % sequences so that "%%s" is the plain text "%s".
bool takes_text_parameter(const std::string& text) {
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%' || at + 1 >= text.size()) continue;
        char next = text[++at];
        if (next == '%' || next == 'p' || next == 'P' || next == 'g') {
            if (next != '%') ++at;  // the parameter or variable named
        } else if (next == '\'') {
            at = text.find('\'', at + 1);  // a character constant %'c'
            if (at == std::string::npos) return false;
        } else if (next == '{') {
            at = text.find('}', at);  // a number constant %{nn}
            if (at == std::string::npos) return false;
        } else if (next == 'l') {
            return true;
        } else {
            // A printf-like conversion: %[:][flags][width][.precision]x.
            if (next == ':') next = at + 1 < text.size() ? text[++at] : '\0';
            while (std::strchr("-+# .0123456789", next) && next != '\0' && at + 1 < text.size()) next = text[++at];
            if (next == 's') return true;
        }
    }
    return false;
}

// The capabilities filled in with numbers: each must take numbers alone and
// give a text for a trial move or colour, else the terminal cannot be
// driven safely.
bool fills_in_safely(const TerminalStrings& strings) {
    for (const std::string* capability :
         {&strings.cursor_to, &strings.right, &strings.left, &strings.up, &strings.down, &strings.erase_characters,
          &strings.foreground, &strings.background, &strings.foreground_pc, &strings.background_pc}) {
        if (capability->empty()) continue;
        if (takes_text_parameter(*capability)) return false;
        if (with_parameters(*capability, 1, 1).empty()) return false;
    }
    return true;
}

}  // namespace

bool read_terminal_strings(int fd, TerminalStrings& strings) {
    int status = 0;
    if (setupterm(nullptr, fd, &status) != 0) return false;  // 0 is curses' OK
    strings.cursor_to = text_of("cup");
    if (strings.cursor_to.empty()) return false;
    strings.right = text_of("cuf");
    strings.left = text_of("cub");
    strings.up = text_of("cuu");
    strings.down = text_of("cud");
    strings.erase_characters = text_of("ech");
    strings.foreground = text_of("setaf");
    strings.background = text_of("setab");
    strings.foreground_pc = text_of("setf");
    strings.background_pc = text_of("setb");
    strings.right_one = plain_text_of("cuf1");
    strings.left_one = plain_text_of("cub1");
    strings.up_one = plain_text_of("cuu1");
    strings.down_one = plain_text_of("cud1");
    strings.row_start = plain_text_of("cr");
    strings.home = plain_text_of("home");
    strings.clear = plain_text_of("clear");
    strings.erase_line = plain_text_of("el");
    strings.default_colours = plain_text_of("op");
    strings.plain = plain_text_of("sgr0");
    strings.bold = plain_text_of("bold");
    strings.enter_screen = plain_text_of("smcup");
    strings.leave_screen = plain_text_of("rmcup");
    strings.cursor_shown = plain_text_of("cnorm");
    strings.enable_lines = plain_text_of("enacs");
    strings.enter_lines = plain_text_of("smacs");
    strings.leave_lines = plain_text_of("rmacs");
    strings.line_characters = text_of("acsc");
    strings.colours = tigetnum("colors");
    strings.colour_pairs = tigetnum("pairs");
    strings.erase_in_colour = tigetflag("bce") > 0;
    strings.wraps = tigetflag("am") > 0;
    strings.wraps_late = tigetflag("xenl") > 0;
    strings.columns = tigetnum("cols");
    strings.rows = tigetnum("lines");
    return fills_in_safely(strings);
}

// The usual cursor strings (literal bytes, %i, %p1%d, %p2%d, delays) are
// filled in here at once; false sends the string to the terminfo library.
bool fill_in_simply(const char* text, int first, int second, std::string& out) {
    for (const char* at = text; *at != '\0'; ++at) {
        if (at[0] == '$' && at[1] == '<') {
            while (*at != '\0' && *at != '>') ++at;
            if (*at == '\0') return false;
        } else if (*at != '%') {
            out += *at;
        } else if (at[1] == 'i') {
            ++first;
            ++second;
            ++at;
        } else if (at[1] == '%') {
            out += '%';
            ++at;
        } else if (at[1] == 'p' && (at[2] == '1' || at[2] == '2') && at[3] == '%' && at[4] == 'd') {
            out += std::to_string(at[2] == '1' ? first : second);
            at += 4;
        } else {
            return false;
        }
    }
    return true;
}

std::string with_parameters(const std::string& capability, int first, int second) {
    if (capability.empty()) return "";
    std::string out;
    if (fill_in_simply(capability.c_str(), first, second, out)) return out;
    char* text = tiparm(capability.c_str(), first, second);
    return text ? without_delays(text) : "";
}
