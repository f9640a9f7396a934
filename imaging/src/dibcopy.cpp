// Byte copies between 8-bit bitmaps that index the same palette, one block
// copy per row, or one for the whole when the rows lie end to end.
#include <dibitmap.h>

#include <cstdint>
#include <cstring>

void CDIBitmap::CopyBits(CDIBitmap* pDest, int xDest, int yDest, int cx, int cy, int xSrc, int ySrc) {
    // A negative width would become a huge block copy.
    if (cx <= 0 || cy <= 0) return;
    BYTE* d = pDest->GetPixelAddress(xDest, yDest + cy - 1);
    const BYTE* s = GetPixelAddress(xSrc, ySrc + cy - 1);
    const int nDestStride = pDest->GetStride();
    const int nSrcStride = GetStride();
    // Whole rows on both sides lie end to end, in two separate blocks: one
    // block copy, which the C library does faster than the same bytes row
    // by row.
    const size_t nBlock = (size_t)cx * (size_t)cy;
    const uintptr_t nDest = (uintptr_t)d, nSrc = (uintptr_t)s;
    if (cx == nDestStride && cx == nSrcStride && (nDest + nBlock <= nSrc || nSrc + nBlock <= nDest)) {
        memcpy(d, s, nBlock);
        return;
    }
    // Bottom-up storage: adding a stride moves one row up the picture.
    for (int row = 0; row < cy; ++row) {
        memcpy(d, s, (size_t)cx);
        d += nDestStride;
        s += nSrcStride;
    }
}

void CDIBitmap::CopyRectTo(const RECT* pRect, CDIBitmap* pDest) {
    RECT r = {0, 0, GetWidth(), GetHeight()};
    if (pRect != NULL) {
        RECT whole = r;
        ::IntersectRect(&r, &whole, pRect);
    }
    CopyBits(pDest, r.left, r.top, r.right - r.left, r.bottom - r.top, r.left, r.top);
}

void CDIBitmap::TileTo(const RECT* pRect, CDIBitmap* pDest) {
    RECT s = {0, 0, GetWidth(), GetHeight()};
    if (pRect != NULL) {
        RECT whole = s;
        ::IntersectRect(&s, &whole, pRect);
    }
    const int tw = s.right - s.left;
    const int th = s.bottom - s.top;
    if (tw <= 0 || th <= 0) return;
    const int dw = pDest->GetWidth();
    const int dh = pDest->GetHeight();
    if (dw <= 0 || dh <= 0) return;
    const int nCols = (dw - 1) / tw + 1;
    const int nRows = (dh - 1) / th + 1;
    for (int i = 0; i < nRows; ++i) {
        const int y = i * th;
        const int h = th < dh - y ? th : dh - y;
        for (int j = 0; j < nCols; ++j) {
            const int x = j * tw;
            const int w = tw < dw - x ? tw : dw - x;
            CopyBits(pDest, x, y, w, h, s.left, s.top);
        }
    }
}
