// The USER32 half of the Win32 API (winuser.h): rectangles, messages and
// the queue, windows and their classes, dialog boxes, message boxes,
// timers, painting, metrics, icons and cursors, help and resource types.
#ifndef AUTORUN_PLATFORM_WINUSER_H
#define AUTORUN_PLATFORM_WINUSER_H

#include <windef.h>

// ---------------------------------------------------------------- resources and rectangles
#define MAKEINTRESOURCE(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
// Tells an integer identifier from a string pointer: MAKEINTRESOURCE(5) is the pointer value 5,
// with nothing above its low 16 bits. Test this before reading a resource or class name as text.
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)
// MAKELONG gives a signed LONG, so the DWORD cast is needed to stop sign extension to 64 bits:
// MAKEWPARAM(0, 0x8000) is 0x80000000, not 0xFFFFFFFF80000000.
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_DIALOG MAKEINTRESOURCE(5)
// A group icon's type is RT_ICON plus 11, here 3 + 11 = 14.
#define RT_GROUP_ICON MAKEINTRESOURCE(14)

BOOL WINAPI SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom);
BOOL WINAPI SetRectEmpty(LPRECT lprc);
BOOL WINAPI CopyRect(LPRECT lprcDst, const RECT* lprcSrc);
// A rectangle counts as empty when its width or its height is zero or negative, not just when all
// four fields are zero.
BOOL WINAPI IsRectEmpty(const RECT* lprc);
BOOL WINAPI EqualRect(const RECT* lprc1, const RECT* lprc2);
// Returns FALSE and empties the destination when the two do not overlap. Rectangles that merely
// share an edge do not overlap.
BOOL WINAPI IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
BOOL WINAPI UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
BOOL WINAPI OffsetRect(LPRECT lprc, int dx, int dy);
BOOL WINAPI InflateRect(LPRECT lprc, int dx, int dy);
// The right and bottom edges lie outside: (0, 0, 10, 10) contains (9, 9) but not (10, 10).
BOOL WINAPI PtInRect(const RECT* lprc, POINT pt);

// ---------------------------------------------------------------- messages
#define WM_NULL 0x0000
// Arrives before CreateWindowEx returns, so the caller does not hold the handle yet. Returning -1
// destroys the window and makes the creation fail.
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
// Keeps coming for as long as the update region is non-empty, so a handler must validate it,
// normally through BeginPaint and EndPaint, or the loop never falls idle.
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
// Ends the message loop: GetMessage returns 0 when it retrieves this. It belongs to no window, so
// a window procedure does not see it through DispatchMessage.
#define WM_QUIT 0x0012
// A nonzero return says the background has been erased; with zero, BeginPaint reports fErase as
// set and the erasing is left to the painting code.
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_PAINTICON 0x0026
#define WM_ICONERASEBKGND 0x0027
#define WM_SETFONT 0x0030
#define WM_QUERYDRAGICON 0x0037
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_HELP 0x0053
#define WM_CONTEXTMENU 0x007B
#define WM_GETICON 0x007F
#define WM_SETICON 0x0080
// Comes before WM_CREATE, and returning FALSE stops the creation. WM_NCDESTROY is its counterpart
// at the other end, the last message a window gets and so the place to free data kept for it.
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_GETDLGCODE 0x0087
// The FIRST and LAST names are bounds for the filter arguments of GetMessage and PeekMessage,
// which is why they share values with real messages.
#define WM_KEYFIRST 0x0100
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_KEYLAST 0x0109
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_INITMENUPOPUP 0x0117
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
// Sent in place of the second WM_LBUTTONDOWN, and just to windows whose class has CS_DBLCLKS;
// without that style both clicks arrive as plain presses.
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_MOUSELAST 0x0209
// Numbers from here to 0x7FFF are private to a window class, so two classes may give one number
// different meanings. From WM_APP to 0xBFFF they are the application's own.
#define WM_USER 0x0400
#define WM_APP 0x8000

// Mouse key state flags (wParam of mouse messages).
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

// Virtual keys.
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
// The Alt key. Keys pressed while it is down arrive as WM_SYSKEYDOWN and not WM_KEYDOWN, and F10
// does so even on its own.
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F10 0x79
#define VK_F12 0x7B

// WM_SETICON / WM_GETICON
#define ICON_SMALL 0
#define ICON_BIG 1

// Command identifiers of the standard buttons.
#define IDOK 1
// IsDialogMessage turns Esc into a WM_COMMAND with this identifier, even when the dialog has no
// such button.
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// One retrieved message. The time is in milliseconds, and pt is the cursor position in screen
// coordinates when the message was posted, unlike the client coordinates in a mouse message's
// lParam.
typedef struct tagMSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
} MSG, *LPMSG;

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
// Unlike a window procedure, it returns TRUE for a message it handled and FALSE to ask for the
// default handling. For most messages the actual result goes into DWLP_MSGRESULT before it returns
// TRUE.
typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001

// Retrieval order as in Win32: sent messages are delivered at once; then
// posted messages, input, the quit request, WM_PAINT for a window with a
// non-empty update region, and WM_TIMER for a due timer, in that order.
// When nothing is available GetMessage waits (the backend's clock jumps to
// the next due timer on the headless backend).
BOOL WINAPI GetMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
#define GetMessage GetMessageA
// Returns at once, with FALSE when nothing is waiting. WM_QUIT comes back as TRUE like other
// messages, so a loop built on this has to check for it by number.
BOOL WINAPI PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
#define PeekMessage PeekMessageA
// Posts a WM_CHAR for a key press that makes a character and leaves the message itself unchanged,
// so DispatchMessage must still follow.
BOOL WINAPI TranslateMessage(const MSG* lpMsg);
LRESULT WINAPI DispatchMessageA(const MSG* lpMsg);
#define DispatchMessage DispatchMessageA
// Puts the message in the queue and returns without waiting, so pointers passed along must outlive
// the caller. SendMessage calls the window procedure and returns its result.
BOOL WINAPI PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
#define PostMessage PostMessageA
LRESULT WINAPI SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
#define SendMessage SendMessageA
// Notes a quit request, which the loop sees once the posted messages ahead of it are gone. The
// exit code becomes the wParam of WM_QUIT.
void WINAPI PostQuitMessage(int nExitCode);
BOOL WINAPI WaitMessage(void);
#define QS_KEY 0x0001
#define QS_MOUSEMOVE 0x0002
#define QS_MOUSEBUTTON 0x0004
#define QS_POSTMESSAGE 0x0008
#define QS_TIMER 0x0010
#define QS_PAINT 0x0020
#define QS_SENDMESSAGE 0x0040
#define QS_HOTKEY 0x0080
#define QS_RAWINPUT 0x0400
#define QS_MOUSE (QS_MOUSEMOVE | QS_MOUSEBUTTON)
// Works out to 0x0006 | 0x0001 | 0x0400 = 0x0407; QS_ALLINPUT adds the other five bits for 0x04FF.
#define QS_INPUT (QS_MOUSE | QS_KEY | QS_RAWINPUT)
#define QS_ALLINPUT (QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_HOTKEY | QS_SENDMESSAGE)
// Only nCount 0 here: the layer has no kernel objects to wait on.
DWORD WINAPI MsgWaitForMultipleObjects(DWORD nCount, const HANDLE* pHandles, BOOL fWaitAll,
                                       DWORD dwMilliseconds, DWORD dwWakeMask);
LONG WINAPI GetMessageTime(void);
// Packs the screen position as x in the low word and y in the high word. Both are signed, so
// unpack them with GET_X_LPARAM and GET_Y_LPARAM; LOWORD would turn -1 into 65535.
DWORD WINAPI GetMessagePos(void);

// ---------------------------------------------------------------- windows
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
// Equals WS_BORDER | WS_DLGFRAME, so a test for a caption must compare the whole mask: (style &
// WS_CAPTION) == WS_CAPTION. A nonzero result alone may be a bare border.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
// Shares its bit with WS_MINIMIZEBOX, as WS_TABSTOP does with WS_MAXIMIZEBOX. The group and tab
// meanings apply to controls, the box meanings to windows with a caption.
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_ICONIC WS_MINIMIZE

#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_SETFOREGROUND 0x200L
#define DS_CENTER 0x0800L

#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_PARENTDC 0x0080
#define CS_SAVEBITS 0x0800

#define CW_USEDEFAULT ((int)0x80000000)

// Negative indexes name fields the system keeps for each window; indexes from zero up are byte
// offsets into the cbWndExtra bytes its class asked for.
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
// The GWLP_ values can be pointer-sized, so they go through the LongPtr functions; GetWindowLong
// returns a 32-bit LONG and would cut a pointer in half.
#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWLP_ID (-12)
#define GWLP_USERDATA (-21)
// These three are byte offsets into a dialog's extra bytes, eight apart because each slot holds a
// 64-bit value. The last ends at 16 + 8 = 24, within the 30 of DLGWINDOWEXTRA.
#define DWLP_MSGRESULT 0
#define DWLP_DLGPROC 8
#define DWLP_USER 16

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9

// The NO flags switch parts of the call off: with SWP_NOSIZE, cx and cy are ignored, and with
// SWP_NOMOVE, X and Y are. With flags of 0 all of them take effect.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define HWND_TOP ((HWND)0)

typedef struct tagWNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;  // NULL: WM_ERASEBKGND erases nothing
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
} WNDCLASSA, WNDCLASS, *LPWNDCLASS;
typedef WNDCLASSA* LPWNDCLASSA;

// What lParam points to in WM_NCCREATE and WM_CREATE: the arguments of CreateWindowEx in reverse
// order, so cy comes before cx and y before x. The window procedure picks up the caller's lpParam
// from lpCreateParams.
typedef struct tagCREATESTRUCTA {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
} CREATESTRUCTA, CREATESTRUCT, *LPCREATESTRUCT;

ATOM WINAPI RegisterClassA(const WNDCLASSA* lpWndClass);
#define RegisterClass RegisterClassA
BOOL WINAPI GetClassInfoA(HINSTANCE hInstance, LPCSTR lpClassName, LPWNDCLASSA lpWndClass);
#define GetClassInfo GetClassInfoA
BOOL WINAPI UnregisterClassA(LPCSTR lpClassName, HINSTANCE hInstance);
#define UnregisterClass UnregisterClassA

// For a WS_CHILD window hMenu carries the control's identifier instead of a menu, the number
// GetDlgItem looks for later.
HWND WINAPI CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X,
                            int Y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                            LPVOID lpParam);
#define CreateWindowEx CreateWindowExA
#define CreateWindowA(c, w, s, x, y, cx, cy, p, m, i, l) CreateWindowExA(0, c, w, s, x, y, cx, cy, p, m, i, l)
#define CreateWindow CreateWindowA
BOOL WINAPI DestroyWindow(HWND hWnd);
BOOL WINAPI IsWindow(HWND hWnd);
BOOL WINAPI IsWindowVisible(HWND hWnd);
BOOL WINAPI IsIconic(HWND hWnd);
BOOL WINAPI IsChild(HWND hWndParent, HWND hWnd);
// Returns whether the window was visible before the call, not whether the call succeeded.
BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow);
BOOL WINAPI MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint);
BOOL WINAPI SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags);
BOOL WINAPI GetWindowRect(HWND hWnd, LPRECT lpRect);  // screen coordinates
BOOL WINAPI GetClientRect(HWND hWnd, LPRECT lpRect);  // (0, 0, width, height)
BOOL WINAPI ClientToScreen(HWND hWnd, LPPOINT lpPoint);
BOOL WINAPI ScreenToClient(HWND hWnd, LPPOINT lpPoint);
// A NULL window stands for the screen. A RECT can be converted in one call by passing it as two
// points with cPoints 2.
int WINAPI MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints);
HWND WINAPI GetParent(HWND hWnd);
HWND WINAPI GetDesktopWindow(void);
// A top-level window of that class (a name or an atom; NULL: any) and text
// (NULL: any; compared without regard to case), this process's first, then
// another process's on the same desktop.
HWND WINAPI FindWindowA(LPCSTR lpClassName, LPCSTR lpWindowName);
#define FindWindow FindWindowA
HWND WINAPI WindowFromPoint(POINT Point);
HWND WINAPI ChildWindowFromPoint(HWND hWndParent, POINT Point);
BOOL WINAPI SetWindowTextA(HWND hWnd, LPCSTR lpString);
#define SetWindowText SetWindowTextA
int WINAPI GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount);
#define GetWindowText GetWindowTextA
int WINAPI GetWindowTextLengthA(HWND hWnd);
#define GetWindowTextLength GetWindowTextLengthA
LONG WINAPI GetWindowLongA(HWND hWnd, int nIndex);
#define GetWindowLong GetWindowLongA
LONG WINAPI SetWindowLongA(HWND hWnd, int nIndex, LONG dwNewLong);
#define SetWindowLong SetWindowLongA
LONG_PTR WINAPI GetWindowLongPtrA(HWND hWnd, int nIndex);
#define GetWindowLongPtr GetWindowLongPtrA
// Returns the previous value, such as the procedure to hand on to CallWindowProc when subclassing.
// Zero may be a failure or an old value of zero; clear the last error first to tell them apart.
LONG_PTR WINAPI SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
#define SetWindowLongPtr SetWindowLongPtrA
int WINAPI GetDlgCtrlID(HWND hWnd);
LRESULT WINAPI DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
#define DefWindowProc DefWindowProcA
LRESULT WINAPI CallWindowProcA(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
#define CallWindowProc CallWindowProcA
HWND WINAPI SetFocus(HWND hWnd);
HWND WINAPI GetFocus(void);
HWND WINAPI SetActiveWindow(HWND hWnd);
HWND WINAPI GetActiveWindow(void);
BOOL WINAPI SetForegroundWindow(HWND hWnd);
HWND WINAPI GetForegroundWindow(void);
HWND WINAPI SetCapture(HWND hWnd);
BOOL WINAPI ReleaseCapture(void);
HWND WINAPI GetCapture(void);
BOOL WINAPI EnableWindow(HWND hWnd, BOOL bEnable);
BOOL WINAPI IsWindowEnabled(HWND hWnd);
// Sends WM_PAINT straight to the window procedure, past the queue, if the update region is
// non-empty; otherwise it does nothing.
BOOL WINAPI UpdateWindow(HWND hWnd);

// ---------------------------------------------------------------- dialogs
// Dialog boxes use the system's dialog class, whose window procedure is
// DefDlgProc; the dialog procedure sees WM_INITDIALOG after creation.
HWND WINAPI CreateDialogParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                               DLGPROC lpDialogFunc, LPARAM dwInitParam);
#define CreateDialogParam CreateDialogParamA
// Calls the dialog procedure first and does the default work if that returns FALSE. A dialog
// procedure must therefore not call it, or the two would recurse.
LRESULT WINAPI DefDlgProcA(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam);
#define DefDlgProc DefDlgProcA
// A nonzero return means the message has been dealt with, so the loop must skip TranslateMessage
// and DispatchMessage for it.
BOOL WINAPI IsDialogMessageA(HWND hDlg, LPMSG lpMsg);
#define IsDialogMessage IsDialogMessageA
BOOL WINAPI EndDialog(HWND hDlg, INT_PTR nResult);
HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem);
// The low word is the horizontal unit and the high word the vertical. Pixels are x * low / 4 and y
// * high / 8: with units of 8 and 16, a 100 by 100 template measures 200 by 200.
LONG WINAPI GetDialogBaseUnits(void);

// ---------------------------------------------------------------- message boxes
#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_YESNO 0x00000004L
#define MB_ICONERROR 0x00000010L
// The icon kinds are numbers in one four-bit field and not separate flags: 0x30 contains the 0x10
// of MB_ICONERROR, so mask with 0xF0 and compare.
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONINFORMATION 0x00000040L
#define MB_TASKMODAL 0x00002000L
int WINAPI MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);
#define MessageBox MessageBoxA
BOOL WINAPI MessageBeep(UINT uType);

// ---------------------------------------------------------------- timers
UINT_PTR WINAPI SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
// Takes the same window and identifier as SetTimer; for a timer set with a NULL window, the
// identifier is the one SetTimer returned.
BOOL WINAPI KillTimer(HWND hWnd, UINT_PTR uIDEvent);

// ---------------------------------------------------------------- painting
typedef struct tagPAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
} PAINTSTRUCT, *LPPAINTSTRUCT;

#define RDW_INVALIDATE 0x0001
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200

// A NULL rectangle means the whole client area. Areas add up until the next WM_PAINT, so several
// calls can end in one repaint.
BOOL WINAPI InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
BOOL WINAPI ValidateRect(HWND hWnd, const RECT* lpRect);
BOOL WINAPI GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase);
BOOL WINAPI RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags);
// Validates the update region and limits drawing to it. Each call needs its EndPaint, and it
// belongs in the handling of WM_PAINT; elsewhere use GetDC with ReleaseDC.
HDC WINAPI BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint);
BOOL WINAPI EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);
HDC WINAPI GetDC(HWND hWnd);
int WINAPI ReleaseDC(HWND hWnd, HDC hDC);
int WINAPI FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
BOOL WINAPI DrawIcon(HDC hDC, int X, int Y, HICON hIcon);
HWND WINAPI WindowFromDC(HDC hDC);

// ---------------------------------------------------------------- metrics, icons, cursors
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CXSMICON 49
#define SM_CYSMICON 50
int WINAPI GetSystemMetrics(int nIndex);

#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
// The same number as IDC_ARROW without a clash, since LoadIcon and LoadCursor look among different
// resource types. The system's own are loaded with a NULL instance.
#define IDI_APPLICATION MAKEINTRESOURCE(32512)

HICON WINAPI LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName);
#define LoadIcon LoadIconA
HCURSOR WINAPI LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName);
#define LoadCursor LoadCursorA
HCURSOR WINAPI SetCursor(HCURSOR hCursor);
HCURSOR WINAPI GetCursor(void);
BOOL WINAPI GetCursorPos(LPPOINT lpPoint);
BOOL WINAPI SetCursorPos(int X, int Y);
BOOL WINAPI DestroyIcon(HICON hIcon);

// ---------------------------------------------------------------- help
#define HELP_CONTEXT 0x0001L
#define HELP_QUIT 0x0002L
#define HELP_INDEX 0x0003L
#define HELP_CONTENTS 0x0003L
#define HELP_FINDER 0x000bL
BOOL WINAPI WinHelpA(HWND hWndMain, LPCSTR lpszHelp, UINT uCommand, ULONG_PTR dwData);
#define WinHelp WinHelpA

// ---------------------------------------------------------------- more constants used by the window manager

#define HTERROR (-2)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTBORDER 18

// Found in the low word of WM_ACTIVATE's wParam; the high word says whether the window is
// minimized, so comparing the whole wParam can go wrong.
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

// Answers to WM_GETDLGCODE, combined with |, by which a control keeps keys that IsDialogMessage
// would otherwise use for moving the focus.
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_WANTCHARS 0x0080
#define DLGWINDOWEXTRA 30
// The dialog class goes by atom: 0x8002 is 32770, the class known by name as "#32770".
#define WC_DIALOG MAKEINTRESOURCE(0x8002)

#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define USER_TIMER_MINIMUM 0x0000000A
#define USER_TIMER_MAXIMUM 0x7FFFFFFF

#endif
