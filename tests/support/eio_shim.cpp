// Preloaded into a program under test (LD_PRELOAD), this makes every read of
// the files named in AUTORUN_EIO_FILES fail with EIO, as a scratched disc
// does: read, pread and readv on a descriptor whose file has one of those
// base names (a comma-separated list, matched exactly). Opening the file,
// and every other file, works as usual.
#include <dlfcn.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool IsInjected(int fd) {
    const char* names = std::getenv("AUTORUN_EIO_FILES");
    if (names == nullptr || *names == '\0') return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0) return false;
    target[n] = '\0';
    const char* slash = std::strrchr(target, '/');
    const char* base = slash ? slash + 1 : target;
    const size_t length = std::strlen(base);
    for (const char* at = names; *at;) {
        const char* comma = std::strchr(at, ',');
        const size_t size = comma ? static_cast<size_t>(comma - at) : std::strlen(at);
        if (size == length && std::strncmp(at, base, size) == 0) return true;
        if (!comma) break;
        at = comma + 1;
    }
    return false;
}

template <typename F>
F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

ssize_t read(int fd, void* buffer, size_t count) {
    static auto real = Next<ssize_t (*)(int, void*, size_t)>("read");
    if (IsInjected(fd)) {
        errno = EIO;
        return -1;
    }
    return real(fd, buffer, count);
}

ssize_t pread(int fd, void* buffer, size_t count, off_t offset) {
    static auto real = Next<ssize_t (*)(int, void*, size_t, off_t)>("pread");
    if (IsInjected(fd)) {
        errno = EIO;
        return -1;
    }
    return real(fd, buffer, count, offset);
}

ssize_t pread64(int fd, void* buffer, size_t count, off_t offset) {
    static auto real = Next<ssize_t (*)(int, void*, size_t, off_t)>("pread64");
    if (IsInjected(fd)) {
        errno = EIO;
        return -1;
    }
    return real(fd, buffer, count, offset);
}

ssize_t readv(int fd, const struct iovec* parts, int count) {
    static auto real = Next<ssize_t (*)(int, const struct iovec*, int)>("readv");
    if (IsInjected(fd)) {
        errno = EIO;
        return -1;
    }
    return real(fd, parts, count);
}

}  // extern "C"
