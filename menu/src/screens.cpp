// The roster of buttons and the three kinds of screen.
#include "autorundlg.h"
#include "menucanvas.h"
#include "roster.h"
#include "sprite.h"

namespace {

// NULL entries are skipped because a slot that is not shown leaves its member NULL. The count must
// not exceed the array's length.
void EnableButtons(CSprite* const* buttons, int count, BOOL bEnable) {
    for (int i = 0; i < count; ++i) {
        if (buttons[i] != NULL) {
            buttons[i]->Enable(bEnable);
        }
    }
}

}  // namespace

// Needs the canvas to exist and the layout to be filled in. Afterwards each roster member holds
// either its slot's sprite or NULL.
void CAutorunDlg::CreateSprites() {
    m_pCanvas->RestoreBackground();
    for (int i = 0; i < MENU_SLOTS; ++i) {
        const CMenuSlot& slot = m_layout.m_aSlots[i];
        // A slot the disc does not show has no sprite: nothing to draw, hit or hear.
        if (!slot.m_bShown) {
            this->*kRosterMembers[i] = NULL;
            continue;
        }
        CString strPath = m_pCanvas->m_strBaseDir + slot.m_strStrip;
        CSprite* pSprite = m_pCanvas->AddSprite(strPath, slot.m_nCellWidth, slot.m_nCellHeight, kCellsAcross,
                                                kCellsDown, kKeyColor);
        // The table entry picks the member to set: at i = 8 this assigns m_pExit.
        this->*kRosterMembers[i] = pSprite;
        // The name ties a hit sprite back to its slot: the pointer handlers pass it to FindButton
        // and FindSlot.
        pSprite->SetName(slot.m_strName);
    }
    // Must follow the loop, since it reads the members stored there.
    PlaceSprites();
    CSprite* const productButtons[] = {m_pProductExit, m_pMain, m_pInstall};
    // The product screen's buttons start disabled, as ShowMainMenu also leaves them.
    EnableButtons(productButtons, 3, FALSE);
    m_pCanvas->DrawSprites();
}

void CAutorunDlg::PlaceSprites() {
    for (int i = 0; i < MENU_SLOTS; ++i) {
        const CMenuSlot& slot = m_layout.m_aSlots[i];
        if (CSprite* pSprite = this->*kRosterMembers[i]) {
            pSprite->SetPosAndPhase(slot.m_nX, slot.m_nY, 1, 1);
        }
    }
}

void CAutorunDlg::ShowMainMenu() {
    // An empty m_strScreen stands for the main menu; otherwise it holds a product's name or
    // "byebye".
    m_strScreen.Empty();
    m_pCanvas->SetBackground(m_layout.m_strMain);
    CSprite* const mainButtons[] = {m_pProduct1, m_pProduct2, m_pProduct3, m_pProduct4, m_pProduct5,
                                    m_pProduct6, m_pProduct7, m_pPartner,  m_pExit};
    // The two groups are switched in opposite directions, so main and product buttons are not
    // enabled together. A button added to a group needs its count raised as well.
    EnableButtons(mainButtons, 9, TRUE);
    CSprite* const productButtons[] = {m_pProductExit, m_pMain, m_pInstall};
    EnableButtons(productButtons, 3, FALSE);
}

void CAutorunDlg::ShowProductScreen(CString strName) {
    m_strScreen = strName;
    const CMenuSlot* pSlot = m_layout.FindSlot(strName);
    // A name that is no product's falls back to a picture path built from it: "ABC" gives
    // autorun\bmps\ABC.bmp.
    m_pCanvas->SetBackground(pSlot != NULL && pSlot->m_bProduct ? pSlot->m_strScreen
                                                                : "autorun\\bmps\\" + strName + ".bmp");
    CSprite* const mainButtons[] = {m_pProduct1, m_pProduct2, m_pProduct3, m_pProduct4, m_pProduct5,
                                    m_pProduct6, m_pProduct7, m_pPartner,  m_pExit};
    EnableButtons(mainButtons, 9, FALSE);
    CSprite* const productButtons[] = {m_pProductExit, m_pMain, m_pInstall};
    EnableButtons(productButtons, 3, TRUE);
}

void CAutorunDlg::ShowFarewell() {
    // Set before the canvas test, so the state changes even when there is nothing to draw on.
    m_strScreen = "byebye";
    if (m_pCanvas == NULL) {
        return;
    }
    m_pCanvas->SetBackground(m_layout.m_strFarewell);
    CSprite* const allButtons[] = {m_pProduct1, m_pProduct2,    m_pProduct3, m_pProduct4,
                                   m_pProduct5, m_pProduct6,    m_pProduct7, m_pPartner,
                                   m_pExit,     m_pProductExit, m_pMain,     m_pInstall};
    // With both groups disabled, no button of either screen stays enabled during the farewell.
    EnableButtons(allButtons, 12, FALSE);
}

// Returns the address of the member, not the sprite, so there are two kinds of nothing: NULL for
// an unknown name, and a pointer to a NULL member for a slot that is not shown. SetSpritePhase
// accepts the second once it is dereferenced.
CSprite** CAutorunDlg::FindButton(const CString& strName) {
    for (int i = 0; i < MENU_SLOTS; ++i) {
        if (strName == m_layout.m_aSlots[i].m_strName) {
            return &(this->*kRosterMembers[i]);
        }
    }
    return NULL;
}
