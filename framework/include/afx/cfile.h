// CFile: unbuffered binary file access over the Win32 file API, and CMemFile,
// the same interface over a block of memory.
#ifndef AUTORUN_FRAMEWORK_AFX_CFILE_H
#define AUTORUN_FRAMEWORK_AFX_CFILE_H

#include <afx/base.h>
#include <afx/cstring.h>
#include <afx/exceptions.h>

#include <cstdint>

typedef uint64_t ULONGLONG;
typedef int64_t LONGLONG;

class CFile : public CObject {
public:
    enum OpenFlags {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoTruncate = 0x1000,
        modeCreate = 0x1000 << 1,
        typeBinary = 0x8000
    };
    enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };

    CFile();
    // Opens or throws a CFileException.
    CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    ~CFile() override;  // closes without throwing

    // FALSE on failure, with the cause in *pError when given.
    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL);
    // Returns the number of bytes read, fewer than asked at the end of the file.
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);
    // Returns the new position; throws CFileException (badSeek) on failure.
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual void Close();
    virtual void Abort();  // closes, ignoring errors

    ULONGLONG SeekToBegin() { return Seek(0, begin); }
    CString GetFilePath() const { return m_strFileName; }

    HANDLE m_hFile;

protected:
    CString m_strFileName;
};

// A read-only (or growing) file in memory; used to read images from buffers.
class CMemFile : public CFile {
public:
    CMemFile();
    CMemFile(BYTE* lpBuffer, UINT nBufferSize);
    ~CMemFile() override;

    void Attach(BYTE* lpBuffer, UINT nBufferSize);
    BOOL Open(LPCTSTR, UINT, CFileException* = NULL) override { return FALSE; }
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override { return m_nPosition; }
    ULONGLONG GetLength() const override { return m_nFileSize; }
    void Close() override;
    void Abort() override { Close(); }

private:
    BYTE* m_lpBuffer = nullptr;
    ULONGLONG m_nBufferSize = 0;
    ULONGLONG m_nFileSize = 0;
    ULONGLONG m_nPosition = 0;
    bool m_bOwns = false;
};

#endif
