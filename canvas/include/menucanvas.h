// CMenuCanvas: the canvas as the menu uses it. Creates its own child window,
// knows the program's directory, loads backgrounds relative to it and hands
// pointer and key input to its parent.
#ifndef AUTORUN_CANVAS_MENUCANVAS_H
#define AUTORUN_CANVAS_MENUCANVAS_H

#include "spritecanvas.h"

class CMenuCanvas : public CSpriteCanvas {
public:
    // Creates the window as a child of pParent at pRect (parent client
    // coordinates), or over the parent's whole client area when pRect is NULL.
    CMenuCanvas(CWnd* pParent, const RECT* pRect);
    ~CMenuCanvas() override;

    // Loads m_strBaseDir + strRelativePath and rebinds the sprites. TRUE
    // whatever the load gave.
    BOOL SetBackground(const CString& strRelativePath);
    // Sends WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP and WM_KEYDOWN to the
    // parent and consumes them.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CString m_strBaseDir;  // the program's directory, with trailing backslash
};

#endif
