#include "kernel32/named_lock.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace autorun::platform {

namespace {

// A directory only this user can change, or it could be swapped under us.
bool IsPrivateDirectory(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
           (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::string Escaped(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.';
        if (plain && !(c == '.' && out.empty())) {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

uint64_t Fnv1a(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

}  // namespace

std::string LockDirectory() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string dir;
    if (runtime != nullptr && runtime[0] == '/' && IsPrivateDirectory(runtime)) {
        dir = std::string(runtime) + "/autorun";
    } else {
        dir = "/tmp/autorun-" + std::to_string(getuid());
    }
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return std::string();
    return IsPrivateDirectory(dir) ? dir : std::string();
}

std::string LockFileName(const std::string& desktop, const std::string& name) {
    std::string file = Escaped(desktop) + "+" + Escaped(name);
    const size_t kMaxName = 200;  // below every file system's 255 bytes, with room for ".lock"
    if (file.size() > kMaxName) {
        char hash[24];
        std::snprintf(hash, sizeof hash, "-%016llx",
                      static_cast<unsigned long long>(Fnv1a(desktop + '\n' + name)));
        file = file.substr(0, kMaxName - 17) + hash;
    }
    return file + ".lock";
}

int HoldLockFile(const std::string& directory, const std::string& file, bool* existed) {
    // The directory's own lock keeps openers one at a time, so that the
    // first one's moment with an exclusive lock (which tells it is first)
    // is never taken for another holder.
    const int dir_fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd < 0) return -1;
    if (flock(dir_fd, LOCK_EX) != 0) {
        close(dir_fd);
        return -1;
    }
    const std::string path = directory + "/" + file;
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        const bool first = flock(fd, LOCK_EX | LOCK_NB) == 0;
        // Turning the exclusive lock into a shared one, or waiting for the
        // shared one beside other holders: no one holds it exclusively
        // outside the directory's lock, so neither waits.
        if (flock(fd, LOCK_SH) == 0) {
            *existed = !first;
        } else {
            close(fd);
            fd = -1;
        }
    }
    close(dir_fd);  // lets the directory's lock go
    return fd;
}

}  // namespace autorun::platform
