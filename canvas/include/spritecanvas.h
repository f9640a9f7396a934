// CSpriteCanvas: the window that holds the background, the two off-screen
// buffers and the sprites, composes the scene and paints it.
//
// The background buffer always holds the background alone, tiled; the scene
// buffer holds the background plus the sprites as last drawn and is the one
// copied to the screen. Both are 8-bit DIB sections indexing the background's
// identity palette.
#ifndef AUTORUN_CANVAS_SPRITECANVAS_H
#define AUTORUN_CANVAS_SPRITECANVAS_H

#include <afxwin.h>

#include "dibitmap.h"
#include "sprite.h"

class CSpriteCanvas : public CWnd {
public:
    CSpriteCanvas();
    // Deletes the sprites, the views, the background and both sections.
    ~CSpriteCanvas() override;

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = NULL) override;

    // Loads a background from a full path and rebuilds both buffers. FALSE
    // only when the file does not load; the old buffers then stay.
    BOOL LoadBackground(LPCTSTR lpszPath);
    // Makes the identity palette and the two buffers from the background.
    BOOL CreateBuffers();
    CDIBitmap* GetBackgroundBuffer() const { return m_pBackgroundBuffer; }
    CDIBitmap* GetSceneBuffer() const { return m_pSceneBuffer; }
    // Tiles the background into both buffers and invalidates the window.
    BOOL RestoreBackground();
    // Copies what was invalidated since the last paint to the screen.
    void Paint();
    void Render(CDC* pDC);

    // The sprite list: creation order is drawing order and hit-test order.
    CSprite* AddSprite(LPCTSTR lpszPath, int nCellWidth, int nCellHeight, int nCellsAcross, int nCellsDown,
                       COLORREF crKey);
    void DrawSprites();
    // The first enabled sprite whose area holds the point, or NULL.
    CSprite* HitTest(POINT point);
    void RebindSprites();

    CPtrList m_SpriteList;  // of CSprite*, owned

protected:
    // Drops the views and sections; the canvas then draws into nothing.
    void ReleaseBuffers();

    CDIBitmap* m_pBackground;
    CDIBitmap* m_pSceneBuffer;
    CDIBitmap* m_pBackgroundBuffer;
    HBITMAP m_hSceneDib;
    HBITMAP m_hBackgroundDib;
    BYTE* m_pSceneBits;
    BYTE* m_pBackgroundBits;

    DECLARE_MESSAGE_MAP()
};

#endif
