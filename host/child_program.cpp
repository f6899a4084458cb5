// Child programs over fork and exec.
#include "child_program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "console.h"
#include "program_directory.h"

namespace {

// The child starts with the signals a program normally has: an ignored
// Ctrl-C would otherwise survive exec.
void run_child(const std::string& path, const std::string& file_name, const std::vector<std::string>& arguments) {
    for (int signal_number : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP}) std::signal(signal_number, SIG_DFL);
    std::vector<char*> argv{const_cast<char*>(file_name.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    _exit(127);
}

volatile std::sig_atomic_t running_child = 0;
volatile std::sig_atomic_t passed_on_signal = 0;

// A request to end sent to this program alone is passed on to the child, so
// that both end now instead of when the learner leaves the child.
void pass_on_to_child(int signal_number) {
    passed_on_signal = signal_number;
    if (running_child > 0) kill(static_cast<pid_t>(running_child), signal_number);
}

// Starts the child and waits for it. While it runs, Ctrl-C is the child's
// alone, and SIGTERM and SIGHUP go on to it; once it has ended, such a
// signal is raised here again for the program's own handling. Ctrl-Z too is
// the child's: this program stops only once the child has stopped (and put
// the terminal back for the shell), so the shell never takes the terminal
// while the child still holds it. The handlers are in place before the
// fork, so no signal falls between the two.
ChildEnd run_and_wait(const std::string& path, const std::string& file_name,
                      const std::vector<std::string>& arguments) {
    struct sigaction ignore {
    }, pass_on{}, old_interrupt{}, old_quit{}, old_terminate{}, old_hangup{}, old_stop{};
    ignore.sa_handler = SIG_IGN;
    pass_on.sa_handler = pass_on_to_child;
    sigemptyset(&pass_on.sa_mask);
    running_child = 0;
    passed_on_signal = 0;
    sigaction(SIGINT, &ignore, &old_interrupt);
    sigaction(SIGQUIT, &ignore, &old_quit);
    sigaction(SIGTERM, &pass_on, &old_terminate);
    sigaction(SIGHUP, &pass_on, &old_hangup);
    sigaction(SIGTSTP, &ignore, &old_stop);
    ChildEnd end{true, 127, 0};  // a fork that fails is a program that could not run
    pid_t child = fork();
    if (child == 0) run_child(path, file_name, arguments);
    if (child > 0) {
        running_child = child;
        if (passed_on_signal != 0) kill(child, passed_on_signal);
        int status = 0;
        for (;;) {
            pid_t got = waitpid(child, &status, WUNTRACED);
            if (got < 0 && errno == EINTR) continue;
            if (got == child && WIFSTOPPED(status)) {
                raise(SIGSTOP);  // on with the child when the shell continues the job
                continue;
            }
            break;
        }
        end.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
        end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    running_child = 0;
    sigaction(SIGINT, &old_interrupt, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    sigaction(SIGTERM, &old_terminate, nullptr);
    sigaction(SIGHUP, &old_hangup, nullptr);
    sigaction(SIGTSTP, &old_stop, nullptr);
    if (passed_on_signal != 0) raise(passed_on_signal);
    return end;
}

}  // namespace

bool child_failed(const ChildEnd& end) {
    return end.started && (end.signal != 0 || (end.exit_code != 0 && end.exit_code != 255));
}

ChildEnd start_child(const std::string& file_name, FailureLine failure_line,
                     const std::vector<std::string>& arguments) {
    // Only from the program's own folder: where it is not known, the child
    // counts as missing (never taken from the current folder).
    std::string folder = program_directory();
    if (folder.empty()) return ChildEnd{};
    std::string path = folder + "/" + file_name;
    if (access(path.c_str(), X_OK) != 0) return ChildEnd{};
    suspend_console();
    ChildEnd end = run_and_wait(path, file_name, arguments);
    if (failure_line && child_failed(end)) tell_after_child(failure_line(end));
    resume_console();
    return end;
}
