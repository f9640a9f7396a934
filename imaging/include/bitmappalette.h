// CBitmapPalette: the GDI palette of one CDIBitmap, made from its colour
// table and, for the background, turned into the display's identity palette.
#ifndef AUTORUN_IMAGING_BITMAPPALETTE_H
#define AUTORUN_IMAGING_BITMAPPALETTE_H

#include <afxwin.h>

class CDIBitmap;

class CBitmapPalette : public CPalette {
public:
    CBitmapPalette();            // holds no GDI palette
    ~CBitmapPalette() override;  // deletes the GDI palette it holds

    // Creates the GDI palette from the bitmap's colour table (flags 0).
    // Called on an object that holds no GDI palette yet.
    BOOL CreateFromBitmap(CDIBitmap* pBitmap);
    // Realises this palette on the window's display (the desktop's when
    // pWnd is NULL or has no window) and replaces its entries by the
    // resulting system palette: static colours flags 0, the rest
    // PC_NOCOLLAPSE. FALSE and no change when the display has no palette.
    BOOL AdoptSystemPalette(CWnd* pWnd);
};

#endif
