// CBitmapPalette: a bitmap's GDI palette and the identity palette step.
#include <bitmappalette.h>

#include <dibitmap.h>

#include <cstdlib>

// Builds a GDI palette from a bitmap's colour table and can later overwrite it with the display's
// system entries, so that index i here is system index i. AdoptSystemPalette needs the handle
// CreateFromBitmap made and returns FALSE without one. Adoption leaves pixel indices alone, so
// MakeIdentityPalette calls MapToPalette afterwards.
CBitmapPalette::CBitmapPalette() {}

CBitmapPalette::~CBitmapPalette() {
    DeleteObject();
}

BOOL CBitmapPalette::CreateFromBitmap(CDIBitmap* pBitmap) {
    int n = pBitmap->GetNumColors();
    if (n == 0) {
        AfxMessageBox("No color table in this DIB");
        return FALSE;
    }
    // The colour table holds 256 entries; a larger count cannot come from it.
    if (n > 256) n = 256;
    // LOGPALETTE already contains one entry, hence n - 1 more; the zero count was turned away
    // above.
    LOGPALETTE* pLog =
        static_cast<LOGPALETTE*>(malloc(sizeof(LOGPALETTE) + (size_t)(n - 1) * sizeof(PALETTEENTRY)));
    if (pLog == NULL) {
        AfxMessageBox("Insufficient memory for the logical palette");
        return FALSE;
    }
    pLog->palVersion = 0x300;
    pLog->palNumEntries = (WORD)n;
    const RGBQUAD* pColors = pBitmap->GetColorTable();
    for (int i = 0; i < n; ++i) {
        pLog->palPalEntry[i].peRed = pColors[i].rgbRed;
        pLog->palPalEntry[i].peGreen = pColors[i].rgbGreen;
        pLog->palPalEntry[i].peBlue = pColors[i].rgbBlue;
        pLog->palPalEntry[i].peFlags = 0;
    }
    BOOL bOk = CreatePalette(pLog);
    free(pLog);
    return bOk;
}

BOOL CBitmapPalette::AdoptSystemPalette(CWnd* pWnd) {
    HWND hWnd = pWnd != NULL ? pWnd->GetSafeHwnd() : NULL;
    if (hWnd == NULL) hWnd = ::GetDesktopWindow();
    HDC hDC = ::GetDC(hWnd);
    int nColors = ::GetDeviceCaps(hDC, NUMCOLORS);
    int nSize = ::GetDeviceCaps(hDC, SIZEPALETTE);
    // Our entry buffer holds 256; no palette display has more.
    if (nSize > 256) nSize = 256;
    // NUMCOLORS is -1 on displays deeper than 8 bits per pixel, which therefore leave here.
    if (nColors > 256 || nColors < 0 || nSize <= 0 || m_hObject == NULL) {
        ::ReleaseDC(hWnd, hDC);
        return FALSE;
    }

    ::SetSystemPaletteUse(hDC, SYSPAL_NOSTATIC);
    ::SetSystemPaletteUse(hDC, SYSPAL_STATIC);
    // Realising loads our colours into the system palette, which is read back below.
    HPALETTE hOld = ::SelectPalette(hDC, (HPALETTE)m_hObject, FALSE);
    ::RealizePalette(hDC);
    ::SelectPalette(hDC, hOld, FALSE);

    PALETTEENTRY entries[256] = {};
    ::GetSystemPaletteEntries(hDC, 0, (UINT)nSize, entries);
    // With 20 static colours and 256 entries, nHalf is 10: entries 10 to 245 get PC_NOCOLLAPSE.
    int nHalf = nColors / 2;
    for (int i = 0; i < nSize; ++i)
        entries[i].peFlags = (i >= nHalf && i < nSize - nHalf) ? PC_NOCOLLAPSE : 0;

    // Resized first, because SetPaletteEntries cannot grow a palette made from fewer colours.
    ResizePalette((UINT)nSize);
    SetPaletteEntries(0, (UINT)nSize, entries);
    ::ReleaseDC(hWnd, hDC);
    return TRUE;
}
