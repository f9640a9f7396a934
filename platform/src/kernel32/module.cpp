// The module, the last-error value, the clock.
#include "shared/session.h"
#include "shared/win32_path.h"
#include "user32/message_queue.h"

#include <unistd.h>

#include <cstring>
#include <strings.h>
#include <string>

using namespace autorun::platform;

namespace {

// Keeps the last-error value, presents the running program as the one known module, and offers
// ticks and sleeping on the backend's clock. The error value is per thread, so a failure on one
// thread never shows on another. Module names and paths both come from the link to the running
// executable.
thread_local DWORD last_error = 0;

HMODULE const kModule = reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x400000));

std::string ExecutablePath() {
    char buf[4096];
    // readlink writes no terminating null, so the string is built from the returned length.
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return std::string();
    return std::string(buf, static_cast<size_t>(n));
}

}  // namespace

DWORD WINAPI GetLastError(void) {
    return last_error;
}

void WINAPI SetLastError(DWORD code) {
    last_error = code;
}

DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
    if (module && module != kModule) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    if (!buffer || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    const std::string path = HostToWin32Path(ExecutablePath());
    // Strictly less, to leave room for the null: a path of 10 characters needs a size of 11.
    if (path.size() < size) {
        std::memcpy(buffer, path.c_str(), path.size() + 1);
        return static_cast<DWORD>(path.size());
    }
    // Too small: truncated and terminated, as Win32 does.
    std::memcpy(buffer, path.data(), size - 1);
    buffer[size - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    // Returning the full size, one more than the characters copied, lets a caller tell a cut path
    // from a complete one.
    return size;
}

HMODULE WINAPI GetModuleHandleA(LPCSTR name) {
    if (!name) return kModule;
    std::string exe = ExecutablePath();
    // Without a slash, npos + 1 wraps to 0 and the whole string is kept.
    std::string base = exe.substr(exe.find_last_of('/') + 1);
    std::string asked = name;
    asked = asked.substr(asked.find_last_of("\\/") == std::string::npos ? 0 : asked.find_last_of("\\/") + 1);
    if (strcasecmp(asked.c_str(), base.c_str()) == 0) return kModule;
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

DWORD WINAPI GetTickCount(void) {
    return static_cast<DWORD>(autorun::platform::Now());
}

void WINAPI Sleep(DWORD ms) {
    // Time passes on the backend's clock; input arriving meanwhile is kept.
    if (!autorun::platform::CurrentBackend()) return;
    // The deadline is fixed once, so a wait that returns early for input does not lengthen the
    // sleep.
    const uint64_t until = autorun::platform::Now() + ms;
    while (autorun::platform::Now() < until) autorun::platform::win::WaitForInput(until);
}

void WINAPI OutputDebugStringA(LPCSTR) {
    // There is no debugger channel on this platform.
}
