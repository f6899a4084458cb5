// The display adapter class that decides whether the Esperanto letters are
// shown through their display codes, and whether a font program runs.
#pragma once

enum class AdapterKind { ega, vga, other };

// The class of a standard graphics-adapter detection code: 9 is VGA, 3 is
// EGA with an enhanced colour display, every other code is other.
AdapterKind adapter_kind_for_code(int detection_code);

// True on the adapters where the letter notation becomes display codes.
bool shows_esperanto_letters(AdapterKind kind);
