// CDialog: a dialog box created from a dialog template resource. Here only
// modeless dialogs are used.
#ifndef AUTORUN_FRAMEWORK_AFX_CDIALOG_H
#define AUTORUN_FRAMEWORK_AFX_CDIALOG_H

#include <afx/cwnd.h>

class CDialog : public CWnd {
public:
    CDialog();
    CDialog(UINT nIDTemplate, CWnd* pParentWnd = NULL);
    CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = NULL);

    // Creates the modeless dialog window; WM_INITDIALOG runs OnInitDialog
    // before this returns. A template with WS_VISIBLE is shown afterwards.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = NULL);
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = NULL);
    using CWnd::Create;

    virtual BOOL OnInitDialog();
    // The dialog manager's keyboard handling (IsDialogMessage): Esc becomes
    // command IDCANCEL, Enter IDOK.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The dialog's own map, then the application's.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    void EndDialog(int nResult);

protected:
    virtual void OnOK();
    virtual void OnCancel();

    LPCTSTR m_lpszTemplateName;
    UINT m_nIDHelp;
    CWnd* m_pParentWnd;

    static INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

#endif
