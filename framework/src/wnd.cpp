// CWnd: construction, window creation through the framework's class, and the
// thin wrappers over the window functions.
#include "afximpl.h"

namespace {

// Creates and destroys system windows on behalf of CWnd objects, and forwards simple calls to the
// window in m_hWnd. CreateEx leaves the object in the thread's pWndInit, where AfxWndProc picks it
// up on the first message; a window whose class has another procedure is attached after creation
// instead. Destruction runs the other way: handling WM_NCDESTROY normally detaches the object, and
// the code here detaches it only if that did not happen.
const char kAfxWndClass[] = "AfxWnd";

// Registers the framework's window class once per instance handle.
BOOL EnsureAfxWndClass(HINSTANCE hInstance) {
    WNDCLASS wc = {};
    // Registering the same name twice for one instance would fail, so an existing class counts as
    // success.
    if (::GetClassInfo(hInstance, kAfxWndClass, &wc)) return TRUE;
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    // Windows of this class start out with AfxWndProc, so SubclassCreated has nothing to replace
    // and m_pfnSuper stays NULL.
    wc.lpfnWndProc = &CWnd::AfxWndProc;
    wc.hInstance = hInstance;
    wc.hCursor = ::LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = NULL;  // painting is the window's own: erasing does nothing
    wc.lpszClassName = kAfxWndClass;
    return ::RegisterClass(&wc) != 0;
}

}  // namespace

CWnd::CWnd() : m_hWnd(NULL), m_pfnSuper(NULL) {}

CWnd::~CWnd() {
    // Only the permanent owner destroys the window. A wrapper made by FromHandle fails this test
    // and leaves its window alone.
    if (m_hWnd != NULL && FromHandlePermanent(m_hWnd) == this) {
        // The handle is copied because WM_NCDESTROY, sent inside DestroyWindow, clears m_hWnd. The
        // derived part of the object is already gone here, so virtual calls made by those messages
        // reach CWnd's own versions.
        HWND hWnd = m_hWnd;
        if (::IsWindow(hWnd)) ::DestroyWindow(hWnd);
        if (FromHandlePermanent(hWnd) == this) Detach();
    }
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
    // Edges become sizes: left 10 and right 110 give a width of 100. The ID travels in the menu
    // argument, which the system reads as the control ID for a child window.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd != NULL ? pParentWnd->m_hWnd : NULL,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x,
                    int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
    // An object holds one window at a time; a second creation would lose track of the first.
    if (m_hWnd != NULL) return FALSE;
    HINSTANCE hInstance = AfxGetInstanceHandle();
    if (lpszClassName == NULL) {
        if (!EnsureAfxWndClass(hInstance)) return FALSE;
        lpszClassName = kAfxWndClass;
    }

    AFX_THREAD_STATE& state = AfxGetThreadState();
    // Creation can nest, since a handler may create another window. The earlier value is put back
    // only if this object was never picked up.
    CWnd* pSavedInit = state.pWndInit;
    state.pWndInit = this;
    HWND hWnd = ::CreateWindowEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth, nHeight,
                                 hWndParent, nIDorHMenu, hInstance, lpParam);
    // A class with a procedure of its own never reached AfxWndProc.
    if (state.pWndInit == this) state.pWndInit = pSavedInit;

    // A failed creation may already have run PostNcDestroy, where the object can delete itself, so
    // no member is read before this return.
    if (hWnd == NULL) return FALSE;
    // System control classes such as BUTTON arrive here. Their WM_CREATE has already passed, so
    // the object's handlers do not see it.
    if (m_hWnd == NULL) SubclassCreated(hWnd);
    // Attach refuses a handle that another object owns; the comparison turns that into FALSE.
    return m_hWnd == hWnd;
}

BOOL CWnd::DestroyWindow() {
    if (m_hWnd == NULL) return FALSE;
    HWND hWnd = m_hWnd;
    BOOL result = ::DestroyWindow(hWnd);
    // The object may have deleted itself in PostNcDestroy: compare, don't touch.
    if (FromHandlePermanent(hWnd) == this && !::IsWindow(hWnd)) Detach();
    return result;
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    return ::ShowWindow(m_hWnd, nCmdShow);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
               bRepaint);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    RECT rcWindow;
    ::GetWindowRect(m_hWnd, &rcWindow);
    const int width = rcWindow.right - rcWindow.left;
    const int height = rcWindow.bottom - rcWindow.top;

    RECT rcArea;
    HWND hWndParent = ::GetParent(m_hWnd);
    // The style is tested because GetParent also returns the owner of a top-level popup, which is
    // placed in screen coordinates.
    const bool child = (::GetWindowLong(m_hWnd, GWL_STYLE) & WS_CHILD) != 0;
    if (child && hWndParent != NULL) {
        // A child is placed in its parent's client coordinates.
        HWND hWndCenter = pAlternateOwner != NULL ? pAlternateOwner->m_hWnd : hWndParent;
        ::GetClientRect(hWndCenter, &rcArea);
        // The rectangle is converted as two points, its top left and bottom right corners.
        if (hWndCenter != hWndParent)
            ::MapWindowPoints(hWndCenter, hWndParent, reinterpret_cast<LPPOINT>(&rcArea), 2);
    } else if (pAlternateOwner != NULL && pAlternateOwner->m_hWnd != NULL) {
        ::GetWindowRect(pAlternateOwner->m_hWnd, &rcArea);
    } else {
        ::SetRect(&rcArea, 0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    }
    // A window 200 wide in an area from 0 to 640 goes to 220. One 800 wide goes to -80,
    // overhanging both sides equally.
    const int x = rcArea.left + (rcArea.right - rcArea.left - width) / 2;
    const int y = rcArea.top + (rcArea.bottom - rcArea.top - height) / 2;
    ::SetWindowPos(m_hWnd, NULL, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CWnd* CWnd::GetParent() const {
    // For a window without a permanent object this is a plain CWnd wrapper, owned by the handle
    // map: callers must neither delete it nor cast it to a derived class.
    return FromHandle(::GetParent(m_hWnd));
}

void CWnd::GetClientRect(LPRECT lpRect) const {
    ::GetClientRect(m_hWnd, lpRect);
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
    ::GetWindowRect(m_hWnd, lpRect);
}

void CWnd::SetWindowText(LPCTSTR lpszString) {
    ::SetWindowText(m_hWnd, lpszString);
}

void CWnd::GetWindowText(CString& rString) const {
    // The length leaves out the terminating NUL, hence the extra character in the buffer and in
    // the count.
    int length = ::GetWindowTextLength(m_hWnd);
    ::GetWindowText(m_hWnd, rString.GetBuffer(length + 1), length + 1);
    rString.ReleaseBuffer();
}

BOOL CWnd::IsIconic() const {
    return ::IsIconic(m_hWnd);
}

BOOL CWnd::IsWindowVisible() const {
    return ::IsWindowVisible(m_hWnd);
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
    // The result is the icon used before. The window keeps the handle it is given, so the icon
    // must not be destroyed while in use.
    return reinterpret_cast<HICON>(
        ::SendMessage(m_hWnd, WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) {
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}

void CWnd::Invalidate(BOOL bErase) {
    ::InvalidateRect(m_hWnd, NULL, bErase);
}

void CWnd::ValidateRect(LPCRECT lpRect) {
    ::ValidateRect(m_hWnd, lpRect);
}

void CWnd::UpdateWindow() {
    ::UpdateWindow(m_hWnd);
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    return ::KillTimer(m_hWnd, nIDEvent);
}

CDC* CWnd::GetDC() {
    // Pair each call with ReleaseDC on the same window.
    return CDC::FromHandle(::GetDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* pDC) {
    if (pDC == NULL) return 0;
    HDC hDC = pDC->m_hDC;
    int result = ::ReleaseDC(m_hWnd, hDC);
    AfxDeleteTempDC(hDC);
    return result;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // This returns before the message is handled, so anything its parameters point to must live
    // until then.
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

CWnd* CWnd::SetFocus() {
    return FromHandle(::SetFocus(m_hWnd));
}
