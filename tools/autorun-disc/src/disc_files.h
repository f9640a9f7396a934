// Finding the disc's files as the menu finds them: the exact name first,
// else each component matched without regard to case.
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_DISC_FILES_H
#define AUTORUN_TOOLS_AUTORUN_DISC_DISC_FILES_H

#include <string>

#include "layout.h"

namespace autorun::disc {

struct DiscFile {
    bool found = false;
    bool exact = false;     // under its exact name
    std::string host_path;  // the file that is there, when found
    std::string relative;   // its path below the disc's root, as found
};

DiscFile FindOnDisc(const std::string& disc_root, const std::string& relative, bool any_case = true);

bool IsExecutable(const std::string& host_path);
bool IsRegularFile(const std::string& host_path);
bool IsDirectory(const std::string& host_path);
// Whether `path` (which need not exist yet) lies below the directory.
bool InsideDirectory(const std::string& path, const std::string& directory);

// Which programs the disc carries, and so which platforms it is for.
struct DiscPlatforms {
    DiscFile linux_program;
    DiscFile windows_program;
    bool ForLinux() const { return linux_program.found; }
    bool ForWindows() const { return windows_program.found; }
    std::string Describe() const;  // "a disc for Linux and Windows"
};
DiscPlatforms FindPrograms(const std::string& disc_root, const DiscLayout& layout);

// disc + "/" + relative, without doubling the slash.
std::string JoinPath(const std::string& disc, const std::string& relative);

}  // namespace autorun::disc

#endif
