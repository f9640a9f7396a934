// CreateMutex. A named object belongs to the desktop: where the backend's
// desktop is shared with other processes (an X display) it is a lock file of
// that desktop's (named_lock.h); where the desktop is the process's own (a
// screen in memory) it lives in the session and only this process sees it.
#include "kernel32/named_objects.h"

#include "kernel32/named_lock.h"
#include "shared/handle_sequence.h"
#include "shared/session.h"

#include <unistd.h>

using namespace autorun::platform;

namespace {

bool HeldInSession(const std::string& name) {
    for (const auto& [handle, object] : NamedObjects())
        if (object.name == name) return true;
    return false;
}

HANDLE Add(NamedObject object) {
    const uintptr_t h = NextHandleValue();
    NamedObjects()[h] = std::move(object);
    return reinterpret_cast<HANDLE>(h);
}

}  // namespace

namespace autorun::platform {

BOOL CloseNamedObject(HANDLE h) {
    auto it = NamedObjects().find(reinterpret_cast<uintptr_t>(h));
    if (it == NamedObjects().end()) return FALSE;
    if (it->second.lock_fd >= 0) close(it->second.lock_fd);
    NamedObjects().erase(it);
    return TRUE;
}

}  // namespace autorun::platform

HANDLE WINAPI CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL, LPCSTR name) {
    NamedObject object;
    if (name == nullptr || name[0] == '\0') {
        SetLastError(ERROR_SUCCESS);
        return Add(object);
    }
    object.name = name;
    bool existed = false;
    const std::string desktop = CurrentBackend() ? CurrentBackend()->DesktopName() : std::string();
    if (!desktop.empty()) {
        const std::string directory = LockDirectory();
        if (!directory.empty())
            object.lock_fd = HoldLockFile(directory, LockFileName(desktop, name), &existed);
        // Without a lock file the object is this process's alone: the
        // program goes on as if no other process held it.
    }
    if (object.lock_fd < 0) existed = HeldInSession(object.name);
    HANDLE h = Add(std::move(object));
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return h;
}
