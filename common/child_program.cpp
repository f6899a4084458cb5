// Child programs over fork and exec.
#include "child_program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>

#ifdef __APPLE__
#include <mach-o/dyld.h>
#endif

#include "console.h"

namespace {

std::string directory_override;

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

// The child starts with the signals a program normally has: an ignored
// Ctrl-C would otherwise survive exec.
void run_child(const std::string& path, const std::string& file_name) {
    for (int signal_number : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP}) std::signal(signal_number, SIG_DFL);
    execl(path.c_str(), file_name.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

// While the child runs, Ctrl-C is the child's alone.
void wait_for_child(pid_t child) {
    struct sigaction ignore {
    }, old_interrupt{}, old_quit{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &old_interrupt);
    sigaction(SIGQUIT, &ignore, &old_quit);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    sigaction(SIGINT, &old_interrupt, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
}

}  // namespace

std::string program_directory() {
    if (!directory_override.empty()) return directory_override;
    std::string path = executable_path();
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

void set_program_directory(const std::string& directory) { directory_override = directory; }

void start_child(const std::string& file_name) {
    std::string path = program_directory() + "/" + file_name;
    if (access(path.c_str(), X_OK) != 0) return;
    suspend_console();
    pid_t child = fork();
    if (child == 0) run_child(path, file_name);
    if (child > 0) wait_for_child(child);
    resume_console();
}
