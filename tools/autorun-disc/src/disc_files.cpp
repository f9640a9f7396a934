/*
 * Looks up names below a disc's root and tests what kind of file is there. FindPrograms runs
 * FindOnDisc for the layout's two menu programs, and Describe turns which of them were found into
 * words for the user. JoinPath builds the host paths, with an empty root leaving a path relative
 * to the working directory. The filesystem calls in the lookups take an error_code, so an
 * unreadable folder reads as "not found" instead of throwing.
 */
#include "disc_files.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace autorun::disc {

namespace fs = std::filesystem;

std::string JoinPath(const std::string& disc, const std::string& relative) {
    if (disc.empty()) return relative;
    if (disc.back() == '/') return disc + relative;
    return disc + "/" + relative;
}

DiscFile FindOnDisc(const std::string& disc_root, const std::string& relative, bool any_case) {
    DiscFile file;
    std::error_code ec;
    const std::string exact = JoinPath(disc_root, relative);
    if (fs::exists(exact, ec)) {
        file.found = file.exact = true;
        file.host_path = exact;
        file.relative = relative;
        return file;
    }
    if (!any_case) return file;
    std::string dir = disc_root.empty() ? "." : disc_root;
    std::string found_relative;
    size_t start = 0;
    // Walks one component per turn: for "autorun/bmps/X.bmp" it looks for "autorun", then "bmps",
    // then "X.bmp", and each match becomes the folder listed next. found_relative gathers the
    // spellings as they are on the disc.
    while (start <= relative.size()) {
        const size_t slash = relative.find('/', start);
        const std::string part =
            relative.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        std::string match;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (strcasecmp(name.c_str(), part.c_str()) == 0) {
                match = name;
                break;
            }
        }
        // One unmatched component ends the search with found still false; an unreadable folder
        // ends here too.
        if (match.empty()) return file;
        dir = JoinPath(dir, match);
        found_relative += (found_relative.empty() ? "" : "/") + match;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    file.found = true;
    file.host_path = JoinPath(disc_root, found_relative);
    file.relative = found_relative;
    return file;
}

bool IsExecutable(const std::string& host_path) {
    struct stat st;
    return stat(host_path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111) != 0;
}

bool IsRegularFile(const std::string& host_path) {
    struct stat st;
    return stat(host_path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDirectory(const std::string& host_path) {
    struct stat st;
    return stat(host_path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool InsideDirectory(const std::string& path, const std::string& directory) {
    std::error_code ec;
    const fs::path dir = fs::weakly_canonical(directory, ec);
    const fs::path file = fs::weakly_canonical(fs::absolute(path, ec), ec);
    // Compares whole components, not characters, so "/a/bc" is not inside "/a/b". The directory
    // itself counts as inside.
    const auto mismatch = std::mismatch(dir.begin(), dir.end(), file.begin(), file.end());
    return mismatch.first == dir.end();
}

std::string DiscPlatforms::Describe() const {
    if (ForLinux() && ForWindows()) return "a disc for Linux and Windows";
    if (ForLinux()) return "a disc for Linux";
    if (ForWindows()) return "a disc for Windows";
    return "no menu program on the disc";
}

DiscPlatforms FindPrograms(const std::string& disc_root, const DiscLayout& layout) {
    DiscPlatforms p;
    p.linux_program = FindOnDisc(disc_root, layout.linux_program);
    p.windows_program = FindOnDisc(disc_root, layout.windows_program);
    return p;
}

}  // namespace autorun::disc
