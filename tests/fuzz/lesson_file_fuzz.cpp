// libFuzzer target: the lesson loader (shell/lesson_file.h) on arbitrary
// file contents, on VGA and on other adapters. Every load is compared with the
// loader's contract worked out here from the bytes: the run-time error it
// must stop with (100 for a file that is not a whole number of records, 203
// when the lines do not fit the memory budget), or else the document's lines
// in order, each at most 80 characters. Afterwards the budget must be back
// where it was, and no file may be left open by a load that ended normally.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "course_format.h"
#include "fuzz_support.h"
#include "lesson_file.h"
#include "letters.h"
#include "memory_budget.h"

namespace {

FuzzFile* lesson_file = nullptr;

size_t round_up(size_t size, size_t alignment) { return (size + alignment - 1) / alignment * alignment; }

// How many line nodes the budget holds above a mark: each piece is aligned
// for a pointer (memory_budget.h).
size_t node_capacity(MemoryMark mark) {
    size_t start = round_up(mark, alignof(void*));
    if (start > MEMORY_BUDGET || MEMORY_BUDGET - start < sizeof(LineNode)) return 0;
    return (MEMORY_BUDGET - start - sizeof(LineNode)) / round_up(sizeof(LineNode), alignof(void*)) + 1;
}

struct Expected {
    int stop = 0;  // the run-time error, 0 for none
    std::vector<std::string> lines;
};

// The loader's contract (lesson_file.h): the file's whole records, last
// first, each record's text (its length byte, at most 250) converted on its
// own, joined into the document; a line runs from an "@" to the next one
// and keeps its first 80 characters; text before the first "@" is dropped.
Expected expected_load(const uint8_t* data, size_t size, AdapterKind kind, MemoryMark mark) {
    Expected expected;
    size_t whole = size / LESSON_RECORD_SIZE;
    std::string document;
    for (size_t record = whole; record-- > 0;) {
        const uint8_t* at = data + record * LESSON_RECORD_SIZE;
        size_t length = std::min<size_t>(at[0], RECORD_TEXT_CAPACITY);
        document += convert_marks(std::string(reinterpret_cast<const char*>(at + 1), length), kind);
    }
    for (size_t at = document.find(LINE_MARK); at != std::string::npos;) {
        size_t next = document.find(LINE_MARK, at + 1);
        size_t end = next == std::string::npos ? document.size() : next;
        expected.lines.push_back(document.substr(at + 1, std::min<size_t>(end - at - 1, LINE_CAPACITY)));
        at = next;
    }
    if (expected.lines.size() > node_capacity(mark)) {
        expected.stop = 203;  // before the loader reaches a short piece at the end
    } else if (size == 0 || size % LESSON_RECORD_SIZE != 0) {
        expected.stop = 100;
    }
    return expected;
}

const char* kind_name(AdapterKind kind) {
    return kind == AdapterKind::ega ? "ega" : kind == AdapterKind::vga ? "vga" : "other";
}

void check_load(const uint8_t* data, size_t size, AdapterKind kind) {
    const MemoryMark mark = remember_memory();
    Expected expected = expected_load(data, size, kind, mark);
    const size_t most_nodes = node_capacity(mark);

    int stop = 0;
    std::string stop_what;
    std::vector<std::string> lines;
    size_t in_use_after_load = 0;
    begin_file_watch();
    try {
        LineList list = load_lesson(lesson_file->path(), kind);
        in_use_after_load = memory_in_use();
        FUZZ_CHECK_DETAIL(files_left_open() == 0, "the loader left its file open");
        for (const LineNode* node = list; node; node = node->next) {
            FUZZ_CHECK_DETAIL(lines.size() < most_nodes, "more nodes in the list than the budget holds (a cycle?)");
            FUZZ_CHECK_DETAIL(node->length <= LINE_CAPACITY, "line of " + std::to_string(node->length) + " characters");
            lines.push_back(line_text(*node));
        }
    } catch (const FuzzStop& fatal) {
        stop = fatal.number;
        stop_what = fatal.what;
        in_use_after_load = memory_in_use();
    }
    close_files_left_open();

    FUZZ_CHECK_DETAIL(in_use_after_load <= MEMORY_BUDGET, "memory in use " + std::to_string(in_use_after_load));
    // A fatal stop loses the list head, but everything is still released
    // back to the mark.
    release_memory(mark);
    FUZZ_CHECK_DETAIL(memory_in_use() == mark, "budget not back at its mark");

    std::string context = std::string("adapter ") + kind_name(kind) + ", " + std::to_string(size) + " bytes: ";
    FUZZ_CHECK_DETAIL(stop == expected.stop, context + "stopped with " + std::to_string(stop) + " (" + stop_what +
                                                 "), expected " + std::to_string(expected.stop));
    if (stop != 0) return;
    FUZZ_CHECK_DETAIL(in_use_after_load - mark >= lines.size() * sizeof(LineNode), context + "nodes outside the budget");
    FUZZ_CHECK_DETAIL(lines.size() == expected.lines.size(), context + std::to_string(lines.size()) +
                                                                 " lines, expected " +
                                                                 std::to_string(expected.lines.size()));
    for (size_t i = 0; i < lines.size(); ++i) {
        FUZZ_CHECK_DETAIL(lines[i] == expected.lines[i], context + "line " + std::to_string(i + 1) + " is " +
                                                             escaped(lines[i]) + ", expected " +
                                                             escaped(expected.lines[i]));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    install_fuzz_stop();
    lesson_file = new FuzzFile("lesson");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lesson_file->write(data, size);
    // EGA converts as VGA does (letters_fuzz checks that).
    for (AdapterKind kind : {AdapterKind::vga, AdapterKind::other}) check_load(data, size, kind);
    return 0;
}
