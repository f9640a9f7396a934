// The canvas's sprite list: adding, drawing, hit testing, rebinding.
#include "spritecanvas.h"

CSprite* CSpriteCanvas::AddSprite(LPCTSTR lpszPath, int nCellWidth, int nCellHeight, int nCellsAcross,
                                  int nCellsDown, COLORREF crKey) {
    CSprite* pSprite = new CSprite;
    m_SpriteList.AddTail(pSprite);
    // A strip that does not load stays in the list; it simply draws nothing.
    pSprite->Load(lpszPath);
    pSprite->Bind(this);
    pSprite->m_nCellsAcross = nCellsAcross;
    pSprite->m_nCellsDown = nCellsDown;
    pSprite->m_nCellWidth = nCellWidth;
    pSprite->m_nCellHeight = nCellHeight;
    pSprite->m_crKey = crKey;
    if (m_pBackground != NULL && m_pBackground->GetPalette() != NULL) {
        pSprite->MapToPalette(m_pBackground->GetPalette());
        pSprite->MapKeyColor(m_pBackground->GetPalette());
    } else if (pSprite->GetPalette() != NULL) {
        // No background to map to: the strip keeps its own colours, so its
        // key is found in its own palette.
        pSprite->MapKeyColor(pSprite->GetPalette());
    }
    return pSprite;
}

void CSpriteCanvas::DrawSprites() {
    POSITION pos = m_SpriteList.GetHeadPosition();
    while (pos != NULL) {
        static_cast<CSprite*>(m_SpriteList.GetNext(pos))->Draw();
    }
}

CSprite* CSpriteCanvas::HitTest(POINT point) {
    POSITION pos = m_SpriteList.GetHeadPosition();
    while (pos != NULL) {
        CSprite* pSprite = static_cast<CSprite*>(m_SpriteList.GetNext(pos));
        if (pSprite->m_bEnabled == TRUE) {
            RECT rc = pSprite->GetBounds();
            if (PtInRect(&rc, point)) {
                return pSprite;
            }
        }
    }
    return NULL;
}

void CSpriteCanvas::RebindSprites() {
    POSITION pos = m_SpriteList.GetHeadPosition();
    while (pos != NULL) {
        static_cast<CSprite*>(m_SpriteList.GetNext(pos))->Bind(this);
    }
}
