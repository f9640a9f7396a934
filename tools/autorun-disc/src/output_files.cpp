#include "output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace autorun::disc {

namespace fs = std::filesystem;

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
    for (const Staged& s : staged_) unlink(s.temp.c_str());
}

bool StagedOutputs::Stage(const std::string& path, std::string* temp, std::string* error) {
    const fs::path target(path);
    const std::string stem = (target.parent_path() / ("." + target.filename().string())).string();
    // A name of our own, made exclusively and never through a link; the mode
    // as a newly created file of the user's has it.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = stem + "." + std::to_string(getpid()) + "-" +
                                 std::to_string(staged_.size()) + "-" + std::to_string(attempt) + ".tmp";
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            close(fd);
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
        staged_.erase(staged_.begin());
    }
    return true;
}

}  // namespace autorun::disc
