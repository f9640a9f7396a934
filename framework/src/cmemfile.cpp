// CMemFile: the CFile interface over a block of memory. An attached buffer
// is read in place and never grows; a default-constructed one owns a
// growing heap block.
#include <afx/cfile.h>

#include <cstdlib>
#include <cstring>

// Reads and writes a byte range through a file position, with m_nFileSize as the logical length
// and m_nBufferSize as the capacity. Close comes first in Attach and leaves an empty, owning
// object, so a closed or default-constructed file can be written to at once. m_bOwns decides both
// whether Write may reallocate and whether Close frees the block. Seek only moves the position;
// the effect of a position past the end shows up in the next Read or Write.
CMemFile::CMemFile() : m_bOwns(true) {}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize) {
    Attach(lpBuffer, nBufferSize);
}

CMemFile::~CMemFile() {
    Close();
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize) {
    Close();
    m_lpBuffer = lpBuffer;
    m_nBufferSize = lpBuffer != NULL ? nBufferSize : 0;
    m_nFileSize = m_nBufferSize;
    m_nPosition = 0;
    // Must follow Close, which sets m_bOwns to true; otherwise the caller's buffer would later be
    // freed here.
    m_bOwns = false;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
    // Testing the position first keeps the subtraction below from wrapping around after a seek
    // past the end.
    if (nCount == 0 || m_nPosition >= m_nFileSize) return 0;
    ULONGLONG available = m_nFileSize - m_nPosition;
    UINT n = available < nCount ? static_cast<UINT>(available) : nCount;
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, n);
    m_nPosition += n;
    return n;
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
    if (nCount == 0) return;
    ULONGLONG newEnd = m_nPosition + nCount;
    if (newEnd > m_nBufferSize) {
        if (!m_bOwns) AfxThrowFileException(CFileException::diskFull, -1, NULL);
        // Doubles the capacity unless the write needs more. With 100 bytes at position 90, writing
        // 20 gives 200, while writing 300 gives 390.
        ULONGLONG grown = m_nBufferSize * 2 > newEnd ? m_nBufferSize * 2 : newEnd;
        // The result goes to p first: when realloc fails the old block stays valid, and m_lpBuffer
        // must still point to it for Close.
        BYTE* p = static_cast<BYTE*>(std::realloc(m_lpBuffer, static_cast<size_t>(grown)));
        if (p == NULL) AfxThrowMemoryException();
        m_lpBuffer = p;
        m_nBufferSize = grown;
    }
    if (m_nPosition > m_nFileSize) {
        // A write after seeking past the end fills the gap with zeros.
        std::memset(m_lpBuffer + m_nFileSize, 0, static_cast<size_t>(m_nPosition - m_nFileSize));
    }
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = newEnd;
    if (m_nPosition > m_nFileSize) m_nFileSize = m_nPosition;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
    // An offset of -10 from the end of a 100-byte file gives position 90. Positions past the end
    // are accepted, negative ones throw.
    LONGLONG base = nFrom == current ? static_cast<LONGLONG>(m_nPosition)
                                     : (nFrom == end ? static_cast<LONGLONG>(m_nFileSize) : 0);
    if ((lOff < 0 && base + lOff < 0) || (nFrom != begin && nFrom != current && nFrom != end)) {
        AfxThrowFileException(CFileException::badSeek, ERROR_NEGATIVE_SEEK, NULL);
    }
    m_nPosition = static_cast<ULONGLONG>(base + lOff);
    return m_nPosition;
}

void CMemFile::Close() {
    if (m_bOwns) std::free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
    m_bOwns = true;
}
