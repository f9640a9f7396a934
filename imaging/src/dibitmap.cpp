// CDIBitmap: construction, ownership, loading from a path, attaching to
// pixel memory owned elsewhere, and the colour count rule.
#include <dibitmap.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

int DIBColorCount(const BITMAPINFOHEADER* pHeader) {
    bool bCore = pHeader->biSize == sizeof(BITMAPCOREHEADER);
    if (!bCore && pHeader->biClrUsed != 0) return (int)pHeader->biClrUsed;
    // A core header is only 12 bytes: biBitCount would lie past its end.
    WORD nBits;
    if (bCore)
        memcpy(&nBits, reinterpret_cast<const BYTE*>(pHeader) + offsetof(BITMAPCOREHEADER, bcBitCount),
               sizeof nBits);
    else
        nBits = pHeader->biBitCount;
    switch (nBits) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

CDIBitmap::CDIBitmap()
    : m_pInfo(NULL),
      m_pBits(NULL),
      m_pPalette(NULL),
      m_pOneToOneTable(NULL),
      m_crKey(0),
      m_nKeyIndex(0),
      m_bOwnsBits(FALSE) {}

CDIBitmap::~CDIBitmap() {
    if (m_bOwnsBits) free(m_pBits);
    free(m_pInfo);
    free(m_pOneToOneTable);
    delete m_pPalette;
}

BOOL CDIBitmap::Load(LPCTSTR lpszPath) {
    CFile file;
    if (!file.Open(lpszPath, CFile::modeRead | CFile::typeBinary)) return FALSE;
    BOOL bOk = FALSE;
    // A read error (a scratched disc, a device under a file's name) is a
    // failed load like a file that cannot be opened: Read has changed
    // nothing yet, and the menu carries on with what it has.
    try {
        bOk = Read(&file);
        file.Close();
    } catch (CException* pError) {
        pError->Delete();
        file.Abort();
        bOk = FALSE;
    }
    if (bOk) m_strPath = lpszPath;
    return bOk;
}

BOOL CDIBitmap::AttachBits(const BITMAPINFO* pInfo, BYTE* pBits) {
    free(m_pInfo);
    m_pInfo = static_cast<BITMAPINFO*>(malloc(DIB_HEADER_BLOCK_SIZE));
    if (m_pInfo == NULL) {
        AfxMessageBox("Could not allocate memory for buffer.");
        return FALSE;
    }
    memcpy(m_pInfo, pInfo, DIB_HEADER_BLOCK_SIZE);
    m_pBits = pBits;
    return TRUE;
}
