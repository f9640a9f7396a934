// Win32 paths on the host file system. '\' and '/' both separate
// components; a leading separator (or a drive such as "D:") is the host
// root; a component whose exact name is missing is looked up in its
// directory ASCII case-insensitively, since discs are often mastered in
// upper case. A host name that holds a backslash (a directory "a\b") is
// found too: where a component is missing, it is tried joined with the
// components that follow it across single backslashes.
#ifndef AUTORUN_PLATFORM_SHARED_WIN32_PATH_H
#define AUTORUN_PLATFORM_SHARED_WIN32_PATH_H

#include <string>

namespace autorun::platform {

struct ResolvedPath {
    std::string host;            // the host path; the unmatched rest as given
    bool exists = false;         // the whole path names something
    bool parent_exists = false;  // every component but the last was found
};

ResolvedPath ResolveWin32Path(const std::string& win32_path);
bool IsAbsoluteWin32Path(const std::string& path);
// "/a/b" -> "\a\b"
std::string HostToWin32Path(const std::string& host_path);

}  // namespace autorun::platform

#endif
