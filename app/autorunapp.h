// The application object: starts the menu (one per disc: a second start
// brings the first to the front), screens queued messages, silences
// message boxes and owns the one exit sequence.
#ifndef AUTORUN_APP_AUTORUNAPP_H
#define AUTORUN_APP_AUTORUNAPP_H

#include <afxwin.h>

class CAutorunDlg;

class CAutorunApp : public CWinApp {
public:
    CAutorunApp();
    ~CAutorunApp() override;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL InitInstance() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    int ExitInstance() override;
    int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt) override;

    // Every way out of the menu passes here. With farewell the farewell
    // screen shows and the dialog's timer ends the program later; without,
    // the window is hidden and the quit request posted.
    void ExitMenu(BOOL bFarewell);

    // FALSE when the menu of the disc in strProgramDir shows already, which
    // is then brought to the front; otherwise m_hMenuMutex is that disc's
    // menu mutex.
    BOOL ClaimMenu(const CString& strProgramDir);

    BOOL m_bClosing;          // 1 once ExitMenu ran; never reset
    CAutorunDlg* m_pMenuDlg;  // owned
    HANDLE m_hMenuMutex;      // owned; NULL if it could not be made

    DECLARE_MESSAGE_MAP()
};

#endif
