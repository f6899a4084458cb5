// The running program's own folder, from the system.
#include "program_directory.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

#ifdef __APPLE__
#include <mach-o/dyld.h>
#endif

namespace {

std::string directory_override;
std::string started_as;  // the path the program was started by, if it is absolute

// The full path of the running program, "" when the system does not say.
std::string executable_path() {
    char path[PATH_MAX] = {};
#ifdef __APPLE__
    uint32_t size = sizeof path;
    if (_NSGetExecutablePath(path, &size) != 0) return "";
    char resolved[PATH_MAX];
    return realpath(path, resolved) ? resolved : path;
#else
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : "";
#endif
}

// The folder of a path; "" for a path that names none.
std::string folder_of(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

void remember_program_path(const char* path) {
    char resolved[PATH_MAX];
    if (path && path[0] == '/' && realpath(path, resolved)) started_as = resolved;
}

std::string program_directory() {
    if (!directory_override.empty()) return directory_override;
    std::string folder = folder_of(executable_path());
    return folder.empty() ? folder_of(started_as) : folder;
}

void set_program_directory(const std::string& directory) { directory_override = directory; }
