// File access through Win32 paths: CreateFile, ReadFile, WriteFile,
// SetFilePointerEx, GetFileSizeEx, CloseHandle (of every kernel object),
// GetFileAttributes.
#include "kernel32/named_objects.h"
#include "shared/handle_sequence.h"
#include "shared/host_file.h"
#include "shared/session.h"
#include "shared/win32_path.h"

#include <windows.h>

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

using namespace autorun::platform;

namespace {

// Gives -1 for a handle that is not an open file, which includes the handles of named objects.
// Callers test for a negative result before any system call.
int FdOf(HANDLE h) {
    auto it = OpenFiles().find(reinterpret_cast<uintptr_t>(h));
    return it == OpenFiles().end() ? -1 : it->second;
}

// POSIX has one error for a missing file and a missing directory where Win32 has two, so the
// caller says whether the parent directory exists. Calls on an open handle pass true, having no
// path to judge.
DWORD ErrorFromErrno(int e, bool parent_exists) {
    switch (e) {
    case ENOENT:
    case ENOTDIR:
        return parent_exists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        return ERROR_ACCESS_DENIED;
    case EEXIST:
        return ERROR_FILE_EXISTS;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        return ERROR_GEN_FAILURE;
    }
}

}  // namespace

// Sharing mode, security attributes, flags and template file play no part here. Each failure sets
// the last error and returns INVALID_HANDLE_VALUE, not null.
HANDLE WINAPI CreateFileA(LPCSTR name, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD disposition, DWORD,
                          HANDLE) {
    if (!name || !*name) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    const ResolvedPath p = ResolveWin32Path(name);
    if (!p.parent_exists) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    struct stat st;
    // This must be asked before the open: O_CREAT may make the file, and afterwards a new file
    // could not be told from an old one when the last error is chosen.
    const bool existed = stat(p.host.c_str(), &st) == 0;
    // A read-only POSIX open would accept a directory, so it is turned away here with the error
    // Win32 gives.
    if (existed && S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    int flags = 0;
    const bool rd = (access & GENERIC_READ) != 0, wr = (access & GENERIC_WRITE) != 0;
    // POSIX has no mode for neither reading nor writing, so an access of 0, used to query a file,
    // opens it read-only.
    flags |= rd && wr ? O_RDWR : wr ? O_WRONLY : O_RDONLY;
    switch (disposition) {
    case CREATE_NEW:
        // O_EXCL leaves the existence test to the open itself, and its EEXIST becomes
        // ERROR_FILE_EXISTS.
        flags |= O_CREAT | O_EXCL;
        break;
    case CREATE_ALWAYS:
        flags |= O_CREAT | O_TRUNC;
        break;
    case OPEN_EXISTING:
        break;
    case OPEN_ALWAYS:
        flags |= O_CREAT;
        break;
    case TRUNCATE_EXISTING:
        // Win32 requires write access for this disposition. Refusing before the open leaves the
        // file's contents as they were.
        if (!wr) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return INVALID_HANDLE_VALUE;
        }
        flags |= O_TRUNC;
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    const int fd = OpenRegularFile(p.host, flags);
    if (fd < 0) {
        SetLastError(ErrorFromErrno(errno, p.parent_exists));
        return INVALID_HANDLE_VALUE;
    }
    // The handle is a number of its own, not the descriptor: the system hands out a closed
    // descriptor's number again, and a stale handle would then reach another file.
    const uintptr_t handle = NextHandleValue();
    OpenFiles()[handle] = fd;
    // Win32 reports success over an existing file for these two.
    SetLastError(existed && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS)
                     ? ERROR_ALREADY_EXISTS
                     : ERROR_SUCCESS);
    return reinterpret_cast<HANDLE>(handle);
}

// Repeats read until n bytes are in or the file ends, since one read may return less. With 60
// bytes left and n = 100, it gets 60, then 0, and returns TRUE with a count of 60; at the end of
// the file it is TRUE with 0. An error part way leaves the count at 0, even if some bytes already
// reached the buffer.
BOOL WINAPI ReadFile(HANDLE h, LPVOID buffer, DWORD n, LPDWORD read_count, LPVOID) {
    const int fd = FdOf(h);
    if (read_count) *read_count = 0;
    if (fd < 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    DWORD got = 0;
    while (got < n) {
        const ssize_t r = read(fd, static_cast<char*>(buffer) + got, n - got);
        // A signal that interrupts the call before any byte has moved is no failure: the same part
        // is asked for again.
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            SetLastError(ErrorFromErrno(errno, true));
            return FALSE;
        }
        if (r == 0) break;  // end of file: success with fewer bytes
        got += static_cast<DWORD>(r);
    }
    if (read_count) *read_count = got;
    return TRUE;
}

BOOL WINAPI WriteFile(HANDLE h, LPCVOID buffer, DWORD n, LPDWORD written, LPVOID) {
    const int fd = FdOf(h);
    if (written) *written = 0;
    if (fd < 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    DWORD put = 0;
    while (put < n) {
        const ssize_t r = write(fd, static_cast<const char*>(buffer) + put, n - put);
        if (r < 0 && errno == EINTR) continue;
        // Zero counts as a failure too, because retrying a write that makes no progress could loop
        // for ever.
        if (r <= 0) {
            SetLastError(ErrorFromErrno(errno, true));
            // Unlike ReadFile, a failed write reports what did go out. If 40 of 100 bytes are
            // written and the disk is then full, the result is FALSE with a count of 40 and
            // ERROR_GEN_FAILURE, as ENOSPC has no case of its own.
            if (written) *written = put;
            return FALSE;
        }
        put += static_cast<DWORD>(r);
    }
    if (written) *written = put;
    return TRUE;
}

BOOL WINAPI SetFilePointerEx(HANDLE h, LARGE_INTEGER distance, PLARGE_INTEGER new_pointer, DWORD method) {
    const int fd = FdOf(h);
    if (fd < 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    const int whence = method == FILE_BEGIN     ? SEEK_SET
                       : method == FILE_CURRENT ? SEEK_CUR
                       : method == FILE_END     ? SEEK_END
                                                : -1;
    if (whence < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The target is worked out as an absolute offset so that one before the start can get its own
    // error. In a file of 100 bytes, FILE_END with -30 gives 70, and with -120 gives -20 and
    // ERROR_NEGATIVE_SEEK. A target past the end is accepted, and the file grows only when
    // something is written there.
    const off_t base = whence == SEEK_SET ? 0 : lseek(fd, 0, whence);
    if (base < 0 || base + distance.QuadPart < 0) {
        SetLastError(ERROR_NEGATIVE_SEEK);
        return FALSE;
    }
    const off_t at = lseek(fd, static_cast<off_t>(base + distance.QuadPart), SEEK_SET);
    if (at < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (new_pointer) new_pointer->QuadPart = at;
    return TRUE;
}

BOOL WINAPI GetFileSizeEx(HANDLE h, PLARGE_INTEGER size) {
    const int fd = FdOf(h);
    struct stat st;
    // Asking the descriptor leaves the file pointer where it is, which seeking to the end would
    // not.
    if (fd < 0 || fstat(fd, &st) != 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (size) size->QuadPart = st.st_size;
    return TRUE;
}

BOOL WINAPI CloseHandle(HANDLE h) {
    auto it = OpenFiles().find(reinterpret_cast<uintptr_t>(h));
    // The handle may belong to a named object instead, so the file table is searched first and the
    // invalid handle error is set only when neither knows it.
    if (it == OpenFiles().end() && CloseNamedObject(h)) return TRUE;
    if (it == OpenFiles().end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    close(it->second);
    // Erasing comes after close because the entry holds the descriptor. With the entry gone,
    // closing the same handle again finds no file.
    OpenFiles().erase(it);
    return TRUE;
}

DWORD WINAPI GetFileAttributesA(LPCSTR name) {
    if (!name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_FILE_ATTRIBUTES;
    }
    const ResolvedPath p = ResolveWin32Path(name);
    struct stat st;
    // A missing name inside an existing directory is ERROR_FILE_NOT_FOUND; if the directory is
    // missing too, it is ERROR_PATH_NOT_FOUND.
    if (!p.exists || stat(p.host.c_str(), &st) != 0) {
        SetLastError(p.parent_exists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    if (S_ISDIR(st.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
    // A FIFO, a socket or a device node: no file to open as one.
    if (!S_ISREG(st.st_mode)) return FILE_ATTRIBUTE_DEVICE;
    // Read-only here means that this process may not write the file, judged by its permissions; no
    // stored attribute is consulted.
    return access(p.host.c_str(), W_OK) == 0 ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}
