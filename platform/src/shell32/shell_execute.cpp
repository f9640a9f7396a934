// ShellExecute: a program or document started through the backend, with
// ShellExecute's codes for what could not start.
#include <platform/backend.h>

#include "shared/win32_path.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace autorun::platform;

namespace {

constexpr uintptr_t kStarted = 42;  // any value above 32 means success

HINSTANCE Result(uintptr_t v) {
    return reinterpret_cast<HINSTANCE>(v);
}

std::string WithSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

HINSTANCE WINAPI ShellExecuteA(HWND, LPCSTR operation, LPCSTR file, LPCSTR, LPCSTR directory, INT) {
    Backend* b = CurrentBackend();
    if (!b) return Result(SE_ERR_OOM);
    if (operation && *operation && strcasecmp(operation, "open") != 0) return Result(SE_ERR_NOASSOC);
    if (!file || !*file) return Result(SE_ERR_FNF);
    StartRequest request;
    request.file = file;
    bool directory_found = true;
    if (directory && *directory) {
        const ResolvedPath d = ResolveWin32Path(directory);
        directory_found = d.exists;
        request.directory = WithSlash(d.host);
    } else {
        char cwd[4096];
        request.directory = WithSlash(getcwd(cwd, sizeof cwd) ? cwd : ".");
    }
    const std::string whole = IsAbsoluteWin32Path(file) ? std::string(file) : request.directory + file;
    const ResolvedPath f = ResolveWin32Path(whole);
    struct stat st;
    if (f.exists && stat(f.host.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) request.resolved = f.host;
    // The backend records every request, also those that cannot start.
    const bool started = b->StartProgram(request);
    if (!directory_found) return Result(SE_ERR_PNF);
    if (request.resolved.empty()) return Result(SE_ERR_FNF);
    return Result(started ? kStarted : SE_ERR_ACCESSDENIED);
}
