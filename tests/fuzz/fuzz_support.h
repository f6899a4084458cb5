// What the fuzz targets share: run-time errors that throw instead of ending
// the process, a broken invariant that libFuzzer reports as a crash, one
// reusable temporary file per process, and the stdio files the code under
// test leaves open.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Thrown by the fatal stop the targets install (as the test console does).
struct FuzzStop {
    int number;
    std::string what;
};

// Installs the throwing fatal stop.
void install_fuzz_stop();

// Reports a broken invariant on standard error and aborts.
[[noreturn]] void broken_invariant(const char* condition, const char* file, int line, const std::string& detail);

#define FUZZ_CHECK(condition) FUZZ_CHECK_DETAIL(condition, std::string())
#define FUZZ_CHECK_DETAIL(condition, detail) \
    do {                                     \
        if (!(condition)) broken_invariant(#condition, __FILE__, __LINE__, (detail)); \
    } while (0)

// Bytes as C-escaped text, for reports.
std::string escaped(const std::string& bytes);

// One file for the whole process, in $TMPDIR (or /tmp), removed at exit;
// each write replaces its contents.
class FuzzFile {
public:
    explicit FuzzFile(const char* stem);
    const std::string& path() const { return path_; }
    void write(const uint8_t* data, size_t size);

private:
    std::string path_;
    int fd_ = -1;
};

// The files opened with fopen between begin_file_watch and now that are
// still open (the targets link with --wrap=fopen,--wrap=fclose). A program
// ends on a run-time error, so a file open at a fatal stop is never closed,
// and the quiz keeps its word bank open on purpose; in a process that runs
// the loaders millions of times those files would use up the descriptors.
void begin_file_watch();
size_t files_left_open();
// Closes them and ends the watch.
void close_files_left_open();
