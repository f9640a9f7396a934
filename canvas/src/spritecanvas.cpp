// The canvas: background, off-screen buffers, restoring and painting.
#include "spritecanvas.h"

BEGIN_MESSAGE_MAP(CSpriteCanvas, CWnd)
END_MESSAGE_MAP()

CSpriteCanvas::CSpriteCanvas()
    : m_SpriteList(10),
      m_pBackground(NULL),
      m_pSceneBuffer(NULL),
      m_pBackgroundBuffer(NULL),
      m_hSceneDib(NULL),
      m_hBackgroundDib(NULL),
      m_pSceneBits(NULL),
      m_pBackgroundBits(NULL) {}

// The views point into the sections' memory, so they are deleted before the sections are. Sprites
// leave the list as they are deleted, because the list holds bare pointers and frees nothing
// itself.
CSpriteCanvas::~CSpriteCanvas() {
    while (!m_SpriteList.IsEmpty()) {
        delete static_cast<CSprite*>(m_SpriteList.RemoveHead());
    }
    delete m_pBackgroundBuffer;
    m_pBackgroundBuffer = NULL;
    delete m_pSceneBuffer;
    m_pSceneBuffer = NULL;
    delete m_pBackground;
    m_pBackground = NULL;
    if (m_hBackgroundDib != NULL) {
        DeleteObject(m_hBackgroundDib);
        m_hBackgroundDib = NULL;
    }
    if (m_hSceneDib != NULL) {
        DeleteObject(m_hSceneDib);
        m_hSceneDib = NULL;
    }
}

BOOL CSpriteCanvas::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                           CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
    return CWnd::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

BOOL CSpriteCanvas::LoadBackground(LPCTSTR lpszPath) {
    // The old background goes before the new file is tried. After a failed load m_pBackground is
    // therefore NULL, and Paint and RestoreBackground do nothing although the buffers still exist.
    delete m_pBackground;
    m_pBackground = NULL;

    CDIBitmap* pBackground = new CDIBitmap;
    if (!pBackground->Load(lpszPath)) {
        // The old buffers and the sprites' bindings stay as they are.
        delete pBackground;
        return FALSE;
    }
    m_pBackground = pBackground;

    if (!CreateBuffers()) {
        AfxMessageBox("Unable to create off screen buffer.");
    }
    // The pointers decide here, not CreateBuffers' result: AttachView also returns TRUE when there
    // was no section to attach to.
    if (m_pSceneBuffer == NULL || m_pBackgroundBuffer == NULL) {
        // Without both buffers there is nothing to compose into: carry on
        // as a canvas without a background.
        ReleaseBuffers();
        delete m_pBackground;
        m_pBackground = NULL;
        return TRUE;
    }
    // The background is tiled once and then copied, so the background buffer must be filled first.
    // The scene starts without sprites until DrawSprites runs.
    m_pBackground->TileTo(NULL, m_pBackgroundBuffer);
    m_pBackgroundBuffer->CopyRectTo(NULL, m_pSceneBuffer);
    if (GetSafeHwnd() != NULL) {
        MoveWindow(0, 0, m_pSceneBuffer->GetWidth(), m_pSceneBuffer->GetHeight(), TRUE);
    }
    return TRUE;
}

void CSpriteCanvas::ReleaseBuffers() {
    delete m_pBackgroundBuffer;
    m_pBackgroundBuffer = NULL;
    delete m_pSceneBuffer;
    m_pSceneBuffer = NULL;
    // GDI may batch drawing calls, so pending ones are flushed before the bitmaps they could refer
    // to are deleted.
    if (m_hBackgroundDib != NULL || m_hSceneDib != NULL) {
        GdiFlush();
    }
    if (m_hBackgroundDib != NULL) {
        DeleteObject(m_hBackgroundDib);
        m_hBackgroundDib = NULL;
    }
    if (m_hSceneDib != NULL) {
        DeleteObject(m_hSceneDib);
        m_hSceneDib = NULL;
    }
    m_pBackgroundBits = NULL;
    m_pSceneBits = NULL;
}

namespace {

// Replaces one buffer: the old view and section go, a new section is made
// from the "1 to 1" table (none without a table). The view is made later,
// once the section exists.
void ReplaceSection(CDIBitmap*& pView, HBITMAP& hDib, BYTE*& pBits, HDC hDC, const BITMAPINFO* pTable) {
    delete pView;
    pView = NULL;
    if (hDib != NULL) {
        DeleteObject(hDib);
        hDib = NULL;
    }
    GdiFlush();
    pBits = NULL;
    if (pTable == NULL || hDC == NULL) {
        return;
    }
    void* pvBits = NULL;
    // With DIB_PAL_COLORS the colour table holds indices into the palette selected in hDC, not RGB
    // values, so the caller must select and realize the identity palette first.
    hDib = CreateDIBSection(hDC, pTable, DIB_PAL_COLORS, &pvBits, NULL, 0);
    if (hDib == NULL || pvBits == NULL) {
        if (hDib != NULL) {
            DeleteObject(hDib);
            hDib = NULL;
        }
        return;
    }
    pBits = static_cast<BYTE*>(pvBits);
}

// A view on the section's memory; NULL when there is no section or the
// header cannot be copied.
BOOL AttachView(CDIBitmap*& pView, BYTE* pBits, const BITMAPINFO* pInfo) {
    if (pBits == NULL) {
        return TRUE;  // nothing to attach; the caller sees the missing view
    }
    pView = new CDIBitmap;
    if (!pView->AttachBits(pInfo, pBits)) {
        delete pView;
        pView = NULL;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

// Needs m_pBackground set and the window created: without a window there is no DC, ReplaceSection
// makes no sections and both views stay NULL. A missing table ends the same way, after the old
// buffers are gone.
BOOL CSpriteCanvas::CreateBuffers() {
    BITMAPINFO* pTable = m_pBackground->GetOneToOneTable();
    if (pTable == NULL) {
        AfxMessageBox("Unable to create 1 to 1 color table");
    }
    m_pBackground->MakeIdentityPalette(this);

    CDC* pDC = GetSafeHwnd() != NULL ? GetDC() : NULL;
    HDC hDC = pDC != NULL ? pDC->GetSafeHdc() : NULL;
    // This must come before ReplaceSection, which resolves its palette indices through this DC.
    if (hDC != NULL && m_pBackground->GetPalette() != NULL) {
        pDC->SelectPalette(m_pBackground->GetPalette(), FALSE);
        pDC->RealizePalette();
    }
    ReplaceSection(m_pBackgroundBuffer, m_hBackgroundDib, m_pBackgroundBits, hDC, pTable);
    ReplaceSection(m_pSceneBuffer, m_hSceneDib, m_pSceneBits, hDC, pTable);
    if (pDC != NULL) {
        ReleaseDC(pDC);
    }

    // This result is dropped; a failure shows as a NULL m_pBackgroundBuffer, which LoadBackground
    // checks. Both views take the background's header, so the buffers have its size.
    AttachView(m_pBackgroundBuffer, m_pBackgroundBits, m_pBackground->GetInfo());
    return AttachView(m_pSceneBuffer, m_pSceneBits, m_pBackground->GetInfo());
}

BOOL CSpriteCanvas::RestoreBackground() {
    if (m_pBackground == NULL || m_pSceneBuffer == NULL || m_pBackgroundBuffer == NULL) {
        return FALSE;
    }
    // This wipes the sprites from the scene as well; they reappear there only when drawn again.
    m_pBackground->TileTo(NULL, m_pSceneBuffer);
    m_pBackground->TileTo(NULL, m_pBackgroundBuffer);
    if (GetSafeHwnd() != NULL) {
        InvalidateRect(NULL, TRUE);
    }
    return TRUE;
}

void CSpriteCanvas::Paint() {
    if (GetSafeHwnd() == NULL) {
        return;
    }
    // Constructed before the test because BeginPaint validates the update region; without it
    // Windows would keep sending WM_PAINT when there is nothing to draw. It also limits the later
    // blit to the invalidated area.
    CPaintDC dc(this);
    if (m_pBackground != NULL && m_pSceneBuffer != NULL && m_hSceneDib != NULL) {
        Render(&dc);
    }
}

void CSpriteCanvas::Render(CDC* pDC) {
    RECT rcClient;
    GetClientRect(&rcClient);
    RECT rcScene = {0, 0, m_pSceneBuffer->GetWidth(), m_pSceneBuffer->GetHeight()};
    RECT rc;
    // Limits the copy to what both have: an 800 by 600 client area over a 640 by 480 scene copies
    // 640 by 480 and leaves the rest untouched.
    IntersectRect(&rc, &rcClient, &rcScene);

    pDC->SelectPalette(m_pBackground->GetPalette(), FALSE);
    pDC->RealizePalette();

    CDC memDC;
    memDC.CreateCompatibleDC(pDC);
    HGDIOBJ hOld = memDC.SelectObject(m_hSceneDib);
    pDC->BitBlt(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, &memDC, rc.left, rc.top, SRCCOPY);
    // The section must leave the DC before the DC goes, since DeleteObject fails on a bitmap that
    // is still selected.
    memDC.SelectObject(hOld);
    memDC.DeleteDC();
}
