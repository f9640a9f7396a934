#include "autorunapp.h"

#include "autorundlg.h"

// The one application object.
CAutorunApp theApp;

BEGIN_MESSAGE_MAP(CAutorunApp, CWinApp)
ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

namespace {

// The dialog class, which the menu's window has.
const char kDialogClass[] = "#32770";

// The name of the mutex every start of the program from this directory
// asks for: the directory itself, in lower case as Windows compares paths,
// with '/' for '\', which a name may not contain.
CString MenuMutexName(const CString& strProgramDir) {
    CString strName = "KavroAutorunMenu ";
    for (int i = 0; i < strProgramDir.GetLength(); ++i) {
        strName += strProgramDir[i] == '\\' ? '/' : strProgramDir[i];
    }
    strName.MakeLower();
    return strName;
}

}  // namespace

CAutorunApp::CAutorunApp() : m_bClosing(FALSE), m_pMenuDlg(NULL), m_hMenuMutex(NULL) {}

CAutorunApp::~CAutorunApp() = default;

BOOL CAutorunApp::InitInstance() {
    AfxEnableControlContainer();
    Enable3dControlsStatic();

    m_pMenuDlg = new CAutorunDlg(NULL);
    m_pMainWnd = m_pMenuDlg;
    m_pActiveWnd = m_pMenuDlg;

    // One menu per disc (AutoPlay's "Run", then a double-click on the
    // drive): a second start shows nothing and ends with exit code 0.
    if (!ClaimMenu(m_pMenuDlg->GetProgramDir())) {
        ExitMenu(FALSE);
        return TRUE;
    }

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

BOOL CAutorunApp::ClaimMenu(const CString& strProgramDir) {
    m_hMenuMutex = CreateMutex(NULL, FALSE, MenuMutexName(strProgramDir));
    if (m_hMenuMutex == NULL || GetLastError() != ERROR_ALREADY_EXISTS) {
        return TRUE;
    }
    // The menu shown has the title of the disc's layout. It may not have
    // its window yet, having just started: then it comes up by itself.
    CMenuLayout layout;
    LoadMenuLayoutForLanguage(strProgramDir, GetUserMenuLanguage(), &layout);
    HWND hShown = FindWindow(kDialogClass, layout.m_strTitle);
    if (hShown != NULL) {
        SetForegroundWindow(hShown);
    }
    return FALSE;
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
    m_bClosing = TRUE;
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
    if (m_hMenuMutex != NULL) {
        CloseHandle(m_hMenuMutex);
        m_hMenuMutex = NULL;
    }
    return CWinApp::ExitInstance();
}
