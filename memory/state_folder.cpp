// The state folder's file operations, straight over POSIX calls.
#include "state_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// What failed and why, from errno.
std::string reason(const std::string& what) { return printable(what) + ": " + std::strerror(errno); }

// Writes all bytes, going on after short writes and interruptions.
bool write_all(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal that arrives before any byte is written gives EINTR; nothing was taken, so the
        // same call is repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // If write takes 4096 of 10000 bytes, the next call starts at byte 4096 with 5904 left.
        done += static_cast<size_t>(n);
    }
    return true;
}

// Makes one folder 0700 unless it is there.
bool make_folder(const std::string& path, std::string& why) {
    if (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) {
        // EEXIST also comes when a plain file has the name, so stat decides; a symbolic link to a
        // folder passes.
        struct stat info;
        if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return true;
        errno = ENOTDIR;
    }
    why = reason(path);
    return false;
}

// Syncs a folder, so that a rename in it survives a crash.
bool sync_folder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// The folder that holds a path.
std::string folder_of(const std::string& path) {
    size_t slash = path.rfind('/');
    // "cards" gives ".", "/cards" gives "/" and "/a/b/cards" gives "/a/b".
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string printable(const std::string& text) {
    std::string out = text;
    for (char& ch : out) {
        // Without the cast, a signed char would make the bytes of UTF-8 letters negative, below
        // 0x20, and turn them into "?".
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) ch = '?';
    }
    return out;
}

FileStamp stamp_of(const std::string& path) {
    struct stat info;
    // Any failure of stat, not just a missing file, gives the stamp of zeros.
    if (::stat(path.c_str(), &info) != 0) return FileStamp{};
#ifdef __APPLE__
    const struct timespec& changed = info.st_ctimespec;
#else
    const struct timespec& changed = info.st_ctim;
#endif
    return FileStamp{static_cast<unsigned long>(info.st_dev), static_cast<unsigned long>(info.st_ino),
                     static_cast<long long>(info.st_size), static_cast<long long>(changed.tv_sec),
                     static_cast<long long>(changed.tv_nsec)};
}

std::string state_folder_path() {
    const char* state = std::getenv("XDG_STATE_HOME");
    // An empty or relative value is passed over and HOME is tried next.
    if (state && state[0] == '/') return std::string(state) + "/verdalumo";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/state/verdalumo";
    return "";
}

bool make_state_folder(const std::string& folder, std::string& why) {
    if (folder.empty()) {
        why = "neither XDG_STATE_HOME nor HOME names a folder";
        return false;
    }
    // The search starts at 1 to skip the root's slash: "/a/b/c" makes "/a" and "/a/b" here, and
    // the folder itself after the loop.
    for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
        if (!make_folder(folder.substr(0, slash), why)) return false;
    }
    if (!make_folder(folder, why)) return false;
    // New files are made in it (the temporary card file): a folder that
    // only its lock file could be opened in is no place for the memory.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        why = reason(folder);
        return false;
    }
    // Taking the lock once shows that its file can be made and opened; this waits while another
    // program holds it.
    StateLock lock;
    if (!lock_state_folder(folder, lock, why)) return false;
    unlock_state_folder(lock);
    return true;
}

bool lock_state_folder(const std::string& folder, StateLock& lock, std::string& why) {
    std::string path = folder + "/lock";
    // O_CLOEXEC matters for the lock: a program started by exec would otherwise inherit the
    // descriptor and could keep the flock held after this one closes it.
    lock.fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock.fd < 0) {
        why = reason(path);
        return false;
    }
    // Without LOCK_NB the call blocks until the holder lets go; a signal only interrupts the wait,
    // which then starts again.
    while (::flock(lock.fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            why = reason(path);
            ::close(lock.fd);
            // Back to -1, so that a later unlock_state_folder does not close a number that may by
            // then belong to another file.
            lock.fd = -1;
            return false;
        }
    }
    return true;
}

void unlock_state_folder(StateLock& lock) {
    if (lock.fd >= 0) ::close(lock.fd);  // closing the file releases its flock
    lock.fd = -1;
}

bool rewrite_file(const std::string& path, const std::string& bytes, std::string& why) {
    std::string temporary = path + ".new";  // only a lock holder writes it
    // O_TRUNC empties a temporary file left behind by a run that ended before its rename.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = reason(temporary);
        return false;
    }
    // The bytes must reach the disk before the rename, or a crash could leave the new name on
    // incomplete content.
    bool written = write_all(fd, bytes) && ::fsync(fd) == 0;
    // close can still report a failed write, so its result counts too; it runs even after a
    // failure, to give the descriptor back.
    if (::close(fd) != 0) written = false;
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        // The reason is built before unlink, which may change errno. If the writing went well,
        // only the rename can have failed, so the final path is named.
        why = reason(written ? path : temporary);
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename is already done here: false then means that the new content is in place but may
    // not survive a crash.
    if (!sync_folder(folder_of(path))) {
        why = reason(folder_of(path));
        return false;
    }
    return true;
}

bool read_whole_file(const std::string& path, std::string& bytes, bool& missing, std::string& why) {
    // A missing file thus gives true with empty bytes, just like an empty file; only the missing
    // flag tells them apart.
    bytes.clear();
    missing = false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            missing = true;
            return true;
        }
        why = reason(path);
        return false;
    }
    char buffer[65536];
    for (;;) {
        // A read may give fewer bytes than asked, so only 0 means the end of the file.
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = reason(path);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}
