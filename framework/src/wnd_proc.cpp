// The framework's window procedure and the dispatch of a message to its
// handler: message map first, then the default processing.
#include "afximpl.h"

#include <exception>

// Carries a message from the system to a CWnd handler and its result back. AfxWndProc finds or
// attaches the object, AfxCallWndProc records the message and catches exceptions, and WindowProc
// tries OnWndMsg before falling back to DefWindowProc. The record is kept per thread, which is how
// Default can repeat the message without being given it. Exceptions are reported here because they
// must not unwind through the system's own calls.
void AfxReportHandlerException(CException* e) {
    e->ReportError(MB_ICONEXCLAMATION);
}

void AfxReportHandlerException(const char* what) {
    AfxMessageBox(what != NULL && what[0] != '\0' ? what : "An unknown error occurred.", MB_ICONEXCLAMATION);
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    LRESULT lResult = 0;
    {
        // Handlers can send further messages; the destructor brings the outer one back, so Default
        // still works after a nested call. The block ends this before PostNcDestroy may delete the
        // object.
        AfxCurrentMessage current(hWnd, nMsg, wParam, lParam);
        try {
            lResult = pWnd->WindowProc(nMsg, wParam, lParam);
        } catch (CException* e) {
            AfxReportHandlerException(e);
            e->Delete();
            // Returning -1 from WM_CREATE makes the system destroy the window and CreateWindowEx
            // return NULL. For other messages 0 is returned.
            lResult = (nMsg == WM_CREATE) ? -1 : 0;
        } catch (const std::exception& e) {
            AfxReportHandlerException(e.what());
            lResult = (nMsg == WM_CREATE) ? -1 : 0;
        }
    }
    // A handler may already have detached or deleted the object, so the pointer is compared
    // through the map before it is used.
    if (nMsg == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd) {
        // The window is gone: the object forgets it, then may delete itself.
        pWnd->Detach();
        pWnd->PostNcDestroy();
    }
    return lResult;
}

LRESULT CALLBACK CWnd::AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = FromHandlePermanent(hWnd);
    if (pWnd == NULL) {
        AFX_THREAD_STATE& state = AfxGetThreadState();
        if (state.pWndInit == NULL) return ::DefWindowProc(hWnd, nMsg, wParam, lParam);
        // The first message of the window CreateEx is making: attach it now,
        // before WM_NCCREATE and WM_CREATE are handled.
        pWnd = state.pWndInit;
        // Cleared before any handler runs; otherwise the next unknown window on this thread would
        // be bound to the same object.
        state.pWndInit = NULL;
        pWnd->SubclassCreated(hWnd);
    }
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

void CWnd::SubclassCreated(HWND hWnd) {
    Attach(hWnd);
    WNDPROC current = reinterpret_cast<WNDPROC>(::GetWindowLongPtr(hWnd, GWLP_WNDPROC));
    // Storing AfxWndProc as its own predecessor would make DefWindowProc call back into it without
    // end.
    if (current != &CWnd::AfxWndProc) {
        m_pfnSuper = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::AfxWndProc)));
    }
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult)) lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // Commands are routed by ID and code through OnCommand, so a map entry for WM_COMMAND itself
    // is not looked up here.
    if (message == WM_COMMAND) {
        if (OnCommand(wParam, lParam)) {
            if (pResult != NULL) *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message);
    if (entry == nullptr) return FALSE;
    LRESULT lResult = entry->pfnThunk(this, wParam, lParam);
    if (pResult != NULL) *pResult = lResult;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT nID = LOWORD(wParam);
    // For example, wParam 0x00010065 with lParam 0 is ID 101 with code 1, an accelerator. A
    // control sends its handle in lParam, so its code 1 is kept.
    int nCode = HIWORD(wParam);
    // Menus (0) and accelerators (1) both send plain commands.
    if (lParam == 0 && nCode == 1) nCode = CN_COMMAND;
    return OnCmdMsg(nID, nCode, NULL, NULL);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A subclassed control keeps its built-in behaviour through the procedure it had before.
    if (m_pfnSuper != NULL) return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
    // These are the parameters as they arrived: a handler that changes its own arguments does not
    // alter what the default processing sees.
    const MSG& cur = AfxGetThreadState().msgCur;
    return DefWindowProc(cur.message, cur.wParam, cur.lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

BOOL PASCAL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
    // The innermost window is asked first, then its parents. A thread message has no window, so
    // the loop does not run.
    for (HWND hWnd = pMsg->hwnd; hWnd != NULL; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd != NULL && pWnd->PreTranslateMessage(pMsg)) return TRUE;
        // Tested after the call, so the stop window itself is still asked. With a NULL stop the
        // walk goes on until there is no parent.
        if (hWnd == hWndStop) break;
    }
    return FALSE;
}

// The default handlers: each passes its message on unchanged.
void CWnd::OnPaint() {
    Default();
}
void CWnd::OnTimer(UINT_PTR) {
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT) {
    Default();
}
HCURSOR CWnd::OnQueryDragIcon() {
    return reinterpret_cast<HCURSOR>(Default());
}

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()
