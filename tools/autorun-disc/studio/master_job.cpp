/*
 * Runs the master command as a child process and turns its output into a progress figure that can
 * be polled. Start opens a pipe, spawns the child and hands the read end to a thread running
 * Follow, which reads lines until the output ends, then collects the exit status. mutex_ guards
 * the fields that Start, Follow and Status share. One run goes at a time, and running_ turns false
 * only after the child has been waited for.
 */
#include "master_job.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

// POSIX leaves it to the program to declare this; the child gets the same environment.
extern char** environ;

namespace autorun::studio {

namespace {

bool Has(const std::string& line, const char* piece) {
    return line.find(piece) != std::string::npos;
}

// A "NN.N%" figure in the line, or -1.
double Percent(const std::string& line) {
    // Walks back from the first '%' over digits and dots: "at 37.5% done" gives 37.5. A '%' with
    // no figure right before it gives -1.
    const size_t sign = line.find('%');
    if (sign == std::string::npos) return -1;
    size_t start = sign;
    while (start > 0 && (std::isdigit(static_cast<unsigned char>(line[start - 1])) || line[start - 1] == '.'))
        --start;
    if (start == sign) return -1;
    return std::atof(line.substr(start, sign - start).c_str());
}

}  // namespace

// The first match wins, so the order of the tests decides for a line that holds several of these
// pieces.
int MasterProgress(const std::string& line) {
    if (Has(line, "autorun-disc master: checking")) return 5;
    if (Has(line, "autorun-disc master: refused")) return 100;
    if (Has(line, "autorun-disc master: writing")) return 15;
    if (Has(line, "autorun-disc master: wrote")) return 100;
    if (Has(line, "files added")) return 30;
    if (Has(line, "Writing:")) {
        const double p = Percent(line);
        // Maps the writing phase onto 30 to 80: 40.0% gives 50, and 100% gives 80, where the next
        // stage begins.
        if (p >= 0) return 30 + static_cast<int>(p * 0.5);
    }
    if (Has(line, "ISO image produced")) return 80;
    if (Has(line, "completed successfully")) return 90;
    return -1;
}

MasterJob::~MasterJob() {
    // Destroying a joinable std::thread ends the program, so this waits, for as long as the child
    // still runs.
    if (thread_.joinable()) thread_.join();
}

bool MasterJob::Start(const std::string& tool, const std::string& disc, const std::string& iso,
                      const std::string& label, std::string* error) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (running_) {
        *error = "a master run is going on already";
        return false;
    }
    // The thread of a finished run stays joinable, and assigning over it would end the program.
    // Joining under the lock cannot hang: running_ is false, so Follow has already let go of the
    // mutex for the last time.
    if (thread_.joinable()) thread_.join();
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the child; the copies made by dup2 below lose that
    // flag and stay open as its stdout and stderr.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        *error = std::string("cannot start master: ") + std::strerror(errno);
        return false;
    }
    std::vector<std::string> argv = {tool, "master", disc, iso, "--label", label};
    std::vector<char*> args;
    // Pointers are taken only once argv is complete, as growing the vector would move the strings;
    // argv has to outlive the spawn.
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, tool.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end left open, Follow would wait for more output even after the
    // child has gone.
    close(fds[1]);
    // posix_spawn returns its error number and need not set errno, hence strerror(rc).
    if (rc != 0) {
        close(fds[0]);
        *error = "cannot start " + tool + ": " + std::strerror(rc);
        return false;
    }
    running_ = true;
    done_ = ok_ = false;
    progress_ = 0;
    stage_ = "starting";
    iso_ = iso;
    error_.clear();
    thread_ = std::thread(&MasterJob::Follow, this, fds[0], pid);
    return true;
}

void MasterJob::Follow(int fd, int pid) {
    std::string pending, last_line;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // Zero means that all write ends are closed; a read error ends the loop the same way.
        if (n <= 0) break;
        pending.append(buffer, static_cast<size_t>(n));
        size_t end;
        // A read can end in mid-line: of "ab\ncd", "ab" is handled now and "cd" waits in `pending`
        // for its newline.
        while ((end = pending.find('\n')) != std::string::npos) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (line.empty()) continue;
            std::lock_guard<std::mutex> lock(mutex_);
            const int p = MasterProgress(line);
            // Lines without a figure give -1 and leave the bar alone, and it never moves back
            // within a run.
            if (p > progress_) progress_ = p;
            stage_ = line;
            if (line.rfind("autorun-disc master:", 0) == 0) last_line = line;
        }
    }
    close(fd);
    int status = 0;
    // Waits without holding the mutex, so that Status can still answer meanwhile.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    std::lock_guard<std::mutex> lock(mutex_);
    running_ = false;
    done_ = true;
    // A child ended by a signal counts as failed too; error_ then gets the last line master itself
    // printed, if there was one.
    ok_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (ok_)
        progress_ = 100;
    else
        error_ = last_line.empty() ? "master failed" : last_line;
}

nlohmann::json MasterJob::Status() {
    std::lock_guard<std::mutex> lock(mutex_);
    return {{"running", running_}, {"progress", progress_}, {"stage", stage_}, {"done", done_},
            {"ok", ok_},           {"iso", iso_},           {"error", error_}};
}

}  // namespace autorun::studio
