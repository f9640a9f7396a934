// Which dialog member keeps each slot's button.
#include "roster.h"

// Entry i holds the button of m_aSlots[i], so a slot moved in the layout's table must move here
// too.
CSprite* CAutorunDlg::*const kRosterMembers[MENU_SLOTS] = {
    &CAutorunDlg::m_pProduct1, &CAutorunDlg::m_pProduct2, &CAutorunDlg::m_pProduct3,
    &CAutorunDlg::m_pProduct4, &CAutorunDlg::m_pProduct5, &CAutorunDlg::m_pProduct6,
    &CAutorunDlg::m_pProduct7, &CAutorunDlg::m_pPartner,  &CAutorunDlg::m_pExit,
    &CAutorunDlg::m_pInstall,  &CAutorunDlg::m_pMain,     &CAutorunDlg::m_pProductExit,
};
