// CSprite: a picture button drawn over the canvas. Its bitmap is a strip of
// equal cells: columns are phases (1 normal, 2 highlighted, 3 pressed), rows
// are counted from 1 at the top. Strip pixels equal to the key index are
// transparent.
#ifndef AUTORUN_CANVAS_SPRITE_H
#define AUTORUN_CANVAS_SPRITE_H

#include <afxwin.h>

#include "dibitmap.h"

class CSpriteCanvas;

class CSprite : public CDIBitmap {
public:
    CSprite();
    ~CSprite() override;

    // Takes the canvas's current buffers; the canvas keeps ownership.
    void Bind(CSpriteCanvas* pCanvas);
    // Moves the sprite, chooses its cell and erases the area it was last
    // drawn at from the scene buffer. Draws and invalidates nothing.
    void SetPosAndPhase(int x, int y, int nPhase, int nRow);
    // Draws the current cell into the scene buffer and invalidates the union
    // of the erased and the new area.
    void Draw();
    // The current area on the canvas; refreshed only while bound.
    CRect GetBounds();
    // Copies the cx by cy rectangle at (xs, ys) of the strip to (x, y) of
    // pDest, skipping key pixels. Clipped to both bitmaps.
    void TransparentBlit(CDIBitmap* pDest, int x, int y, int cx, int cy, int xs, int ys);
    void Enable(BOOL bEnable);
    void SetName(const CString& strName);
    CString GetName() const;

    int m_nRow;
    int m_nPhase;
    BOOL m_bEnabled;
    int m_nCellsAcross;
    int m_nCellsDown;
    int m_nCellWidth;
    int m_nCellHeight;
    CDIBitmap* m_pBackgroundBuffer;  // not owned
    CDIBitmap* m_pSceneBuffer;       // not owned
    CString m_strName;
    CSpriteCanvas* m_pCanvas;  // not owned
    RECT m_rcPrevious;
    RECT m_rcBounds;
    POINT m_ptPrevious;
    POINT m_ptPosition;
};

#endif
