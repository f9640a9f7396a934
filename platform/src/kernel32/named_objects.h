// Kernel objects other than files: mutexes, named or not (CreateMutex).
#ifndef AUTORUN_PLATFORM_KERNEL32_NAMED_OBJECTS_H
#define AUTORUN_PLATFORM_KERNEL32_NAMED_OBJECTS_H

#include <windows.h>

#include <string>

namespace autorun::platform {

struct NamedObject {
    std::string name;  // empty for an unnamed one
    int lock_fd = -1;  // the lock file held for a desktop's object (named_lock.h); -1 for one of this process
};

// CloseHandle for these objects: FALSE when `h` is none of them.
BOOL CloseNamedObject(HANDLE h);

}  // namespace autorun::platform

#endif
