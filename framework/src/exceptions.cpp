// Framework exceptions: thrown as pointers, released with Delete().
#include <afx/exceptions.h>
#include <afx/cwinapp.h>

#include <cstdio>
#include <cstring>

namespace {

// Turns failures into exception objects with a readable message. Code that fails calls one of the
// AfxThrow functions, which allocate the object and throw its address; the catcher may show it
// with ReportError and then releases it. ReportError asks GetErrorMessage for the text and uses a
// general sentence when that gives FALSE. The message methods write into the caller's buffer, cut
// the text to fit and end it with a NUL.
BOOL CopyMessage(LPTSTR lpszError, UINT nMaxError, const char* text) {
    if (lpszError == NULL || nMaxError == 0) return FALSE;
    std::snprintf(lpszError, nMaxError, "%s", text);
    return TRUE;
}

// The cause of each system error a file operation may report; any other
// is a genericException.
struct OsErrorCause {
    LONG lOsError;
    int cause;
};
const OsErrorCause kOsErrorCauses[] = {
    {ERROR_SUCCESS, CFileException::none},
    {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
    {ERROR_PATH_NOT_FOUND, CFileException::badPath},
    {ERROR_TOO_MANY_OPEN_FILES, CFileException::tooManyOpenFiles},
    {ERROR_ACCESS_DENIED, CFileException::accessDenied},
    {ERROR_INVALID_HANDLE, CFileException::invalidFile},
    {ERROR_INVALID_DRIVE, CFileException::badPath},
    {ERROR_CURRENT_DIRECTORY, CFileException::removeCurrentDir},
    {ERROR_WRITE_PROTECT, CFileException::accessDenied},
    {ERROR_CRC, CFileException::hardIO},
    {ERROR_SEEK, CFileException::badSeek},
    {ERROR_WRITE_FAULT, CFileException::hardIO},
    {ERROR_READ_FAULT, CFileException::hardIO},
    {ERROR_GEN_FAILURE, CFileException::hardIO},
    {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
    {ERROR_LOCK_VIOLATION, CFileException::lockViolation},
    {ERROR_HANDLE_EOF, CFileException::endOfFile},
    {ERROR_HANDLE_DISK_FULL, CFileException::diskFull},
    {ERROR_BAD_NETPATH, CFileException::badPath},
    {ERROR_FILE_EXISTS, CFileException::accessDenied},
    {ERROR_CANNOT_MAKE, CFileException::directoryFull},
    {ERROR_DISK_FULL, CFileException::diskFull},
    {ERROR_INVALID_NAME, CFileException::badPath},
    {ERROR_NEGATIVE_SEEK, CFileException::badSeek},
    {ERROR_SEEK_ON_DEVICE, CFileException::badSeek},
    {ERROR_BAD_PATHNAME, CFileException::badPath},
    {ERROR_ALREADY_EXISTS, CFileException::accessDenied},
    {ERROR_FILENAME_EXCED_RANGE, CFileException::badPath},
};

}  // namespace

// The base class has no text of its own: it empties the buffer and gives FALSE, which sends
// ReportError to its general sentence.
BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
    if (pnHelpContext != NULL) *pnHelpContext = 0;
    if (lpszError != NULL && nMaxError > 0) lpszError[0] = '\0';
    return FALSE;
}

// The result is the one from AfxMessageBox, so nType may ask for buttons and the caller can act on
// the choice. Text beyond 511 characters is cut.
int CException::ReportError(UINT nType, UINT nMessageID) const {
    char text[512];
    if (GetErrorMessage(text, sizeof text)) {
        return AfxMessageBox(text, nType, nMessageID);
    }
    return AfxMessageBox("An unknown error occurred.", nType, nMessageID);
}

// The text is a constant, so building it needs no further memory from this code.
BOOL CMemoryException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
    if (pnHelpContext != NULL) *pnHelpContext = 0;
    return CopyMessage(lpszError, nMaxError, "Out of memory.");
}

// lpszFileName may be NULL, as CMemFile passes it; the stored name is then empty and
// GetErrorMessage puts other words in its place.
CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName) {}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
    // Indexed directly by m_cause, so the order must follow the values of the cause constants.
    // Each text needs exactly one %s, because the name is the only argument passed to snprintf.
    static const char* const kTexts[] = {
        "No error occurred with %s.",
        "An unknown error occurred while accessing %s.",
        "%s was not found.",
        "%s contains an invalid path.",
        "%s could not be opened because there are too many open files.",
        "Access to %s was denied.",
        "An invalid file handle was associated with %s.",
        "%s could not be removed because it is the current directory.",
        "%s could not be created because the directory is full.",
        "Seek failed on %s.",
        "A hardware I/O error was reported while accessing %s.",
        "A sharing violation occurred while accessing %s.",
        "A locking violation occurred while accessing %s.",
        "Disk full while accessing %s.",
        "An attempt was made to access %s past its end.",
    };
    if (pnHelpContext != NULL) *pnHelpContext = 0;
    if (lpszError == NULL || nMaxError == 0) return FALSE;
    // The 15 texts cover causes 0 to 14. A cause outside that range, such as 20 or -1, uses the
    // genericException text instead of reading past the table.
    int cause = (m_cause >= 0 && m_cause < static_cast<int>(sizeof kTexts / sizeof kTexts[0]))
                    ? m_cause
                    : genericException;
    // Without a file name, text 9 reads "Seek failed on an unnamed file."
    const char* name = m_strFileName.IsEmpty() ? "an unnamed file" : static_cast<LPCTSTR>(m_strFileName);
    std::snprintf(lpszError, nMaxError, kTexts[cause], name);
    return TRUE;
}

int CFileException::OsErrorToException(LONG lOsError) {
    for (const OsErrorCause& entry : kOsErrorCauses) {
        if (entry.lOsError == lOsError) return entry.cause;
    }
    return genericException;
}

// Does not return. The object is on the heap, so a handler catches a pointer and must call
// Delete() once done with it.
void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName) {
    throw new CFileException(cause, lOsError, lpszFileName);
}

// CMemFile::Write relies on this not returning: right after the call it stores the pointer it has
// just tested.
void AfxThrowMemoryException() {
    throw new CMemoryException;
}
