// What the pointer does with the buttons: hover, press, release.
#include "autorunapp.h"
#include "autorundlg.h"
#include "menucanvas.h"
#include "sprite.h"

namespace {

CAutorunApp* App() {
    return static_cast<CAutorunApp*>(AfxGetApp());
}

}  // namespace

// Puts each sprite in the canvas's list back to phase 1. It passes FALSE to SetSpritePhase,
// because TRUE would call this method again without end.
void CAutorunDlg::ResetSprites() {
    if (m_pCanvas == NULL) {
        return;  // no buttons yet
    }
    POSITION pos = m_pCanvas->m_SpriteList.GetHeadPosition();
    while (pos != NULL) {
        SetSpritePhase(static_cast<CSprite*>(m_pCanvas->m_SpriteList.GetNext(pos)), 1, FALSE);
    }
}

void CAutorunDlg::SetSpritePhase(CSprite* pSprite, int nPhase, BOOL bResetOthers) {
    // The reset comes before the NULL test, so a call with a NULL sprite still clears the other
    // buttons. It also covers pSprite itself, whose new phase must therefore be set afterwards.
    if (bResetOthers == TRUE) {
        ResetSprites();
    }
    if (pSprite == NULL) {
        return;
    }
    // Position and phase are set in one call, so the present corner is handed back to keep the
    // button where it is.
    RECT rcBounds = pSprite->GetBounds();
    pSprite->SetPosAndPhase(rcBounds.left, rcBounds.top, nPhase, 1);
}

void CAutorunDlg::PlayWhoosh() {
    // A NULL name stops the sound still playing before the new one starts. The canvas must exist
    // here; OnMouseMove calls this only after a hit on it.
    PlaySound(NULL, NULL, SND_FILENAME | SND_ASYNC);
    CString strSound = m_pCanvas->m_strBaseDir + m_layout.m_strSound;
    PlaySound(strSound, NULL, SND_FILENAME | SND_ASYNC);
}

void CAutorunDlg::OnMouseMove(UINT nFlags, CPoint point) {
    CSprite* pSprite = m_pCanvas != NULL ? m_pCanvas->HitTest(point) : NULL;
    if (pSprite == NULL) {
        ResetSprites();
        m_strHover.Empty();
    } else {
        CString strName = pSprite->GetName();
        // m_strHover remembers the button last entered, so moves within one button neither sound
        // nor redraw again. Leaving the buttons empties it, and coming back to the same one sounds
        // again.
        if (strName != m_strHover) {
            PlayWhoosh();
            if (CSprite** ppButton = FindButton(strName)) {
                SetSpritePhase(*ppButton, 2, TRUE);
            }
            m_pCanvas->DrawSprites();
            m_strHover = strName;
        }
    }
    CDialog::OnMouseMove(nFlags, point);
}

void CAutorunDlg::OnLButtonDown(UINT nFlags, CPoint point) {
    CAutorunApp* pApp = App();
    if (pApp->m_bClosing == TRUE) {
        // A press during the farewell ends the program at once.
        pApp->ExitMenu(FALSE);
    }
    CSprite* pSprite = m_pCanvas != NULL ? m_pCanvas->HitTest(point) : NULL;
    if (pSprite != NULL) {
        if (CSprite** ppButton = FindButton(pSprite->GetName())) {
            SetSpritePhase(*ppButton, 3, TRUE);
        }
        m_pCanvas->DrawSprites();
        // The press shows at once, not at the next tick.
        CPaintDC dc(this);
        m_pCanvas->Paint();
    }
    CDialog::OnLButtonDown(nFlags, point);
}

// Acts on the button under the pointer at release, whichever one was pressed. The look is set
// first, then the action runs, and the sprites are drawn last so that they match the screen the
// action chose.
void CAutorunDlg::OnLButtonUp(UINT nFlags, CPoint point) {
    CSprite* pSprite = m_pCanvas != NULL ? m_pCanvas->HitTest(point) : NULL;
    if (pSprite != NULL) {
        CString strName = pSprite->GetName();
        const CMenuSlot* pSlot = m_layout.FindSlot(strName);
        if (pSlot != NULL && pSlot->m_bProduct) {
            // FindButton searches the same slot names as FindSlot, which has just found this one,
            // so its result can be dereferenced.
            SetSpritePhase(*FindButton(strName), 2, TRUE);
            ShowProductScreen(strName);
        } else if (strName == "Exit") {
            SetSpritePhase(m_pExit, 2, TRUE);
            App()->ExitMenu(TRUE);
        } else if (strName == "Install") {
            SetSpritePhase(m_pInstall, 2, TRUE);
            // ShowProductScreen left the open product's name in m_strScreen; it tells which of the
            // two installers the shared Install button starts.
            if (m_strScreen == "TARNELWB") {
                RunPartnerSetup();
            } else {
                RunSuiteInstaller();
            }
        } else if (strName == "Main") {
            SetSpritePhase(m_pMain, 2, TRUE);
            ShowMainMenu();
        } else if (strName == "Product_Exit") {
            SetSpritePhase(m_pProductExit, 2, TRUE);
            App()->ExitMenu(TRUE);
        }
        m_pCanvas->DrawSprites();
    }
    CDialog::OnLButtonUp(nFlags, point);
}
