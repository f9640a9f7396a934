// The twelve buttons, in creation order (which is drawing and hit-test order).
#ifndef AUTORUN_MENU_ROSTER_H
#define AUTORUN_MENU_ROSTER_H

#include "autorundlg.h"

struct RosterRow {
    CSprite* CAutorunDlg::*member;
    const char* name;
    const char* strip;  // relative to the program's directory
    int cellWidth;
    int cellHeight;
    int x;
    int y;
};

extern const RosterRow kRoster[12];

// Every button is a strip of three phases side by side, one row, pure red
// transparent.
const int kCellsAcross = 3;
const int kCellsDown = 1;
const COLORREF kKeyColor = 255;

#endif
