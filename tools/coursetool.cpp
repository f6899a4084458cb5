// coursetool: builds the course's data files from their text sources,
// prints a data file's source again, and checks sources.
//
//   coursetool build SOURCE OUTPUT   (.txt -> .250, .tsv -> .reg)
//   coursetool dump FILE             (.250 or .reg; the source on stdout)
//   coursetool check SOURCE...
//   coursetool spoken SOURCE...       (what the voice reads of each)
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "bank_source.h"
#include "course_text.h"
#include "lesson_source.h"
#include "source_check.h"
#include "spoken_lines.h"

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

int report(const std::vector<Fault>& faults) {
    for (const Fault& fault : faults) std::cerr << describe_fault(fault) << "\n";
    return faults.empty() ? 0 : 1;
}

int build(const std::string& source, const std::string& output) {
    std::vector<Fault> faults;
    std::string bytes = built_bytes(source, output, faults);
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
    return report(faults);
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
    std::cerr << "usage: coursetool build SOURCE OUTPUT | dump FILE | check SOURCE... | spoken SOURCE...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "build") return build(args[1], args[2]);
    if (args.size() == 2 && args[0] == "dump") return dump(args[1]);
    if (args.size() >= 2 && args[0] == "check") return check({args.begin() + 1, args.end()});
    if (args.size() >= 2 && args[0] == "spoken") return list_spoken({args.begin() + 1, args.end()});
    return usage();
}
