#include "output_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace autorun::disc {

namespace fs = std::filesystem;

namespace {

// The temporary files of every set not yet committed, so that an interrupt
// (Ctrl-C, a closed terminal, kill) removes them before the tool ends.
std::vector<std::string> g_temps;
const int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

void RemoveTempsAndEnd(int signal_number) {
    for (const std::string& t : g_temps) unlink(t.c_str());
    signal(signal_number, SIG_DFL);
    raise(signal_number);
}

// While g_temps changes, the handler must not read it.
class EndingSignalsHeld {
public:
    EndingSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (int s : kEndingSignals) sigaddset(&held, s);
        sigprocmask(SIG_BLOCK, &held, &before_);
    }
    ~EndingSignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

private:
    sigset_t before_;
};

void WatchSignals() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    for (int s : kEndingSignals) {
        struct sigaction old;
        if (sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        struct sigaction action = {};
        action.sa_handler = RemoveTempsAndEnd;
        sigaction(s, &action, nullptr);
    }
    // Past a file-size limit a write fails (and is reported) instead of
    // ending the tool with the temporary files left behind.
    signal(SIGXFSZ, SIG_IGN);
}

void Forget(const std::string& temp) {
    EndingSignalsHeld held;
    g_temps.erase(std::remove(g_temps.begin(), g_temps.end(), temp), g_temps.end());
}

}  // namespace

std::string OutputProblem(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0)
        return errno == ENOENT ? "" : std::string("cannot be examined: ") + std::strerror(errno);
    if (S_ISREG(st.st_mode)) return "";
    if (S_ISLNK(st.st_mode)) return "is a symbolic link, which is never written through; remove it first";
    if (S_ISDIR(st.st_mode)) return "is a directory; remove it or name another output";
    if (S_ISFIFO(st.st_mode)) return "is a FIFO; remove it or name another output";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "is a device; name a file instead";
    return "is not a regular file; remove it or name another output";
}

StagedOutputs::~StagedOutputs() {
    for (const Staged& s : staged_) {
        unlink(s.temp.c_str());
        Forget(s.temp);
    }
}

bool StagedOutputs::Stage(const std::string& path, std::string* temp, std::string* error) {
    WatchSignals();
    const fs::path target(path);
    const std::string stem = (target.parent_path() / ("." + target.filename().string())).string();
    // A name of our own, made exclusively and never through a link; the mode
    // as a newly created file of the user's has it.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = stem + "." + std::to_string(getpid()) + "-" +
                                 std::to_string(staged_.size()) + "-" + std::to_string(attempt) + ".tmp";
        EndingSignalsHeld held;
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            close(fd);
            g_temps.push_back(name);
            staged_.push_back({name, path});
            *temp = name;
            return true;
        }
        if (errno != EEXIST) break;
    }
    *error = "cannot make a temporary file beside " + path + ": " + std::strerror(errno);
    return false;
}

bool StagedOutputs::Commit(std::string* error) {
    // Once more just before: what stands at a path may have changed.
    for (const Staged& s : staged_) {
        const std::string problem = OutputProblem(s.path);
        if (!problem.empty()) {
            *error = s.path + " " + problem;
            return false;
        }
    }
    while (!staged_.empty()) {
        const Staged& s = staged_.front();
        if (rename(s.temp.c_str(), s.path.c_str()) != 0) {
            *error = "cannot rename " + s.temp + " to " + s.path + ": " + std::strerror(errno);
            return false;
        }
        Forget(s.temp);
        staged_.erase(staged_.begin());
    }
    return true;
}

}  // namespace autorun::disc
