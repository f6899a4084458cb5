// Record files over stdio.
#include "record_file.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "console.h"
#include "program_directory.h"
#include "run_time_error.h"

namespace {

// stat follows links, so a link to a regular file counts; a folder or device of that name does
// not.
bool file_exists(const std::string& name) {
    struct stat info;
    return stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

[[noreturn]] void system_error(int error_number, const std::string& action, const std::string& name) {
    int number = error_number == ENOENT ? ERROR_FILE_NOT_FOUND : error_number;
    run_time_error(number, action + " " + name + ": " + std::strerror(error_number));
}

// The path of a file in a folder ("" for the current one): the name itself,
// or else, of the files whose names differ from it only in letter case,
// the first in byte order, whatever order the folder lists them in.
// Empty when there is none.
std::string find_in_folder(const std::string& folder, const std::string& name) {
    std::string prefix = folder.empty() ? "" : folder + "/";
    // An exact match wins without the folder being listed.
    if (file_exists(prefix + name)) return prefix + name;
    DIR* directory = opendir(folder.empty() ? "." : folder.c_str());
    if (!directory) return "";
    std::string found;
    while (dirent* entry = readdir(directory)) {
        if (strcasecmp(entry->d_name, name.c_str()) != 0) continue;
        // Keeps the smallest name in byte order. For "esp.reg", with "Esp.reg" and "ESP.REG"
        // present, the second wins because "S" (83) comes before "s" (115).
        if (!found.empty() && std::strcmp(entry->d_name, found.c_str()) >= 0) continue;
        // Tested before the name is kept, so a folder with a smaller name cannot hide a real file.
        if (file_exists(prefix + entry->d_name)) found = entry->d_name;
    }
    closedir(directory);
    return found.empty() ? "" : prefix + found;
}

// The folder a found path stands in, as an error line names it.
std::string folder_named(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash != std::string::npos) return path.substr(0, slash);
    char here[PATH_MAX];
    return getcwd(here, sizeof here) ? std::string("the current folder ") + here : "the current folder";
}

}  // namespace

// The current folder is searched in full first, so a file there in other letter case beats an
// exact name in the program's folder. An empty own_folder must be skipped, since find_in_folder
// takes "" for the current folder.
std::string find_course_file(const std::string& name) {
    std::string found = find_in_folder("", name);
    std::string own_folder = program_directory();
    return found.empty() && !own_folder.empty() ? find_in_folder(own_folder, name) : found;
}

// Each failure goes to run_time_error, so a caller that gets a RecordFile back has an open file.
// record_size must not be 0, as sizes are divided by it.
RecordFile open_record_file(const std::string& name, long record_size, long most_records) {
    RecordFile records;
    records.name = name;
    records.record_size = record_size;
    std::string path = find_course_file(name);
    if (path.empty()) run_time_error(ERROR_FILE_NOT_FOUND, "file not found: " + name);
    records.file = std::fopen(path.c_str(), "rb");
    if (!records.file) system_error(errno, "cannot open", name + " in " + folder_named(path));
    struct stat info;
    // Asks the open file, not the path, so the size belongs to the file that will be read.
    if (fstat(fileno(records.file), &info) != 0) system_error(errno, "cannot read", name);
    // Only whole records count. With records of 100 bytes and at most 5, a file of 599 bytes
    // passes and one of 600 is refused.
    if (info.st_size / record_size > most_records) {
        run_time_error(EFBIG, "file too large: " + name + " in " + folder_named(path) + " (" +
                                  std::to_string(info.st_size) + " bytes; at most " +
                                  std::to_string(most_records) + " records of " + std::to_string(record_size) + ")");
    }
    records.size_in_bytes = static_cast<long>(info.st_size);
    return records;
}

// A short read is either a device error or the end of the file; ferror tells them apart. A piece
// shorter than a record at the end also stops with error 100.
void read_next_record(RecordFile& records, unsigned char* buffer) {
    end_if_signalled();
    size_t got = std::fread(buffer, 1, static_cast<size_t>(records.record_size), records.file);
    if (got == static_cast<size_t>(records.record_size)) return;
    if (std::ferror(records.file)) system_error(errno, "cannot read", records.name);
    run_time_error(ERROR_READ_PAST_END, "read past end of file: " + records.name);
}

// Compares positions because feof turns true only after a read has failed, and here that read
// would stop the program. In 250 bytes with records of 100, this is still false after two records,
// so loops over such a file must go by record_count.
bool at_end_of_file(const RecordFile& records) {
    long position = std::ftell(records.file);
    if (position < 0) system_error(errno, "cannot read", records.name);
    return position >= records.size_in_bytes;
}

long record_count(const RecordFile& records) { return records.size_in_bytes / records.record_size; }

// fseek accepts a position past the end; the error then comes at the next read.
void seek_record(RecordFile& records, long number) {
    if (std::fseek(records.file, number * records.record_size, SEEK_SET) != 0) {
        system_error(errno, "cannot position in", records.name);
    }
}

void close_record_file(RecordFile& records) {
    if (records.file && std::fclose(records.file) != 0) {
        // fclose gives up the handle even when it fails, so the pointer is cleared before the
        // error is raised.
        records.file = nullptr;
        system_error(errno, "cannot close", records.name);
    }
    records.file = nullptr;
}
