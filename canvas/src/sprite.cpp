// The sprite: positioning, erasing, drawing and bounds.
#include "sprite.h"

#include "spritecanvas.h"

namespace {

// rc clipped to the whole of pBitmap.
RECT ClipToBitmap(const RECT& rc, const CDIBitmap* pBitmap) {
    RECT whole = {0, 0, pBitmap->GetWidth(), pBitmap->GetHeight()};
    RECT clipped;
    // IntersectRect zeroes its result when the two do not overlap, so a miss comes back as an
    // empty rectangle.
    IntersectRect(&clipped, &rc, &whole);
    return clipped;
}

}  // namespace

CSprite::CSprite()
    : m_nRow(1),
      m_nPhase(1),
      m_bEnabled(TRUE),
      m_nCellsAcross(0),
      m_nCellsDown(0),
      m_nCellWidth(0),
      m_nCellHeight(0),
      m_pBackgroundBuffer(NULL),
      m_pSceneBuffer(NULL),
      m_pCanvas(NULL),
      m_rcPrevious{0, 0, 0, 0},
      m_rcBounds{0, 0, 0, 0},
      m_ptPrevious{0, 0},
      m_ptPosition{0, 0} {}

CSprite::~CSprite() = default;

// The buffer pointers are copies that dangle once the canvas deletes its views, so this must run
// again after the buffers are rebuilt; RebindSprites does that for the whole list.
void CSprite::Bind(CSpriteCanvas* pCanvas) {
    m_pCanvas = pCanvas;
    m_pBackgroundBuffer = pCanvas->GetBackgroundBuffer();
    m_pSceneBuffer = pCanvas->GetSceneBuffer();
}

void CSprite::SetPosAndPhase(int x, int y, int nPhase, int nRow) {
    m_ptPosition.x = x;
    m_ptPosition.y = y;
    m_nPhase = nPhase;
    m_nRow = nRow;
    // Draw is what advances m_ptPrevious, so several moves without a draw between them still erase
    // where the pixels are. Last drawn at (10, 20) with a 30 by 40 cell, the area is (10, 20, 40,
    // 60).
    SetRect(&m_rcPrevious, m_ptPrevious.x, m_ptPrevious.y, m_ptPrevious.x + m_nCellWidth,
            m_ptPrevious.y + m_nCellHeight);
    if (m_pBackgroundBuffer != NULL && m_pSceneBuffer != NULL) {
        // CopyRectTo clips to its source only; clipping to the scene as well
        // keeps the erase inside both buffers whatever their sizes.
        RECT rc = ClipToBitmap(ClipToBitmap(m_rcPrevious, m_pBackgroundBuffer), m_pSceneBuffer);
        if (!IsRectEmpty(&rc)) {
            m_pBackgroundBuffer->CopyRectTo(&rc, m_pSceneBuffer);
        }
    }
}

void CSprite::Draw() {
    RECT rcNew = {m_ptPosition.x, m_ptPosition.y, m_ptPosition.x + m_nCellWidth,
                  m_ptPosition.y + m_nCellHeight};
    // Phase and row count from 1, so phase 3 of 50-pixel cells starts at x = 100. A 0 in either
    // hides the sprite, yet the erased area is still invalidated below.
    if (m_nPhase > 0 && m_nRow > 0 && m_pSceneBuffer != NULL) {
        TransparentBlit(m_pSceneBuffer, m_ptPosition.x, m_ptPosition.y, m_nCellWidth, m_nCellHeight,
                        m_nCellWidth * (m_nPhase - 1), m_nCellHeight * (m_nRow - 1));
    }
    RECT rcDirty;
    UnionRect(&rcDirty, &m_rcPrevious, &rcNew);
    if (m_pCanvas != NULL && m_pCanvas->GetSafeHwnd() != NULL) {
        m_pCanvas->InvalidateRect(&rcDirty, FALSE);
    }
    m_ptPrevious = m_ptPosition;
}

CRect CSprite::GetBounds() {
    // While unbound this returns the rectangle last stored, which starts as all zeros and so
    // contains no point.
    if (m_pSceneBuffer != NULL) {
        SetRect(&m_rcBounds, m_ptPosition.x, m_ptPosition.y, m_ptPosition.x + m_nCellWidth,
                m_ptPosition.y + m_nCellHeight);
    }
    return CRect(m_rcBounds);
}

void CSprite::Enable(BOOL bEnable) {
    m_bEnabled = bEnable;
}

void CSprite::SetName(const CString& strName) {
    m_strName = strName;
}

CString CSprite::GetName() const {
    return m_strName;
}
