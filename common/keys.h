// The keys as the console delivers them: a character 0-255, or a function
// or cursor key (or Alt with a letter or digit) as EXTENDED_KEY plus its PC
// scan code. The key decoder makes them, the console and the programs read
// them, the test console scripts them.
#pragma once

constexpr int EXTENDED_KEY = 0x100;

constexpr int CHAR_ENTER = 13;
constexpr int CHAR_BACKSPACE = 8;
constexpr int CHAR_ESCAPE = 27;

// Scan codes of the PC keyboard's function and cursor keys.
// clang-format off
enum ScanCode {
    SCAN_F1 = 59, SCAN_F2, SCAN_F3, SCAN_F4, SCAN_F5, SCAN_F6, SCAN_F7, SCAN_F8, SCAN_F9, SCAN_F10,
    SCAN_HOME = 71, SCAN_UP = 72, SCAN_PAGE_UP = 73, SCAN_LEFT = 75, SCAN_RIGHT = 77,
    SCAN_END = 79, SCAN_DOWN = 80, SCAN_PAGE_DOWN = 81, SCAN_INSERT = 82, SCAN_DELETE = 83,
    SCAN_F11 = 133, SCAN_F12 = 134,
};
// clang-format on

// The value of a digit key, 0 for every other key.
constexpr int key_number(int key) { return key >= '0' && key <= '9' ? key - '0' : 0; }
