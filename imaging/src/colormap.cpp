// The colour operations of CDIBitmap: remapping pixels to a palette, the
// key colour's index, the "1 to 1" table and the identity palette step.
#include <dibitmap.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

BOOL CDIBitmap::MapToPalette(CPalette* pPalette) {
    if (m_pInfo == NULL) return FALSE;
    if (pPalette == NULL) {
        AfxMessageBox("No palette to map!");
        return FALSE;
    }
    RGBQUAD* pColors = GetColorTable();
    // One nearest-colour search per table entry; the pixels then need one
    // lookup each.
    BYTE index[256];
    for (int i = 0; i < 256; ++i)
        index[i] = (BYTE)pPalette->GetNearestPaletteIndex(
            RGB(pColors[i].rgbRed, pColors[i].rgbGreen, pColors[i].rgbBlue));

    // A bitmap mapped to its own palette of distinct colours is the usual
    // case, and then every pixel stays as it is.
    bool bIdentity = true;
    for (int i = 0; i < 256 && bIdentity; ++i) bIdentity = index[i] == i;
    const int64_t nBytes = (int64_t)GetHeight() * GetStride();
    // A local pointer: stores through BYTE* could alias m_pBits itself.
    BYTE* p = m_pBits;
    if (p != NULL && !bIdentity)
        for (int64_t i = 0; i < nBytes; ++i) p[i] = index[p[i]];

    PALETTEENTRY entries[256];
    UINT n = pPalette->GetPaletteEntries(0, 256, entries);
    if (n > 256) n = 256;
    for (UINT i = 0; i < n; ++i) {
        pColors[i].rgbRed = entries[i].peRed;
        pColors[i].rgbGreen = entries[i].peGreen;
        pColors[i].rgbBlue = entries[i].peBlue;
    }
    return TRUE;
}

void CDIBitmap::MapKeyColor(CPalette* pPalette) {
    m_nKeyIndex = (BYTE)pPalette->GetNearestPaletteIndex(m_crKey);
}

BITMAPINFO* CDIBitmap::BuildOneToOneTable() {
    free(m_pOneToOneTable);
    m_pOneToOneTable = NULL;
    BITMAPINFO* pTable = static_cast<BITMAPINFO*>(malloc(DIB_ONE_TO_ONE_SIZE));
    if (pTable == NULL) {
        AfxMessageBox("Could not allocate memory for color table.");
        return NULL;
    }
    pTable->bmiHeader = m_pInfo->bmiHeader;
    pTable->bmiHeader.biClrUsed = 0;
    WORD indices[256];
    for (int i = 0; i < 256; ++i) indices[i] = (WORD)i;
    memcpy(reinterpret_cast<BYTE*>(pTable) + sizeof(BITMAPINFOHEADER), indices, sizeof indices);
    m_pOneToOneTable = pTable;
    return pTable;
}

void CDIBitmap::MakeIdentityPalette(CWnd* pWnd) {
    m_pPalette->AdoptSystemPalette(pWnd);
    MapToPalette(m_pPalette);
}
