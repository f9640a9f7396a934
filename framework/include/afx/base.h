// Framework basics: CObject, geometry helpers and the shared constants.
#ifndef AUTORUN_FRAMEWORK_AFX_BASE_H
#define AUTORUN_FRAMEWORK_AFX_BASE_H

#include <windows.h>

#define afx_msg
#ifndef PASCAL
#define PASCAL
#endif

// Command notification codes seen by CCmdTarget::OnCmdMsg.
#define CN_COMMAND 0
// Negative codes cannot collide with a notification code taken from the high word of WM_COMMAND's
// wParam, which is 0 to 65535.
#define CN_UPDATE_COMMAND_UI (-1)
#define CN_EVENT (-2)

#define ID_HELP 0xE146
#define ID_HELP_INDEX 0xE142

class CCmdTarget;
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
};
struct CCreateContext;

class CObject {
public:
    virtual ~CObject() = default;

protected:
    CObject() = default;

private:
    // Derived classes such as CGdiObject release a handle in their destructor, so a copy would
    // release it twice.
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

class CPoint : public POINT {
public:
    CPoint() {
        x = 0;
        y = 0;
    }
    CPoint(int initX, int initY) {
        x = initX;
        y = initY;
    }
    CPoint(POINT pt) {
        x = pt.x;
        y = pt.y;
    }
    bool operator==(const POINT& o) const { return x == o.x && y == o.y; }
    bool operator!=(const POINT& o) const { return !(*this == o); }
};

// Adds no data and no virtual functions to RECT, so assigning a CRect to a plain RECT loses
// nothing.
class CRect : public RECT {
public:
    CRect() { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    CRect(const RECT& r) {
        left = r.left;
        top = r.top;
        right = r.right;
        bottom = r.bottom;
    }
    // The right edge is exclusive: left 10 and right 30 give 20. Swapped edges give a negative
    // width.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    // The left and top edges count as inside, the right and bottom ones do not: (0, 0, 10, 10)
    // holds (9, 9) but not (10, 10).
    BOOL PtInRect(POINT pt) const { return ::PtInRect(this, pt); }
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
    bool operator==(const RECT& o) const { return ::EqualRect(this, &o) != FALSE; }
    bool operator!=(const RECT& o) const { return !(*this == o); }
};

#endif
