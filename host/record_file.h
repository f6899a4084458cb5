// Files of fixed-size records, looked up by name in the current directory
// and then in the folder of the running program, and only read. Every
// operation is tested as soon as it has run; a failure stops the program
// with a run-time error (2 for a missing file, 100 for a read past the end,
// the system's error number otherwise).
#pragma once
#include <cstdio>
#include <string>

struct RecordFile {
    std::FILE* file = nullptr;
    std::string name;
    long record_size = 0;
    long size_in_bytes = 0;
};

// The path of an existing file: in the current directory the name itself,
// or else a file whose name differs from it only in letter case (course
// files copied from old disks come in capitals; of several, the first in
// byte order, so capitals before small letters); failing both, the same in
// the folder of the running program, so the course starts from anywhere.
// Empty when there is none.
std::string find_course_file(const std::string& name);

// Opens an existing file of records of the given size. A file of more whole
// records than its format allows is refused (EFBIG) before a byte is read.
RecordFile open_record_file(const std::string& name, long record_size, long most_records);

// Reads the next record whole into the buffer (record_size bytes). Acts on
// a signal that ends the program first, so none waits for a long read.
void read_next_record(RecordFile& records, unsigned char* buffer);

// True when no byte is left after the current position.
bool at_end_of_file(const RecordFile& records);

// The number of whole records; a shorter piece at the end is no record.
long record_count(const RecordFile& records);

// Positions at a record number counted from 0.
void seek_record(RecordFile& records, long number);

void close_record_file(RecordFile& records);
