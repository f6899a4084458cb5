// coursetool: builds the course's data files from their text sources,
// prints a data file's source again, and checks sources.
//
//   coursetool build [--taught] SOURCE OUTPUT   (.txt -> .250, .tsv -> .reg)
//   coursetool dump FILE                        (.250 or .reg; the source on stdout)
//   coursetool check SOURCE...
//   coursetool untaught SOURCE...               (untaught words per text)
//   coursetool spoken SOURCE...                 (what the voice reads of each)
//
// A text of the course is checked for words it uses before the course
// has taught them, against the other texts in its folder: always by
// "check" and "untaught", by "build" with --taught.
#include <strings.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "bank_source.h"
#include "course_text.h"
#include "lesson_source.h"
#include "source_check.h"
#include "spoken_lines.h"
#include "taught_check.h"

namespace {

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The data file a source becomes: "ESP_L01.txt" gives "ESP_L01.250".
std::string data_name_of(const std::string& source) {
    size_t dot = source.rfind('.');
    std::string stem = dot == std::string::npos ? source : source.substr(0, dot);
    return stem + (ends_with(source, ".tsv") ? ".reg" : ".250");
}

// Reads, stores and checks one source; gives the data file's bytes.
std::string built_bytes(const std::string& source, const std::string& data_name, std::vector<Fault>& faults) {
    std::vector<std::string> lines = read_source_lines(source, faults);
    if (ends_with(source, ".tsv")) {
        std::vector<StoredPair> pairs = store_bank_pairs(lines, source, faults);
        check_bank_pairs(pairs, source, promised_pairs(data_name), faults);
        return bank_file_bytes(pairs);
    }
    std::vector<std::string> stored = store_lesson_lines(lines, source, faults);
    // The page checks know the file by its data file name (which tells an
    // exercise file); the author is shown the source's.
    std::vector<Fault> page_faults;
    check_lesson_lines(stored, data_name, page_faults);
    for (Fault& fault : page_faults) fault.file = source;
    faults.insert(faults.end(), page_faults.begin(), page_faults.end());
    return lesson_file_bytes(stored);
}

// The words the course texts among `sources` use before they are taught,
// each text walked with the course of its own folder.
void add_untaught_words(const std::vector<std::string>& sources, std::vector<Fault>& faults) {
    std::map<std::string, std::vector<std::string>> by_folder;
    for (const std::string& source : sources) {
        if (is_course_text(source)) by_folder[folder_of(source)].push_back(source);
    }
    for (const auto& [folder, files] : by_folder) {
        CourseWords words;
        std::vector<CourseText> texts = course_texts_in(folder, words, faults);
        std::vector<std::string> checked;
        for (const CourseText& text : texts) {
            for (const std::string& file : files) {
                std::error_code error;
                if (std::filesystem::equivalent(text.file, file, error)) checked.push_back(text.file);
            }
        }
        check_taught_words(texts, words, checked, faults);
    }
}

int report(const std::vector<Fault>& faults) {
    for (const Fault& fault : faults) std::cerr << describe_fault(fault) << "\n";
    return faults.empty() ? 0 : 1;
}

int build(const std::string& source, const std::string& output, bool taught) {
    std::vector<Fault> faults;
    std::string bytes = built_bytes(source, output, faults);
    if (taught) add_untaught_words({source}, faults);
    if (!faults.empty()) return report(faults);
    if (!write_file(output, bytes)) {
        std::cerr << output << ": cannot write\n";
        return 1;
    }
    return 0;
}

int dump(const std::string& file) {
    std::string bytes;
    if (!read_file(file, bytes)) {
        std::cerr << file << ": cannot read\n";
        return 1;
    }
    if (ends_with(file, ".reg")) {
        for (const StoredPair& pair : bank_file_pairs(bytes)) {
            std::cout << source_text(pair.esperanto) << "\t" << source_text(pair.portuguese) << "\n";
        }
        return 0;
    }
    std::vector<std::string> lines;
    if (!lesson_file_lines(bytes, lines)) {
        std::cerr << file << ": not a whole number of " << LESSON_RECORD_SIZE << "-byte records\n";
        return 1;
    }
    for (const std::string& line : lines) std::cout << source_text(line) << "\n";
    return 0;
}

int check(const std::vector<std::string>& sources) {
    std::vector<Fault> faults;
    for (const std::string& source : sources) built_bytes(source, data_name_of(source), faults);
    add_untaught_words(sources, faults);
    return report(faults);
}

// The number of untaught words of each course text among the sources, in
// course order, and their sum; exit status 1 when there are any.
int untaught(const std::vector<std::string>& sources) {
    std::vector<Fault> faults;
    add_untaught_words(sources, faults);
    std::map<std::string, int> counts;
    for (const Fault& fault : faults) ++counts[fault.file];
    int total = 0;
    for (const std::string& stem : course_order()) {
        for (const std::string& source : sources) {
            if (strcasecmp(std::filesystem::path(source).stem().string().c_str(), stem.c_str()) != 0) continue;
            int count = 0;
            for (const auto& [file, number] : counts) {
                std::error_code error;
                if (std::filesystem::equivalent(file, source, error)) count += number;
            }
            std::cout << source << "\t" << count << "\n";
            total += count;
        }
    }
    std::cout << "total\t" << total << "\n";
    return total == 0 ? 0 : 1;
}

// Lists what the voice reads of each source: in an exercise file every text
// line with its verdict (heading, spoken with its reading, silent), in a
// lesson its hearing marks.
int list_spoken(const std::vector<std::string>& sources) {
    std::vector<Fault> faults;
    for (const std::string& source : sources) {
        std::vector<std::string> stored = store_lesson_lines(read_source_lines(source, faults), source, faults);
        for (const SpokenLine& spoken : spoken_lines(stored, data_name_of(source))) {
            std::cout << describe_spoken_line(source, spoken) << "\n";
        }
    }
    return report(faults);
}

int usage() {
    std::cerr << "usage: coursetool build [--taught] SOURCE OUTPUT | dump FILE | check SOURCE... | "
                 "untaught SOURCE... | spoken SOURCE...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "build") return build(args[1], args[2], false);
    if (args.size() == 4 && args[0] == "build" && args[1] == "--taught") return build(args[2], args[3], true);
    if (args.size() == 2 && args[0] == "dump") return dump(args[1]);
    if (args.size() >= 2 && args[0] == "check") return check({args.begin() + 1, args.end()});
    if (args.size() >= 2 && args[0] == "untaught") return untaught({args.begin() + 1, args.end()});
    if (args.size() >= 2 && args[0] == "spoken") return list_spoken({args.begin() + 1, args.end()});
    return usage();
}
