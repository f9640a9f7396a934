// CDialog: modeless dialogs from a template. The dialog manager creates the
// window; on WM_INITDIALOG the framework attaches the object and puts
// AfxWndProc in front of the dialog manager's window procedure, so that
// messages reach the map first and Default() still ends in DefDlgProc.
#include "afximpl.h"

#include <exception>

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() : m_lpszTemplateName(NULL), m_nIDHelp(0), m_pParentWnd(NULL) {}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName),
      m_nIDHelp(IS_INTRESOURCE(lpszTemplateName) ? LOWORD(lpszTemplateName) : 0),
      m_pParentWnd(pParentWnd) {}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    m_nIDHelp = nIDTemplate;
    return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd) {
    if (m_hWnd != NULL || lpszTemplateName == NULL) return FALSE;
    m_lpszTemplateName = lpszTemplateName;
    if (pParentWnd != NULL) m_pParentWnd = pParentWnd;
    HWND hWndParent = m_pParentWnd != NULL ? m_pParentWnd->m_hWnd : NULL;
    HWND hWnd = ::CreateDialogParam(AfxGetResourceHandle(), lpszTemplateName, hWndParent,
                                    &CDialog::AfxDlgProc, reinterpret_cast<LPARAM>(this));
    return hWnd != NULL && m_hWnd == hWnd;
}

INT_PTR CALLBACK CDialog::AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only the first WM_INITDIALOG matters: a later one is Default() of the
    // first coming back through the dialog manager.
    if (message != WM_INITDIALOG || CWnd::FromHandlePermanent(hWnd) != NULL) return FALSE;
    CDialog* pDlg = reinterpret_cast<CDialog*>(lParam);
    if (pDlg == NULL) return FALSE;
    pDlg->SubclassCreated(hWnd);

    AfxCurrentMessage current(hWnd, message, wParam, lParam);
    try {
        return pDlg->OnInitDialog();
    } catch (CException* e) {
        AfxReportHandlerException(e);
        e->Delete();
    } catch (const std::exception& e) {
        AfxReportHandlerException(e.what());
    }
    return TRUE;
}

BOOL CDialog::OnInitDialog() {
    return TRUE;
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    const UINT m = pMsg->message;
    const bool input = (m >= WM_KEYFIRST && m <= WM_KEYLAST) || (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST);
    if (!input || m_hWnd == NULL) return FALSE;
    return ::IsDialogMessage(m_hWnd, pMsg);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp != NULL && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDialog::EndDialog(int nResult) {
    if (m_hWnd == NULL) return;
    // Every dialog here is modeless, and a modeless dialog ends by
    // destroying its window (the dialog manager's EndDialog is for modal ones).
    (void)nResult;
    DestroyWindow();
}

void CDialog::OnOK() {
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}
