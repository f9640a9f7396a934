// The dialog member that keeps each roster slot's button, in the layout's
// slot order (creation order, which is drawing and hit-test order).
#ifndef AUTORUN_MENU_ROSTER_H
#define AUTORUN_MENU_ROSTER_H

#include "autorundlg.h"
#include "menulayout.h"

extern CSprite* CAutorunDlg::*const kRosterMembers[MENU_SLOTS];

const int kCellsAcross = MENU_CELLS_ACROSS;
const int kCellsDown = MENU_CELLS_DOWN;
const COLORREF kKeyColor = MENU_KEY_COLOR;

#endif
