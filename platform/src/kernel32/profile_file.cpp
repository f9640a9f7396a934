#include "kernel32/profile_file.h"

#include "shared/win32_path.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <mutex>
#include <stdexcept>

namespace autorun::platform {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

void AppendUtf8(uint32_t c, std::string* out) {
    if (c < 0x80) {
        *out += static_cast<char>(c);
    } else if (c < 0x800) {
        *out += static_cast<char>(0xC0 | (c >> 6));
        *out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out += static_cast<char>(0xE0 | (c >> 12));
        *out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out += static_cast<char>(0xF0 | (c >> 18));
        *out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 code units from byte 2 on; an unpaired surrogate becomes U+FFFD
// and an odd last byte is dropped.
std::string Utf16ToUtf8(const std::string& raw, bool big_endian) {
    std::string out;
    out.reserve(raw.size() / 2);
    auto unit = [&](size_t at) {
        const auto b0 = static_cast<uint8_t>(raw[at]), b1 = static_cast<uint8_t>(raw[at + 1]);
        return big_endian ? static_cast<uint32_t>(b0 << 8 | b1) : static_cast<uint32_t>(b1 << 8 | b0);
    };
    for (size_t at = 2; at + 1 < raw.size(); at += 2) {
        uint32_t c = unit(at);
        if (c >= 0xD800 && c < 0xDC00 && at + 3 < raw.size()) {
            const uint32_t low = unit(at + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            }
        }
        if (c >= 0xD800 && c < 0xE000) c = 0xFFFD;
        AppendUtf8(c, &out);
    }
    return out;
}

}  // namespace

std::string DecodeProfileText(std::string raw) {
    if (raw.size() >= 3 && raw.compare(0, 3, "\xEF\xBB\xBF") == 0) return raw.substr(3);
    if (raw.size() >= 2 && raw.compare(0, 2, "\xFF\xFE") == 0) return Utf16ToUtf8(raw, false);
    if (raw.size() >= 2 && raw.compare(0, 2, "\xFE\xFF") == 0) return Utf16ToUtf8(raw, true);
    return raw;
}

ProfileFile::ProfileFile(std::string raw) : text_(DecodeProfileText(std::move(raw))) {
    const char* const begin = text_.data();
    const char* const end = begin + text_.size();
    entries_.reserve(static_cast<size_t>(std::count(begin, end, '\n')) + 1);
    // The next LF and the next CR, each looked for again only once passed,
    // so that a file of lone CRs is read in one pass too.
    const char* next_lf = begin - 1;
    const char* next_cr = begin - 1;
    auto next = [end](const char* from, char c) {
        const void* at = std::memchr(from, c, static_cast<size_t>(end - from));
        return at ? static_cast<const char*>(at) : end;
    };
    for (const char* at = begin; at < end;) {
        if (next_lf < at) next_lf = next(at, '\n');
        if (next_cr < at) next_cr = next(at, '\r');
        const char* line_end = std::min(next_lf, next_cr);  // LF, CR LF or a lone CR
        std::string_view line(at, static_cast<size_t>(line_end - at));
        at = line_end + 1;
        if (const void* nul = std::memchr(line.data(), '\0', line.size()))
            line = line.substr(0, static_cast<size_t>(static_cast<const char*>(nul) - line.data()));
        line = Trim(line);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            const size_t close = line.find(']');
            if (close != std::string_view::npos)
                sections_.push_back({Trim(line.substr(1, close - 1)), entries_.size(), 0});
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos || sections_.empty()) continue;
        const std::string_view key = Trim(line.substr(0, eq));
        if (key.empty()) continue;
        entries_.push_back({key, Unquote(Trim(line.substr(eq + 1)))});
        ++sections_.back().entry_count;
    }
}

const ProfileFile::Section* ProfileFile::FindSection(std::string_view name) const {
    for (const Section& s : sections_)
        if (SameName(s.name, name)) return &s;
    return nullptr;
}

const ProfileFile::Entry* ProfileFile::FindEntry(const Section& section, std::string_view key) const {
    for (size_t i = section.first_entry; i < section.first_entry + section.entry_count; ++i)
        if (SameName(entries_[i].key, key)) return &entries_[i];
    return nullptr;
}

namespace {

struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified = {0, 0};

    bool operator==(const Identity& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

Identity IdentityOf(const struct stat& st) {
    return {st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

// The file last read, kept while it stays the same one.
struct Cache {
    std::mutex lock;
    std::string host_path;
    Identity identity;
    std::shared_ptr<const ProfileFile> file;
};

// File times advance in clock ticks of a few milliseconds: a file changed
// again within the tick of its last change keeps its time, and with the same
// size would pass for the same file. A file changed this recently before it
// was read is read again on the next call.
const long long kSettledNs = 100 * 1000 * 1000;

bool Settled(const timespec& modified, const timespec& read_at) {
    const long long m = static_cast<long long>(modified.tv_sec) * 1000000000LL + modified.tv_nsec;
    const long long r = static_cast<long long>(read_at.tv_sec) * 1000000000LL + read_at.tv_nsec;
    return r - m > kSettledNs;
}

Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

void ForgetProfileFiles() {
    Cache& cache = TheCache();
    std::lock_guard<std::mutex> hold(cache.lock);
    cache.file.reset();
}

namespace {

// The whole file from an open descriptor of `size` bytes (it may have
// grown or shrunk since); false on a read error.
bool ReadAll(int fd, size_t size, std::string* bytes) {
    bytes->resize(size);
    size_t got = 0;
    while (got < size) {
        const ssize_t n = read(fd, &(*bytes)[got], size - got);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        got += static_cast<size_t>(n);
    }
    bytes->resize(got);
    if (got < size) return true;
    char chunk[1 << 16];
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes->append(chunk, static_cast<size_t>(n));
    }
}

}  // namespace

std::shared_ptr<const ProfileFile> LoadProfileFile(const char* win32_path) {
    if (!win32_path || !*win32_path) return nullptr;
    const ResolvedPath path = ResolveWin32Path(win32_path);
    struct stat st;
    // Only a regular file: opening a FIFO or a device could block or never end.
    if (!path.exists || stat(path.host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    const int fd = open(path.host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return nullptr;
    struct Closer {
        int fd;
        ~Closer() { close(fd); }
    } closer{fd};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    Cache& cache = TheCache();
    std::lock_guard<std::mutex> hold(cache.lock);
    const Identity identity = IdentityOf(st);
    if (cache.file && cache.host_path == path.host && cache.identity == identity) return cache.file;
    timespec read_at = {0, 0};
    clock_gettime(CLOCK_REALTIME, &read_at);
    std::shared_ptr<const ProfileFile> file;
    try {
        std::string bytes;
        if (!ReadAll(fd, static_cast<size_t>(st.st_size), &bytes)) return nullptr;
        file = std::make_shared<const ProfileFile>(std::move(bytes));
    } catch (const std::exception&) {
        // The profile functions fail; they never throw. A file too large
        // to hold (bad_alloc, length_error) is one that cannot be read.
        return nullptr;
    }
    cache.file.reset();
    if (Settled(identity.modified, read_at)) {
        cache.host_path = path.host;
        cache.identity = identity;
        cache.file = file;
    }
    return file;
}

}  // namespace autorun::platform
