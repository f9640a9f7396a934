// CWnd: a C++ object attached to a window handle. Messages reach the object
// through the framework's window procedure, which looks them up in the
// message map chain; whatever no entry handles goes to DefWindowProc, which
// calls the window procedure the window had before the framework took it
// over (its class's, or the dialog manager's).
#ifndef AUTORUN_FRAMEWORK_AFX_CWND_H
#define AUTORUN_FRAMEWORK_AFX_CWND_H

#include <afx/base.h>
#include <afx/ccmdtarget.h>
#include <afx/cstring.h>

class CDC;

class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;  // destroys the window if it still exists

    HWND m_hWnd;
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // The object attached to hWnd; for a window the framework does not own
    // a lasting wrapper is made. NULL for a NULL handle.
    static CWnd* PASCAL FromHandle(HWND hWnd);
    // The object attached to hWnd, or NULL when none is.
    static CWnd* PASCAL FromHandlePermanent(HWND hWnd);
    BOOL Attach(HWND hWndNew);
    HWND Detach();

    // Creation. A NULL class name uses the framework's window class: arrow
    // cursor, no background brush, double clicks, redrawn on resize.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = NULL);
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                          int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                          LPVOID lpParam = NULL);
    virtual BOOL DestroyWindow();

    BOOL ShowWindow(int nCmdShow);
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    // Centres on the owner (the parent, for a popup the screen) or on
    // pAlternateOwner.
    void CenterWindow(CWnd* pAlternateOwner = NULL);
    CWnd* GetParent() const;
    void GetClientRect(LPRECT lpRect) const;
    void GetWindowRect(LPRECT lpRect) const;
    void SetWindowText(LPCTSTR lpszString);
    void GetWindowText(CString& rString) const;
    BOOL IsIconic() const;
    BOOL IsWindowVisible() const;
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void Invalidate(BOOL bErase = TRUE);
    void ValidateRect(LPCRECT lpRect);
    void UpdateWindow();
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer);
    BOOL KillTimer(UINT_PTR nIDEvent);
    CDC* GetDC();
    int ReleaseDC(CDC* pDC);
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    CWnd* SetFocus();

    // Default processing of the message being handled now.
    LRESULT Default();

    // Called by the application's message loop before dispatch; TRUE drops
    // the message. The base returns FALSE.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Offers pMsg to the window it is aimed at and then to each of its
    // parents, up to and including hWndStop; TRUE as soon as one takes it.
    static BOOL PASCAL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);

    // The framework's window procedure, exposed for subclassing.
    static LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual void PostNcDestroy() {}

    // Handlers for the messages the program's maps name: each does the
    // default processing of its message.
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg HCURSOR OnQueryDragIcon();

    // Attaches this object to the window being created (first message) and
    // takes the window over from its previous window procedure.
    void SubclassCreated(HWND hWnd);

    WNDPROC m_pfnSuper;  // the window procedure the framework took over from

    friend LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);

#endif
