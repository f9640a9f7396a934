// CWinApp: the application object. Exactly one exists, constructed during
// static initialisation; the framework's WinMain drives it.
#ifndef AUTORUN_FRAMEWORK_AFX_CWINAPP_H
#define AUTORUN_FRAMEWORK_AFX_CWINAPP_H

#include <afx/ccmdtarget.h>
#include <afx/cstring.h>
#include <afx/cwnd.h>

class CWinApp : public CCmdTarget {
public:
    // NULL: the application name is the executable's name without extension.
    explicit CWinApp(LPCTSTR lpszAppName = NULL);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    // The message loop: GetMessage, PreTranslateMessage, TranslateMessage,
    // DispatchMessage, until WM_QUIT; then ExitInstance's result.
    virtual int Run();
    // Returns the exit code carried by the quit request.
    virtual int ExitInstance();
    // The base lets the target window and then each of its parents
    // pre-translate the message (CWnd::WalkPreTranslateTree).
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Every AfxMessageBox ends here. The base shows a message box.
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    // Opens the help file (m_pszHelpFilePath); reports failure through
    // AfxMessageBox.
    afx_msg void OnHelp();

    BOOL Enable3dControlsStatic();

    CWnd* m_pMainWnd;
    CWnd* m_pActiveWnd;
    HINSTANCE m_hInstance;
    LPCTSTR m_pszAppName;
    LPCTSTR m_pszExeName;
    // The executable's path with its extension replaced by ".HLP".
    LPCTSTR m_pszHelpFilePath;
    MSG m_msgCur;

    // Called by WinMain before InitInstance.
    BOOL AfxInit(HINSTANCE hInstance, LPSTR lpCmdLine, int nCmdShow);

private:
    CString m_strAppName;
    CString m_strExeName;
    CString m_strHelpPath;

    DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
// The help-file path for a module path: its extension (what follows the
// last '.' after the last backslash) replaced by ".HLP", or ".HLP" appended.
CString AfxHelpPathFromModulePath(LPCTSTR lpszModulePath);
// Routes to the application's DoMessageBox (a plain MessageBox without one).
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
void AfxEnableControlContainer();
// Whether AfxEnableControlContainer has been called.
BOOL AfxControlContainerEnabled();

#endif
