// The roster of buttons and the three kinds of screen.
#include "autorundlg.h"
#include "menucanvas.h"
#include "roster.h"
#include "sprite.h"

namespace {

void EnableButtons(CSprite* const* buttons, int count, BOOL bEnable) {
    for (int i = 0; i < count; ++i) {
        if (buttons[i] != NULL) {
            buttons[i]->Enable(bEnable);
        }
    }
}

}  // namespace

void CAutorunDlg::CreateSprites() {
    m_pCanvas->RestoreBackground();
    for (const RosterRow& row : kRoster) {
        CString strPath = m_pCanvas->m_strBaseDir + row.strip;
        CSprite* pSprite =
            m_pCanvas->AddSprite(strPath, row.cellWidth, row.cellHeight, kCellsAcross, kCellsDown, kKeyColor);
        this->*row.member = pSprite;
        pSprite->SetName(row.name);
    }
    PlaceSprites();
    CSprite* const productButtons[] = {m_pProductExit, m_pMain, m_pInstall};
    EnableButtons(productButtons, 3, FALSE);
    m_pCanvas->DrawSprites();
}

void CAutorunDlg::PlaceSprites() {
    for (const RosterRow& row : kRoster) {
        (this->*row.member)->SetPosAndPhase(row.x, row.y, 1, 1);
    }
}

void CAutorunDlg::ShowMainMenu() {
    m_strScreen.Empty();
    m_pCanvas->SetBackground("autorun\\bmps\\MAIN_MEN.bmp");
    CSprite* const mainButtons[] = {m_pProduct1, m_pProduct2, m_pProduct3, m_pProduct4, m_pProduct5,
                                    m_pProduct6, m_pProduct7, m_pPartner,  m_pExit};
    EnableButtons(mainButtons, 9, TRUE);
    CSprite* const productButtons[] = {m_pProductExit, m_pMain, m_pInstall};
    EnableButtons(productButtons, 3, FALSE);
}

void CAutorunDlg::ShowProductScreen(CString strName) {
    m_strScreen = strName;
    m_pCanvas->SetBackground("autorun\\bmps\\" + strName + ".bmp");
    CSprite* const mainButtons[] = {m_pProduct1, m_pProduct2, m_pProduct3, m_pProduct4, m_pProduct5,
                                    m_pProduct6, m_pProduct7, m_pPartner,  m_pExit};
    EnableButtons(mainButtons, 9, FALSE);
    CSprite* const productButtons[] = {m_pProductExit, m_pMain, m_pInstall};
    EnableButtons(productButtons, 3, TRUE);
}

void CAutorunDlg::ShowFarewell() {
    m_strScreen = "byebye";
    if (m_pCanvas == NULL) {
        return;
    }
    m_pCanvas->SetBackground("autorun\\bmps\\final1.bmp");
    CSprite* const allButtons[] = {m_pProduct1, m_pProduct2,    m_pProduct3, m_pProduct4,
                                   m_pProduct5, m_pProduct6,    m_pProduct7, m_pPartner,
                                   m_pExit,     m_pProductExit, m_pMain,     m_pInstall};
    EnableButtons(allButtons, 12, FALSE);
}

CSprite** CAutorunDlg::FindButton(const CString& strName) {
    for (const RosterRow& row : kRoster) {
        if (strName == row.name) {
            return &(this->*row.member);
        }
    }
    return NULL;
}
