// The dialog member that keeps each roster slot's button, in the layout's
// slot order (creation order, which is drawing and hit-test order).
#ifndef AUTORUN_MENU_ROSTER_H
#define AUTORUN_MENU_ROSTER_H

#include "autorundlg.h"
#include "menulayout.h"

extern CSprite* CAutorunDlg::*const kRosterMembers[MENU_SLOTS];

// Every button is a strip of three phases side by side, one row, pure red
// transparent.
const int kCellsAcross = 3;
const int kCellsDown = 1;
const COLORREF kKeyColor = 255;

#endif
