// Framework exceptions. As in the framework's tradition they are thrown as
// pointers (throw new CFileException) and released with Delete().
#ifndef AUTORUN_FRAMEWORK_AFX_EXCEPTIONS_H
#define AUTORUN_FRAMEWORK_AFX_EXCEPTIONS_H

#include <afx/base.h>
#include <afx/cstring.h>

class CException : public CObject {
public:
    CException() = default;
    void Delete() { delete this; }
    // Fills lpszError with a description; FALSE when none is available.
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = NULL) const;
    // Reports the error through AfxMessageBox.
    virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0) const;
};

class CMemoryException : public CException {
public:
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = NULL) const override;
};

class CFileException : public CException {
public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };
    explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszFileName = NULL);
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = NULL) const override;
    static int OsErrorToException(LONG lOsError);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR lpszFileName = NULL);
[[noreturn]] void AfxThrowMemoryException();

#endif
