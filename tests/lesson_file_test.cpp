// The lesson loader: records stored last-first, each walked backwards,
// lines from "@" to "@", 80 characters kept, the letter notation converted,
// and its run-time errors.
#include "lesson_file.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "child_program.h"
#include "memory_budget.h"
#include "source_check.h"
#include "support/test_console.h"

namespace {

struct Record {
    std::string text;
    int length_byte = -1;  // -1: the text's own length
};

// The bytes of a lesson file with these records, in file order.
std::string lesson_bytes(const std::vector<Record>& records) {
    std::string bytes;
    for (const Record& record : records) {
        std::string text = record.text;
        text.resize(RECORD_TEXT_CAPACITY, 'Z');  // the bytes after the text hold anything
        bytes += static_cast<char>(record.length_byte >= 0 ? record.length_byte : static_cast<int>(record.text.size()));
        bytes += text;
    }
    return bytes;
}

// The records of a document cut into whole record texts, stored last-first.
std::vector<Record> records_of(const std::string& document) {
    std::vector<Record> records;
    for (size_t at = 0; at < document.size(); at += RECORD_TEXT_CAPACITY)
        records.insert(records.begin(), {document.substr(at, RECORD_TEXT_CAPACITY)});
    return records;
}

std::vector<std::string> loaded_lines(const std::string& bytes, AdapterKind kind = AdapterKind::vga) {
    TempDir dir;
    InDirectory here(dir.path);
    write_bytes("LESSON.250", bytes);
    start_test_console({});
    std::vector<std::string> lines;
    for (LineNode* node = load_lesson("LESSON.250", kind); node; node = node->next) lines.push_back(line_text(*node));
    return lines;
}

using Lines = std::vector<std::string>;

TEST(LessonFile, RecordsGiveLinesInDocumentOrder) {
    struct Case {
        const char* name;
        std::vector<Record> records;
        Lines lines;
    };
    const std::string hundred(100, 'x');
    const Case cases[] = {
        {"one record, two lines", {{"@A@B"}}, {"A", "B"}},
        {"the last record begins the document", {{"B@C"}, {"@A@"}}, {"A", "B", "C"}},
        {"the other order drops text before the first @", {{"@A@"}, {"B@C"}}, {"C", "A", ""}},
        {"a line keeps its first 80 characters", {{"@" + hundred}}, {std::string(80, 'x')}},
        {"a line runs across records", {{"def@ghi"}, {"@abc"}}, {"abcdef", "ghi"}},
        {"a record of length 0 adds nothing", {{"cd"}, {"", 0}, {"@ab"}}, {"abcd"}},
        {"two @ in a row give an empty line", {{"@A@@B"}}, {"A", "", "B"}},
        {"a length byte above 250 counts as 250", {{"@" + std::string(249, 'y'), 255}}, {std::string(80, 'y')}},
        {"no @ at all gives no lines", {{"text"}}, {}},
        {"carriage return and line feed are characters", {{"@a\r\nb"}}, {"a\r\nb"}},
    };
    for (const Case& c : cases) EXPECT_EQ(loaded_lines(lesson_bytes(c.records)), c.lines) << c.name;
}

TEST(LessonFile, TheLetterNotationIsConvertedOnVgaAndEga) {
    struct Case {
        const char* name;
        std::vector<Record> records;
        AdapterKind kind;
        Lines lines;
    };
    const std::string c_hat = "\x91", a79(79, 'a');
    const Case cases[] = {
        {"VGA shows the letter", {{"@c^iu"}}, AdapterKind::vga, {c_hat + "iu"}},
        {"EGA too", {{"@c^iu"}}, AdapterKind::ega, {c_hat + "iu"}},
        {"other adapters keep the notation", {{"@c^iu"}}, AdapterKind::other, {"c^iu"}},
        {"a converted letter counts as one of the 80", {{"@" + a79 + "c^b"}}, AdapterKind::vga, {a79 + c_hat}},
        {"the notation counts as two", {{"@" + a79 + "c^b"}}, AdapterKind::other, {a79 + "c"}},
        // A letter ending one record and its mark beginning the next in the
        // document are not joined: the mark is dropped, the letter stays plain.
        {"a mark opening a record is dropped", {{"^iu"}, {"@c"}}, AdapterKind::vga, {"ciu"}},
        {"other adapters keep it", {{"^iu"}, {"@c"}}, AdapterKind::other, {"c^iu"}},
    };
    for (const Case& c : cases) EXPECT_EQ(loaded_lines(lesson_bytes(c.records), c.kind), c.lines) << c.name;
}

TEST(LessonFile, FileFaultsStopWithTheirErrorNumbers) {
    const FileFault cases[] = {
        {"missing file", false, "", 2},
        {"empty file", true, "", 100},
        {"three records and 10 bytes", true, lesson_bytes({{"@a"}, {"@b"}, {"@c"}}) + std::string(10, ' '), 100},
        {"more records than a lesson file may have", true,
         std::string((LESSON_FILE_MOST_RECORDS + 1) * LESSON_RECORD_SIZE, '\0'), EFBIG},
        {"as many records as it may have, and 10 bytes", true,
         std::string(LESSON_FILE_MOST_RECORDS * LESSON_RECORD_SIZE + 10, '\0'), 100},
    };
    for (const FileFault& c : cases) {
        TempDir dir;
        InDirectory here(dir.path);
        if (c.create) write_bytes("LESSON.250", c.bytes);
        start_test_console({});
        FatalStopped stop = stop_of([] { load_lesson("LESSON.250", AdapterKind::vga); });
        EXPECT_EQ(stop.number, c.number) << c.name << ": " << stop.what;
    }
}

// Each record read first looks for Ctrl-C, SIGTERM or SIGHUP, so that no
// file, however slow to read, keeps the program from ending on one.
TEST(LessonFile, EveryRecordReadLooksForAnEndingSignal) {
    int before = signal_looks();
    loaded_lines(lesson_bytes({{"@c"}, {"@b"}, {"@a"}}));
    EXPECT_GE(signal_looks() - before, 3);
}

TEST(LessonFile, LinesComeOutOfTheMemoryBudget) {
    std::string document;
    for (int i = 0; i < 200; ++i) document += "@line " + std::to_string(i);
    EXPECT_EQ(loaded_lines(lesson_bytes(records_of(document))).size(), 200u);
    EXPECT_EQ(memory_in_use(), 200 * sizeof(LineNode));

    std::string too_many;
    for (int i = 0; i < 320; ++i) too_many += "@x";
    EXPECT_EQ(stop_of([&] { loaded_lines(lesson_bytes(records_of(too_many))); }).number, 203);
}

// The shell's memory holds every lesson the course tool lets through: the
// most lines its check passes load, and one line more stops with 203.
TEST(LessonFile, TheMemoryHoldsAsManyLinesAsTheCourseToolAllows) {
    auto passes = [](size_t lines) {
        std::vector<Fault> faults;
        check_lesson_lines(std::vector<std::string>(lines, "x"), "ESP_L01.250", faults);
        for (const Fault& fault : faults) {
            if (fault.message.find("memory") != std::string::npos) return false;
        }
        return true;
    };
    size_t most = 0;
    while (passes(most + 1) && most < 10000) ++most;
    EXPECT_GE(most, 200u) << "room for the course's long lessons";
    auto document_of = [](size_t lines) {
        std::string document;
        for (size_t i = 0; i < lines; ++i) document += "@x";
        return document;
    };
    EXPECT_EQ(loaded_lines(lesson_bytes(records_of(document_of(most)))).size(), most);
    EXPECT_EQ(stop_of([&] { loaded_lines(lesson_bytes(records_of(document_of(most + 1)))); }).number, 203);
}

TEST(LessonFile, NamesAreFoundWhateverTheirLetterCase) {
    TempDir dir;
    InDirectory here(dir.path);
    write_bytes("esp_l07.250", lesson_bytes({{"@found"}}));
    start_test_console({});
    LineList lines = load_lesson("ESP_L07.250", AdapterKind::vga);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(line_text(*lines), "found");
}

TEST(LessonFile, FilesAreLookedUpHereFirstThenInTheProgramsFolder) {
    struct Case {
        const char* name;
        const char* here;     // the file's name in the current directory, "" for none
        const char* program;  // its name in the folder of the running program
        const char* found;    // the line loaded, "" for error 2
    };
    const Case cases[] = {
        {"only beside the program", "", "ESP_L07.250", "program"},
        {"beside the program in small letters", "", "esp_l07.250", "program"},
        {"in both places", "ESP_L07.250", "ESP_L07.250", "here"},
        {"here in small letters, beside the program as named", "esp_l07.250", "ESP_L07.250", "here"},
        {"in neither", "", "", ""},
    };
    for (const Case& c : cases) {
        TempDir here_dir, program_dir;
        InDirectory here(here_dir.path);
        set_program_directory(program_dir.path);
        if (*c.here) write_bytes(c.here, lesson_bytes({{"@here"}}));
        if (*c.program) write_bytes(program_dir.file(c.program), lesson_bytes({{"@program"}}));
        start_test_console({});
        std::string loaded;
        FatalStopped stop = stop_of([&] { loaded = line_text(*load_lesson("ESP_L07.250", AdapterKind::vga)); });
        set_program_directory("");
        EXPECT_EQ(loaded, c.found) << c.name;
        EXPECT_EQ(stop.number, *c.found ? -1 : 2) << c.name;
    }
}

}  // namespace
