// The sound PlaySound was last asked for, parsed once and kept while its
// file stays the same, so that a hover costs a stat, not a read.
#ifndef AUTORUN_PLATFORM_WINMM_WAVE_CACHE_H
#define AUTORUN_PLATFORM_WINMM_WAVE_CACHE_H

#include <platform/backend.h>

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace autorun::platform {

class WaveCache {
public:
    // Far more than any short sound needs; a bigger file is not played.
    static constexpr off_t kMaxWaveBytes = 8 << 20;

    // The wave in the regular file at `host_path`, or NULL when it is no
    // regular file, is too big, or is not a wave the backends can play. The
    // file is read (in one read) only when its identity, size or time of
    // last change differs from the last call's; the answer, a refusal too,
    // is kept until then.
    const Wave* Load(const std::string& host_path);

    // How many times a file was read, for tests.
    int reads() const { return reads_; }

private:
    struct Identity {
        std::string path;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = -1;
        int64_t mtime_ns = -1;
        bool operator==(const Identity& o) const {
            return path == o.path && device == o.device && inode == o.inode && size == o.size &&
                   mtime_ns == o.mtime_ns;
        }
    };

    bool valid_ = false;
    Identity identity_;
    bool playable_ = false;
    Wave wave_;
    int reads_ = 0;
};

}  // namespace autorun::platform

#endif
