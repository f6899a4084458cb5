// The fuzz targets' shared support.
#include "fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "run_time_error.h"

namespace {

// Throwing unwinds out of the code under test, so a fuzz target can catch the stop and go on to
// its next input in the same process.
void throwing_stop(int number, const std::string& what) { throw FuzzStop{number, what}; }

bool watching = false;
// Streams opened through __wrap_fopen while `watching` is set and not yet closed through
// __wrap_fclose.
std::vector<std::FILE*> watched;

}  // namespace

void install_fuzz_stop() { set_fatal_stop(throwing_stop); }

void broken_invariant(const char* condition, const char* file, int line, const std::string& detail) {
    std::fprintf(stderr, "==fuzz== broken invariant at %s:%d: %s\n", file, line, condition);
    if (!detail.empty()) std::fprintf(stderr, "==fuzz== %s\n", detail.c_str());
    // Flushed by hand because abort need not flush stdio streams.
    std::fflush(stderr);
    std::abort();
}

std::string escaped(const std::string& bytes) {
    std::string text = "\"";
    for (char byte : bytes) {
        // Where char is signed, a byte such as 0x80 would be negative and print as ffffff80; the
        // cast keeps it to two digits. A quote becomes \x22, so it cannot be taken for the closing
        // one.
        auto ch = static_cast<unsigned char>(byte);
        if (ch >= 32 && ch < 127 && ch != '"' && ch != '\\') {
            text += static_cast<char>(ch);
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", ch);
            text += code;
        }
    }
    return text + "\"";
}

namespace {
std::vector<std::string> files_to_remove;
void remove_fuzz_files() {
    for (const std::string& path : files_to_remove) unlink(path.c_str());
}
}  // namespace

FuzzFile::FuzzFile(const char* stem) {
    const char* directory = std::getenv("TMPDIR");
    std::string pattern = std::string(directory && *directory ? directory : "/tmp") + "/" + stem + "-XXXXXX";
    // mkstemp writes the chosen name over the X's, so it needs a writable buffer that ends in a
    // null byte.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = mkstemp(name.data());
    if (fd_ < 0) {
        std::perror("fuzz: mkstemp");
        std::abort();
    }
    path_ = name.data();
    // The list is empty only before the first file, so the handler is registered once.
    if (files_to_remove.empty()) std::atexit(remove_fuzz_files);
    files_to_remove.push_back(path_);
}

void FuzzFile::write(const uint8_t* data, size_t size) {
    // Written over, then cut to size: truncating to nothing first would
    // make some file systems (ext4) flush the file at every close.
    size_t done = 0;
    while (done < size) {
        // A short write continues at `done`; the explicit offset makes the file position
        // irrelevant.
        ssize_t written = pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
        if (written <= 0) {
            std::perror("fuzz: pwrite");
            std::abort();
        }
        done += static_cast<size_t>(written);
    }
    // Needed when the new contents are shorter: 4 bytes written over 10 would leave 6 old ones.
    if (ftruncate(fd_, static_cast<off_t>(size)) != 0) {
        std::perror("fuzz: ftruncate");
        std::abort();
    }
}

void begin_file_watch() {
    watched.clear();
    watching = true;
}

size_t files_left_open() { return watched.size(); }

extern "C" int __real_fclose(std::FILE* file);

void close_files_left_open() {
    watching = false;
    // Calls the real fclose, which leaves `watched` alone while the loop walks it.
    for (std::FILE* file : watched) __real_fclose(file);
    watched.clear();
}

// The linker sends the program's fopen and fclose here.
extern "C" std::FILE* __real_fopen(const char* path, const char* mode);

extern "C" std::FILE* __wrap_fopen(const char* path, const char* mode) {
    std::FILE* file = __real_fopen(path, mode);
    if (file && watching) watched.push_back(file);
    return file;
}

extern "C" int __wrap_fclose(std::FILE* file) {
    if (watching) {
        for (size_t i = 0; i < watched.size(); ++i) {
            if (watched[i] == file) {
                // Removed before the real close, after which the pointer is no longer valid. A
                // file opened before the watch is not found here and is simply closed.
                watched.erase(watched.begin() + static_cast<long>(i));
                break;
            }
        }
    }
    return __real_fclose(file);
}
