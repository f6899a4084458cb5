// libFuzzer target: the letter notation (common/letters.h) on arbitrary
// text, on each adapter kind, against a model written from its description:
// on EGA and VGA a letter as written followed by "^" or "~" becomes the
// display code that shows its Esperanto letter (found through the code
// page's glyphs, not the notation's table), a mark at the start goes, every
// other byte stays; on other adapters nothing changes. The result is never
// longer than the text, so a record text still fits its record's room (and
// so a line node, lesson_file.h) and a word its field.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "codepage.h"
#include "course_format.h"
#include "fuzz_support.h"
#include "letters.h"

namespace {

const char LETTERS[] = "CGHJSUcghjsu";
const char32_t SHAPES[] = {U'Ĉ', U'Ĝ', U'Ĥ', U'Ĵ', U'Ŝ', U'Ŭ', U'ĉ', U'ĝ', U'ĥ', U'ĵ', U'ŝ', U'ŭ'};
uint8_t display_codes[256];  // of each letter that takes a mark, else 0

void find_display_codes() {
    for (size_t i = 0; i < 12; ++i) {
        int found = 0;
        for (int byte = 0; byte < 256; ++byte) {
            if (esperanto_glyph(static_cast<uint8_t>(byte)) != SHAPES[i]) continue;
            display_codes[static_cast<unsigned char>(LETTERS[i])] = static_cast<uint8_t>(byte);
            ++found;
        }
        FUZZ_CHECK_DETAIL(found == 1, std::string("display codes of ") + LETTERS[i] + "^: " + std::to_string(found));
    }
}

std::string model(const std::string& text) {
    std::string shown;
    bool after_letter = false;  // the byte before is a letter as written, not yet joined
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char byte = static_cast<unsigned char>(text[i]);
        if (byte == '^' || byte == '~') {
            if (i == 0) continue;
            if (after_letter) {
                shown.back() = static_cast<char>(display_codes[static_cast<unsigned char>(text[i - 1])]);
                after_letter = false;
                continue;
            }
        }
        shown += static_cast<char>(byte);
        after_letter = display_codes[byte] != 0;
    }
    return shown;
}

void check_text(const std::string& text) {
    std::string ega = convert_marks(text, AdapterKind::ega);
    std::string vga = convert_marks(text, AdapterKind::vga);
    std::string other = convert_marks(text, AdapterKind::other);
    FUZZ_CHECK_DETAIL(other == text, "other adapter changed " + escaped(text) + " into " + escaped(other));
    FUZZ_CHECK_DETAIL(ega == vga, "EGA and VGA differ on " + escaped(text));
    FUZZ_CHECK_DETAIL(vga.size() <= text.size(), escaped(text) + " grew into " + escaped(vga));
    // The capacities the converted texts go into.
    if (text.size() <= RECORD_TEXT_CAPACITY) FUZZ_CHECK(vga.size() <= RECORD_TEXT_CAPACITY);
    if (text.size() <= WORD_CAPACITY) FUZZ_CHECK(vga.size() <= WORD_CAPACITY);
    std::string expected = model(text);
    FUZZ_CHECK_DETAIL(vga == expected, escaped(text) + " became " + escaped(vga) + ", expected " + escaped(expected));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    find_display_codes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    check_text(text);
    // The slices the programs convert: a record text and a word field.
    if (size > RECORD_TEXT_CAPACITY) check_text(text.substr(0, RECORD_TEXT_CAPACITY));
    if (size > WORD_CAPACITY) check_text(text.substr(0, WORD_CAPACITY));
    return 0;
}
