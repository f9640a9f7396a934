// Message maps: per-class static tables of message handlers, each chained to
// its base class's table. An entry holds a small thunk that unpacks wParam
// and lParam and calls the handler with its typed arguments, so no member
// function pointers are cast.
//
//   class CMyWnd : public CWnd { ... DECLARE_MESSAGE_MAP() };
//   BEGIN_MESSAGE_MAP(CMyWnd, CWnd)
//       ON_WM_PAINT()
//       ON_COMMAND(IDOK, OnOK)
//   END_MESSAGE_MAP()
#ifndef AUTORUN_FRAMEWORK_AFX_MSGMAP_H
#define AUTORUN_FRAMEWORK_AFX_MSGMAP_H

#include <afx/base.h>
#include <windowsx.h>

// Builds the tables through which a message number or command ID reaches a typed member function.
// DECLARE_MESSAGE_MAP goes in the class; BEGIN_MESSAGE_MAP, the ON_ entries and END_MESSAGE_MAP
// together form the body of its GetThisMessageMap, so the three parts work only in that order. A
// search starts at the virtual GetMessageMap, which yields the table of the object's most derived
// class with a map, and climbs through pfnGetBaseMap towards CCmdTarget. The entry found supplies
// a thunk, called with the target object and the raw wParam and lParam.
typedef LRESULT (*AFX_MSG_THUNK)(CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam);

// Window message entries leave nCode, nID and nLastID at 0. ON_COMMAND stores its ID in both nID
// and nLastID, so ON_COMMAND(5, OnX) covers the range 5 to 5.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // WM_COMMAND for command entries; 0 ends the table
    UINT nCode;     // command notification code (CN_COMMAND for commands)
    UINT nID;       // first command ID
    UINT nLastID;   // last command ID
    AFX_MSG_THUNK pfnThunk;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP*(PASCAL* pfnGetBaseMap)();  // NULL at the root (CCmdTarget)
    const AFX_MSGMAP_ENTRY* lpEntries;
};

#define DECLARE_MESSAGE_MAP()                            \
protected:                                               \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;    \
                                                         \
private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)               \
    const AFX_MSGMAP* theClass::GetMessageMap() const {      \
        return GetThisMessageMap();                          \
    }                                                        \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap() { \
        typedef theClass ThisClass;                          \
        typedef baseClass TheBaseClass;                      \
        (void)sizeof(ThisClass*);                            \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                                         \
    { 0, 0, 0, 0, nullptr }                                                                       \
    }                                                                                             \
    ;                                                                                             \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap;                                                                           \
    }

#define AFX_THUNK(body)                                           \
    [](CCmdTarget* pT, WPARAM wParam, LPARAM lParam) -> LRESULT { \
        ThisClass* p = static_cast<ThisClass*>(pT);               \
        (void)p;                                                  \
        (void)wParam;                                             \
        (void)lParam;                                             \
        body                                                      \
    }

#define AFX_MSG_POINT(lParam) CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))

#define ON_WM_PAINT()                                         \
    { WM_PAINT, 0, 0, 0, AFX_THUNK(p->OnPaint(); return 0;) } \
    ,
#define ON_WM_TIMER()                                                         \
    { WM_TIMER, 0, 0, 0, AFX_THUNK(p->OnTimer((UINT_PTR)wParam); return 0;) } \
    ,
#define ON_WM_MOUSEMOVE()                                                                                \
    { WM_MOUSEMOVE, 0, 0, 0, AFX_THUNK(p->OnMouseMove((UINT)wParam, AFX_MSG_POINT(lParam)); return 0;) } \
    ,
#define ON_WM_LBUTTONDOWN()                                                                                  \
    { WM_LBUTTONDOWN, 0, 0, 0, AFX_THUNK(p->OnLButtonDown((UINT)wParam, AFX_MSG_POINT(lParam)); return 0;) } \
    ,
#define ON_WM_LBUTTONUP()                                                                                \
    { WM_LBUTTONUP, 0, 0, 0, AFX_THUNK(p->OnLButtonUp((UINT)wParam, AFX_MSG_POINT(lParam)); return 0;) } \
    ,
#define ON_WM_KEYDOWN()                                                                      \
    {                                                                                        \
        WM_KEYDOWN, 0, 0, 0,                                                                 \
            AFX_THUNK(p->OnKeyDown((UINT)wParam, LOWORD(lParam), HIWORD(lParam)); return 0;) \
    }                                                                                        \
    ,
#define ON_WM_CHAR()                                                                                    \
    { WM_CHAR, 0, 0, 0, AFX_THUNK(p->OnChar((UINT)wParam, LOWORD(lParam), HIWORD(lParam)); return 0;) } \
    ,
#define ON_WM_QUERYDRAGICON()                                                       \
    { WM_QUERYDRAGICON, 0, 0, 0, AFX_THUNK(return (LRESULT)p->OnQueryDragIcon();) } \
    ,
// memberFxn may be qualified (CWinApp::OnHelp) to call a base class's handler.
#define ON_COMMAND(id, memberFxn)                                                            \
    { WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), AFX_THUNK(p->memberFxn(); return 0;) } \
    ,

#endif
