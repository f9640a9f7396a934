// CFile over the Win32 file API. Open reports failure as FALSE; every other
// operation raises a CFileException whose cause comes from GetLastError.
#include <afx/cfile.h>

namespace {

// Wraps one Win32 file handle, with INVALID_HANDLE_VALUE in m_hFile as the mark of a closed file.
// Open sets the handle and the name together once CreateFile has succeeded, and reading, writing
// and seeking check the mark before they use the handle. The position is kept by the system, not
// in the object, so Read, Write and Seek all move the same one. Failures go through the two
// helpers here or straight to AfxThrowFileException, with the file name attached.
[[noreturn]] void ThrowLastError(const CString& name) {
    DWORD err = ::GetLastError();
    AfxThrowFileException(CFileException::OsErrorToException(static_cast<LONG>(err)), static_cast<LONG>(err),
                          name);
}

// Uses a fixed error code because no system call has failed at this point and GetLastError would
// return a stale value.
[[noreturn]] void ThrowNotOpen(const CString& name) {
    AfxThrowFileException(CFileException::invalidFile, ERROR_INVALID_HANDLE, name);
}

}  // namespace

CFile::CFile() : m_hFile(INVALID_HANDLE_VALUE) {}

// During construction the virtual call runs CFile::Open, even when a derived class overrides it.
// If it fails the object holds no handle, so throwing leaks nothing.
CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_hFile(INVALID_HANDLE_VALUE) {
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error)) {
        AfxThrowFileException(error.m_cause, error.m_lOsError, lpszFileName);
    }
}

// Ignores the result of CloseHandle, because an exception leaving a destructor would end the
// program.
CFile::~CFile() {
    if (m_hFile != INVALID_HANDLE_VALUE) {
        ::CloseHandle(m_hFile);
        m_hFile = INVALID_HANDLE_VALUE;
    }
}

// An object that is already open is closed first, and stays closed if the new open fails. For
// example modeCreate | modeWrite (0x2001) gives GENERIC_WRITE, no sharing and CREATE_ALWAYS.
BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    if (m_hFile != INVALID_HANDLE_VALUE) Abort();

    DWORD access = 0;
    switch (nOpenFlags & 3) {
    case modeRead:
        access = GENERIC_READ;
        break;
    case modeWrite:
        access = GENERIC_WRITE;
        break;
    case modeReadWrite:
        access = GENERIC_READ | GENERIC_WRITE;
        break;
    default:
        break;
    }
    DWORD share = 0;
    // The flags name what others are denied, Win32 what they are allowed, so the cases are
    // inverted: shareDenyWrite grants FILE_SHARE_READ.
    switch (nOpenFlags & 0x70) {
    case shareDenyWrite:
        share = FILE_SHARE_READ;
        break;
    case shareDenyRead:
        share = FILE_SHARE_WRITE;
        break;
    case shareDenyNone:
        share = FILE_SHARE_READ | FILE_SHARE_WRITE;
        break;
    default:
        break;  // compatibility and exclusive modes share nothing
    }
    DWORD disposition = OPEN_EXISTING;
    // modeNoTruncate counts only along with modeCreate: both together keep an existing file's
    // contents, modeCreate alone empties it.
    if (nOpenFlags & modeCreate) {
        disposition = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    }

    HANDLE h = (lpszFileName != NULL)
                   ? ::CreateFile(lpszFileName, access, share, NULL, disposition, FILE_ATTRIBUTE_NORMAL, NULL)
                   : INVALID_HANDLE_VALUE;
    if (h == INVALID_HANDLE_VALUE) {
        if (pError != NULL) {
            // Read before the assignments below, which could change the last error. A NULL name
            // never reached CreateFile, so it gets its own code.
            LONG err = lpszFileName != NULL ? static_cast<LONG>(::GetLastError()) : ERROR_INVALID_PARAMETER;
            pError->m_lOsError = err;
            pError->m_cause = CFileException::OsErrorToException(err);
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    m_hFile = h;
    m_strFileName = lpszFileName;
    return TRUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
    // A zero count returns before the handle check, so it succeeds even on a closed file.
    if (nCount == 0) return 0;
    if (m_hFile == INVALID_HANDLE_VALUE) ThrowNotOpen(m_strFileName);
    DWORD nRead = 0;
    if (!::ReadFile(m_hFile, lpBuf, nCount, &nRead, NULL)) ThrowLastError(m_strFileName);
    return nRead;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
    if (nCount == 0) return;
    if (m_hFile == INVALID_HANDLE_VALUE) ThrowNotOpen(m_strFileName);
    DWORD nWritten = 0;
    if (!::WriteFile(m_hFile, lpBuf, nCount, &nWritten, NULL)) ThrowLastError(m_strFileName);
    // A short write that the system calls successful is treated as a full disk; -1 stands for no
    // system error code.
    if (nWritten != nCount) AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
    if (m_hFile == INVALID_HANDLE_VALUE) ThrowNotOpen(m_strFileName);
    // Any nFrom other than current or end counts from the beginning. Seek(-10, end) in a 100-byte
    // file returns 90.
    DWORD method = nFrom == current ? FILE_CURRENT : (nFrom == end ? FILE_END : FILE_BEGIN);
    LARGE_INTEGER distance;
    distance.QuadPart = lOff;
    LARGE_INTEGER position;
    position.QuadPart = 0;
    if (!::SetFilePointerEx(m_hFile, distance, &position, method)) {
        AfxThrowFileException(CFileException::badSeek, static_cast<LONG>(::GetLastError()), m_strFileName);
    }
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetPosition() const {
    if (m_hFile == INVALID_HANDLE_VALUE) ThrowNotOpen(m_strFileName);
    LARGE_INTEGER zero;
    zero.QuadPart = 0;
    LARGE_INTEGER position;
    position.QuadPart = 0;
    // Moving by zero from the current position leaves it unchanged and reports it.
    if (!::SetFilePointerEx(m_hFile, zero, &position, FILE_CURRENT)) ThrowLastError(m_strFileName);
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetLength() const {
    if (m_hFile == INVALID_HANDLE_VALUE) ThrowNotOpen(m_strFileName);
    LARGE_INTEGER size;
    size.QuadPart = 0;
    if (!::GetFileSizeEx(m_hFile, &size)) ThrowLastError(m_strFileName);
    return static_cast<ULONGLONG>(size.QuadPart);
}

void CFile::Close() {
    if (m_hFile == INVALID_HANDLE_VALUE) return;
    HANDLE h = m_hFile;
    // Handle and name are cleared before CloseHandle, so a failure still leaves the object closed
    // and the destructor does not close the handle again. The copied name serves the exception.
    m_hFile = INVALID_HANDLE_VALUE;
    CString name = m_strFileName;
    m_strFileName.Empty();
    if (!::CloseHandle(h)) ThrowLastError(name);
}

void CFile::Abort() {
    if (m_hFile != INVALID_HANDLE_VALUE) {
        ::CloseHandle(m_hFile);
        m_hFile = INVALID_HANDLE_VALUE;
    }
    m_strFileName.Empty();
}
