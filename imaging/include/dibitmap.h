// CDIBitmap: an 8-bit bottom-up device-independent bitmap in memory (a
// 1064-byte header block with a 256-entry colour table, and a pixel block),
// read from Windows BMP files, with its palette, its "1 to 1" colour table,
// its key colour, and byte copies to other bitmaps.
#ifndef AUTORUN_IMAGING_DIBITMAP_H
#define AUTORUN_IMAGING_DIBITMAP_H

#include <afxwin.h>

#include <bitmappalette.h>

// Bytes of the header block: a BITMAPINFOHEADER and 256 RGBQUADs.
#define DIB_HEADER_BLOCK_SIZE (sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD))
// Bytes of the "1 to 1" table: a BITMAPINFOHEADER and 256 WORD indices.
#define DIB_ONE_TO_ONE_SIZE (sizeof(BITMAPINFOHEADER) + 256 * sizeof(WORD))

// Colour count of a header: biClrUsed when set (not for a core header),
// else 2, 16 or 256 for 1, 4 or 8 bits per pixel, else 0.
int DIBColorCount(const BITMAPINFOHEADER* pHeader);

class CDIBitmap : public CObject {
public:
    CDIBitmap();
    ~CDIBitmap() override;

    // Opens the file read-only and reads it; stores the path on success.
    // FALSE, silently and with nothing changed, when it cannot be opened.
    BOOL Load(LPCTSTR lpszPath);
    // Reads one BMP image from the stream's current position. Every failure
    // is reported through AfxMessageBox and leaves the object as it was.
    virtual BOOL Read(CFile* pFile);

    BITMAPINFO* GetInfo() const { return m_pInfo; }
    int GetWidth() const { return m_pInfo->bmiHeader.biWidth; }
    int GetHeight() const { return m_pInfo->bmiHeader.biHeight; }
    int GetStride() const { return (GetWidth() + 3) & ~3; }
    int GetNumColors() const { return DIBColorCount(&m_pInfo->bmiHeader); }
    RGBQUAD* GetColorTable() const { return m_pInfo->bmiColors; }
    // Pixel (x, y), y counted from the top; no bounds checking.
    BYTE* GetPixelAddress(int x, int y) const {
        return m_pBits + (ptrdiff_t)(GetHeight() - 1 - y) * GetStride() + x;
    }
    // Copies the 1064-byte header block and works on pixel memory owned by
    // the caller from then on; that memory is never freed here.
    BOOL AttachBits(const BITMAPINFO* pInfo, BYTE* pBits);

    // Renumbers every pixel to the nearest entry of pPalette and rewrites
    // the colour table from it.
    BOOL MapToPalette(CPalette* pPalette);
    // m_nKeyIndex = the entry of pPalette nearest to m_crKey.
    void MapKeyColor(CPalette* pPalette);
    // (Re)builds the "1 to 1" table: the header with biClrUsed 0 and the
    // indices 0..255, for DIB sections made with DIB_PAL_COLORS.
    BITMAPINFO* BuildOneToOneTable();
    BITMAPINFO* GetOneToOneTable() const { return m_pOneToOneTable; }
    CBitmapPalette* GetPalette() const { return m_pPalette; }
    // Makes the own palette the display's identity palette and maps the
    // pixels to it. Needs a palette (a bitmap that was read).
    void MakeIdentityPalette(CWnd* pWnd);

    // Copies the cx x cy rectangle at (xSrc, ySrc) to (xDest, yDest) of
    // pDest, bottom row first; no clipping.
    virtual void CopyBits(CDIBitmap* pDest, int xDest, int yDest, int cx, int cy, int xSrc, int ySrc);
    // Copies the rectangle (NULL: the whole bitmap), clipped to this bitmap,
    // to the same place in pDest.
    void CopyRectTo(const RECT* pRect, CDIBitmap* pDest);
    // Repeats the rectangle (NULL: the whole bitmap), clipped to this
    // bitmap, over the whole of pDest from its top-left corner.
    void TileTo(const RECT* pRect, CDIBitmap* pDest);

    CString m_strPath;
    BITMAPINFO* m_pInfo;
    BYTE* m_pBits;
    CBitmapPalette* m_pPalette;
    BITMAPINFO* m_pOneToOneTable;
    COLORREF m_crKey;
    BYTE m_nKeyIndex;
    BOOL m_bOwnsBits;
};

#endif
