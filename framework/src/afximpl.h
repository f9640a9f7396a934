// Framework internals shared between its source files: the per-thread state
// (the window being created, the message being handled, the wait-cursor
// count) and the temporary-wrapper bookkeeping of device contexts.
#ifndef AUTORUN_FRAMEWORK_AFXIMPL_H
#define AUTORUN_FRAMEWORK_AFXIMPL_H

#include <afxwin.h>

struct AFX_THREAD_STATE {
    CWnd* pWndInit = nullptr;  // the CWnd whose window CreateEx is creating
    MSG msgCur = {};           // the message AfxCallWndProc is handling now
    int nWaitCursorCount = 0;
};

AFX_THREAD_STATE& AfxGetThreadState();

// Makes pMsg the current message for Default() and puts the previous one
// back on destruction, so that sent messages nest.
class AfxCurrentMessage {
public:
    AfxCurrentMessage(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
    ~AfxCurrentMessage();
    AfxCurrentMessage(const AfxCurrentMessage&) = delete;
    AfxCurrentMessage& operator=(const AfxCurrentMessage&) = delete;

private:
    MSG m_saved;
};

// Reports an exception that escaped a handler through AfxMessageBox.
void AfxReportHandlerException(CException* e);
void AfxReportHandlerException(const char* what);

// The full path of the module's file, however long.
CString AfxModuleFileName(HINSTANCE hInstance);

// Drops the temporary wrapper CDC::FromHandle made for hDC, if any.
void AfxDeleteTempDC(HDC hDC);

#endif
