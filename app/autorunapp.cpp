#include "autorunapp.h"

#include "autorundlg.h"

// The one application object.
CAutorunApp theApp;

BEGIN_MESSAGE_MAP(CAutorunApp, CWinApp)
ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

CAutorunApp::CAutorunApp() : m_bClosing(0), m_pMenuDlg(NULL) {}

CAutorunApp::~CAutorunApp() = default;

BOOL CAutorunApp::InitInstance() {
    AfxEnableControlContainer();
    Enable3dControlsStatic();

    m_pMenuDlg = new CAutorunDlg(NULL);
    m_pMainWnd = m_pMenuDlg;
    m_pActiveWnd = m_pMenuDlg;

    if (m_pMenuDlg->GetSafeHwnd() == NULL) {
        BeginWaitCursor();
        m_pMenuDlg->Create(NULL, NULL, 0, CRect(0, 0, 0, 0), NULL, 0, NULL);
        m_pMenuDlg->SetWindowText(m_pMenuDlg->m_layout.m_strTitle);
        EndWaitCursor();
    }

    // Without a window nothing could ever end the message loop: leave at
    // once, still with exit code 0.
    if (m_pMenuDlg->GetSafeHwnd() == NULL) {
        ExitMenu(FALSE);
    }
    return TRUE;
}

BOOL CAutorunApp::PreTranslateMessage(MSG* pMsg) {
    switch (pMsg->message) {
    case WM_KEYDOWN:
        // Neither help nor a default button: F1 and Enter never reach a window.
        if (m_pMenuDlg != NULL && (pMsg->wParam == VK_F1 || pMsg->wParam == VK_RETURN)) {
            return TRUE;
        }
        break;
    case WM_COMMAND:
    case WM_SYSCOMMAND:
    case WM_INITMENUPOPUP:
    case WM_CONTEXTMENU:
    case WM_HELP:
    case 0x004D:  // the system's F1-key message
        return TRUE;
    default:
        break;
    }
    return CWinApp::PreTranslateMessage(pMsg);
}

BOOL CAutorunApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (nCode != CN_EVENT && nID == IDCANCEL) {
        return FALSE;
    }
    return CWinApp::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

int CAutorunApp::DoMessageBox(LPCTSTR, UINT, UINT) {
    // Failures stay silent: the menu carries on with what it has.
    return IDOK;
}

void CAutorunApp::ExitMenu(BOOL bFarewell) {
    m_bClosing = 1;
    if (bFarewell == TRUE && m_pMenuDlg != NULL) {
        m_pMenuDlg->ShowFarewell();
        return;
    }
    if (m_pMainWnd != NULL && m_pMainWnd->GetSafeHwnd() != NULL) {
        m_pMainWnd->ShowWindow(SW_HIDE);
    }
    PostQuitMessage(0);
}

int CAutorunApp::ExitInstance() {
    if (m_pMenuDlg != NULL) {
        if (m_pMenuDlg->GetSafeHwnd() != NULL) {
            m_pMenuDlg->DestroyWindow();
        }
        delete m_pMenuDlg;
        m_pMenuDlg = NULL;
        m_pMainWnd = NULL;
        m_pActiveWnd = NULL;
    }
    return CWinApp::ExitInstance();
}
