// One initialization file as the profile functions see it: read from the
// host, decoded and split into sections and keys, once while the file stays
// the same one (same device, inode, size and modification time), as a menu
// asks a few dozen values of one file at start. The whole file is read, as
// the system's profile functions read it on Windows NT, which documents no
// size limit; each value is cut to the caller's buffer.
//
// The file's format, as the profile functions document it:
//   [section]       a header; the name runs to the first ']' and is
//                   trimmed (a line with no ']' is no header, and is ignored)
//   key=value       key and value trimmed of blanks; a value enclosed in
//                   matching single or double quotes loses them
//   ; comment       a line whose first non-blank character is ';'
// Lines end at LF, CR LF or a lone CR; a line ends at a NUL as well, as the
// system's string functions take it. Lines without '=' and lines before the
// first section are ignored. A file that starts with a byte-order mark is
// UTF-8 or UTF-16 (little- or big-endian) and is returned in UTF-8, the host's
// narrow code page; any other file is taken byte for byte.
#ifndef AUTORUN_PLATFORM_KERNEL32_PROFILE_FILE_H
#define AUTORUN_PLATFORM_KERNEL32_PROFILE_FILE_H

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace autorun::platform {

class ProfileFile {
public:
    struct Entry {
        std::string_view key;
        std::string_view value;
    };
    struct Section {
        std::string_view name;
        size_t first_entry = 0;
        size_t entry_count = 0;
    };

    // Parses text as read from a file (byte-order mark and all).
    explicit ProfileFile(std::string raw);
    ProfileFile(const ProfileFile&) = delete;
    ProfileFile& operator=(const ProfileFile&) = delete;

    const std::vector<Section>& sections() const { return sections_; }
    // The first section of that name (ASCII case ignored), or null.
    const Section* FindSection(std::string_view name) const;
    // The first key of that name in the section, or null.
    const Entry* FindEntry(const Section& section, std::string_view key) const;
    const Entry& entry(size_t i) const { return entries_[i]; }

private:
    std::string text_;  // decoded; every view points into it
    std::vector<Section> sections_;
    std::vector<Entry> entries_;
};

// The file behind a Win32 path, or null when there is no regular file there
// or it cannot be read whole (a read error is a missing file, as it is to
// the system's profile functions). Reads it again only when it is another
// file than last time.
std::shared_ptr<const ProfileFile> LoadProfileFile(const char* win32_path);

// Drops what was kept of files read before: a writer of profile files calls
// it after each change, which the file's identity may not show yet.
void ForgetProfileFiles();

// Host text decoded as the profile functions decode it: without its
// byte-order mark, UTF-16 turned into UTF-8. Shared with the disc tools.
std::string DecodeProfileText(std::string raw);

}  // namespace autorun::platform

#endif
