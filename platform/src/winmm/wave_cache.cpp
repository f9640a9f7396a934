/*
 * Keeps one parsed wave together with the identity of the file it came from, and reads again only
 * when that identity changes. The returned pointer refers to the cache's own wave, so a later Load
 * that finds another file or a change overwrites what it points to.
 */
#include "winmm/wave_cache.h"

#include "shared/host_file.h"
#include "winmm/wave_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace autorun::platform {

namespace {

// read may deliver less than asked, so it loops until the buffer is full.
bool ReadWhole(int fd, std::vector<uint8_t>* bytes) {
    size_t got = 0;
    while (got < bytes->size()) {
        const ssize_t r = read(fd, bytes->data() + got, bytes->size() - got);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;  // the file shrank, or cannot be read
        got += static_cast<size_t>(r);
    }
    return true;
}

}  // namespace

const Wave* WaveCache::Load(const std::string& host_path) {
    struct stat st;
    // stat never waits, whatever the path names; a FIFO is never opened.
    if (stat(host_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        valid_ = false;
        return nullptr;
    }
    Identity now;
    now.path = host_path;
    now.device = st.st_dev;
    now.inode = st.st_ino;
    now.size = st.st_size;
    now.mtime_ns = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    if (valid_ && now == identity_) return playable_ ? &wave_ : nullptr;

    // Recorded before the checks below, so an oversized or unparsable file is refused next time
    // without being read. Failures to open or read clear valid_ again and are retried.
    valid_ = true;
    identity_ = now;
    playable_ = false;
    wave_ = Wave();
    if (now.size > kMaxWaveBytes) return nullptr;
    const int fd = OpenRegularFile(host_path, O_RDONLY);
    if (fd < 0) {
        valid_ = false;  // perhaps readable later, without any other change
        return nullptr;
    }
    ++reads_;
    std::vector<uint8_t> bytes(static_cast<size_t>(now.size));
    const bool whole = ReadWhole(fd, &bytes);
    close(fd);
    if (!whole) {
        valid_ = false;
        return nullptr;
    }
    playable_ = ParseWaveFile(bytes.data(), bytes.size(), &wave_, nullptr);
    return playable_ ? &wave_ : nullptr;
}

}  // namespace autorun::platform
