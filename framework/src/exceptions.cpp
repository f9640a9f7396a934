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

// Folds many Windows error codes into the few causes that have a text. Detail is lost on the way,
// so a caller that needs the exact code should keep lOsError in the exception as well.
int CFileException::OsErrorToException(LONG lOsError) {
    switch (lOsError) {
    case 0:
        return none;
    case 2:
        return fileNotFound;  // ERROR_FILE_NOT_FOUND
    case 3:
        return badPath;  // ERROR_PATH_NOT_FOUND
    case 4:
        return tooManyOpenFiles;  // ERROR_TOO_MANY_OPEN_FILES
    case 5:
        return accessDenied;  // ERROR_ACCESS_DENIED
    case 6:
        return invalidFile;  // ERROR_INVALID_HANDLE
    case 15:
        return badPath;  // ERROR_INVALID_DRIVE
    case 16:
        return removeCurrentDir;  // ERROR_CURRENT_DIRECTORY
    case 19:
        return accessDenied;  // ERROR_WRITE_PROTECT
    // Write protection counts as denied access; there is no separate cause for it here.
    case 23:
        return hardIO;  // ERROR_CRC
    case 25:
        return badSeek;  // ERROR_SEEK
    case 29:
        return hardIO;  // ERROR_WRITE_FAULT
    case 30:
        return hardIO;  // ERROR_READ_FAULT
    case 31:
        return hardIO;  // ERROR_GEN_FAILURE
    case 32:
        return sharingViolation;  // ERROR_SHARING_VIOLATION
    case 33:
        return lockViolation;  // ERROR_LOCK_VIOLATION
    case 38:
        return endOfFile;  // ERROR_HANDLE_EOF
    case 39:
        return diskFull;  // ERROR_HANDLE_DISK_FULL
    case 53:
        return badPath;  // ERROR_BAD_NETPATH
    // A file that already exists is reported as denied access, here and for code 183 below.
    case 80:
        return accessDenied;  // ERROR_FILE_EXISTS
    case 82:
        return directoryFull;  // ERROR_CANNOT_MAKE
    case 112:
        return diskFull;  // ERROR_DISK_FULL
    case 123:
        return badPath;  // ERROR_INVALID_NAME
    // The code that CMemFile::Seek passes for a bad offset, together with the same badSeek cause.
    case 131:
        return badSeek;  // ERROR_NEGATIVE_SEEK
    case 132:
        return badSeek;  // ERROR_SEEK_ON_DEVICE
    case 161:
        return badPath;  // ERROR_BAD_PATHNAME
    case 183:
        return accessDenied;  // ERROR_ALREADY_EXISTS
    case 206:
        return badPath;  // ERROR_FILENAME_EXCED_RANGE
    // Codes not listed still give a cause with a valid text.
    default:
        return genericException;
    }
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
