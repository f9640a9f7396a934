/*
 * Starts a program detached from the caller, or hands a file that is not executable to xdg-open.
 * It forks twice: the first child opens a new session and exits at once, and the grandchild runs
 * the program. A close-on-exec pipe reports back, so the call returns once exec has succeeded or
 * failed, without waiting for the program to finish.
 */
#include <platform/process_start.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace autorun::platform {

namespace {

std::string FindOnPath(const char* name) {
    const char* path = std::getenv("PATH");
    if (!path) return std::string();
    std::string all = path;
    size_t start = 0;
    // For "/a:/b" (size 5) start is 0, then 3, then 6, which ends the loop; empty entries are
    // skipped.
    while (start <= all.size()) {
        size_t end = all.find(':', start);
        if (end == std::string::npos) end = all.size();
        std::string dir = all.substr(start, end - start);
        if (!dir.empty()) {
            std::string candidate = dir + "/" + name;
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return std::string();
}

}  // namespace

bool StartDetachedProgram(const StartRequest& request) {
    if (request.resolved.empty()) return false;
    struct stat st;
    // Directories usually carry the execute bit too, so access() alone would let them through.
    if (stat(request.resolved.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    std::string program = request.resolved;
    std::string opener;
    const bool executable = access(program.c_str(), X_OK) == 0;
    if (!executable) {
        opener = FindOnPath("xdg-open");
        if (opener.empty()) return false;
    }
    // Everything the child needs is ready before fork: it only calls
    // async-signal-safe functions.
    const char* argv_exec[] = {program.c_str(), nullptr};
    const char* argv_open[] = {opener.c_str(), program.c_str(), nullptr};
    const char* const* argv = executable ? argv_exec : argv_open;
    const char* path = executable ? program.c_str() : opener.c_str();
    const char* dir = request.directory.empty() ? "." : request.directory.c_str();

    // The installer reads nothing the terminal types: its input is
    // /dev/null, its output and errors stay where the menu's go, for
    // installers that log.
    const int no_input = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (no_input < 0) return false;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        close(no_input);
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        close(no_input);
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (child == 0) {
        close(fds[0]);
        setsid();
        const pid_t grandchild = fork();
        // The grandchild is orphaned here, so the caller never has to reap it. _exit skips the
        // exit handlers and stdio buffers copied from the parent.
        if (grandchild != 0) _exit(grandchild < 0 ? 1 : 0);
        int err = 0;
        // The descriptor dup2 makes is not close-on-exec, so standard input stays open in the
        // program.
        if (dup2(no_input, STDIN_FILENO) < 0 || chdir(dir) != 0) {
            err = errno;
        } else {
            execv(path, const_cast<char* const*>(argv));
            err = errno;
        }
        // exec failed: tell the parent through the pipe, which exec would have closed.
        ssize_t ignored = write(fds[1], &err, sizeof err);
        (void)ignored;
        _exit(127);
    }
    close(no_input);
    // While the parent held its own write end, the read below would never see end of file.
    close(fds[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    int err = 0;
    ssize_t n;
    do {
        n = read(fds[0], &err, sizeof err);
    } while (n < 0 && errno == EINTR);
    close(fds[0]);
    const bool forked = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // End of file without data means exec closed the pipe; a failed second fork looks the same
    // there, hence the exit status.
    return forked && n == 0;
}

}  // namespace autorun::platform
