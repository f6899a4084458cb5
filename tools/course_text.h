// Course texts between their UTF-8 sources and the data files' code page
// 860 bytes, where an Esperanto letter is stored as its base letter
// followed by "^".
#pragma once
#include <string>
#include <vector>

// One fault of a source, with its place (line and column count from 1;
// column 0 when the fault is the whole line, line 0 the whole file).
struct Fault {
    std::string file;
    int line = 0;
    int column = 0;
    std::string message;
};

std::string describe_fault(const Fault& fault);

// The stored bytes of a UTF-8 text, or the faults of the characters that
// cannot be stored (code page 860 lacks them, their codes show as
// Esperanto letters, or they would be read as notation or line marks).
// `forbidden` lists further ASCII characters the text may not hold.
std::string store_text(const std::string& utf8, const std::string& forbidden, std::vector<Fault>& faults,
                       const std::string& file, int line, int first_column = 1);

// The number of columns a stored text takes on a terminal without UTF-8,
// which shows an Esperanto letter as written, its letter and then "^".
size_t plain_width(const std::string& stored);

// The UTF-8 source text of stored bytes: a letter and its mark become the
// Esperanto letter.
std::string source_text(const std::string& stored);

// The lines of a UTF-8 source file (without their line ends).
std::vector<std::string> read_source_lines(const std::string& path, std::vector<Fault>& faults);

// Writes bytes to a file; false on failure.
bool write_file(const std::string& path, const std::string& bytes);

// Reads a whole file; false on failure.
bool read_file(const std::string& path, std::string& bytes);
