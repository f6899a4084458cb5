// Where the memory lives and how its files are written: the state folder
// ($XDG_STATE_HOME/verdalumo, else ~/.local/state/verdalumo, made 0700),
// the lock that lets one program at a time change it, the whole-file
// rewrite that leaves either the old file or the new one, and the append
// of one line. Each operation gives false and a reason instead of stopping.
#pragma once
#include <string>

// The state folder's path from the environment; empty when neither
// XDG_STATE_HOME (an absolute path) nor HOME names a place.
std::string state_folder_path();

// Makes the folder and any missing parents, each 0700, and checks that a
// file can be made in it.
bool make_state_folder(const std::string& folder, std::string& why);

// The exclusive lock of the folder, held for one read-change-write: an
// flock on the file "lock" in it, released by unlock_state_folder or by
// the end of the process, however it ends.
struct StateLock {
    int fd = -1;
};
bool lock_state_folder(const std::string& folder, StateLock& lock, std::string& why);
void unlock_state_folder(StateLock& lock);

// Replaces a file whole: a temporary file in the same folder, written and
// synced, renamed over the file, and the folder synced, so that a crash at
// any moment leaves the old content or the new, never a mixture.
bool rewrite_file(const std::string& path, const std::string& bytes, std::string& why);

// Reads a whole file; false with errno's reason when it cannot be read
// (a missing file gives true and missing set).
bool read_whole_file(const std::string& path, std::string& bytes, bool& missing, std::string& why);

// What tells one version of a file from another: its inode, size and
// time of change (all 0 for a missing file). A rename over the file gives
// it a new inode, so a rewrite by another program never looks the same.
struct FileStamp {
    unsigned long device = 0, inode = 0;
    long long size = 0, changed_seconds = 0, changed_nanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp stamp_of(const std::string& path);

// A text from outside (a path) with its control characters as "?", fit for
// a terminal.
std::string printable(const std::string& text);
