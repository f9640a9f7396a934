// CWinApp: the one application object, its start-up data, message loop and
// message boxes; and the global Afx functions that reach it.
#include "afximpl.h"

namespace {

// The latest CWinApp constructed on any thread, or null once that object is destroyed. WinMain
// looks for it before doing anything else, so the program's object has to exist by then, normally
// as a static. From there the calls run AfxInit, InitInstance, then Run and ExitInstance.
CWinApp* g_pApp = nullptr;
bool g_bControlContainer = false;

}  // namespace

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_pMainWnd(NULL),
      m_pActiveWnd(NULL),
      m_hInstance(NULL),
      m_pszAppName(NULL),
      m_pszExeName(NULL),
      m_pszHelpFilePath(NULL),
      m_msgCur() {
    // m_pszAppName points into m_strAppName, so the two are set together. Left null, it tells
    // AfxInit to take the name from the executable.
    if (lpszAppName != NULL) {
        m_strAppName = lpszAppName;
        m_pszAppName = m_strAppName;
    }
    g_pApp = this;
}

CWinApp::~CWinApp() {
    // A later object may have taken the pointer over, and its registration must survive this one's
    // end.
    if (g_pApp == this) g_pApp = nullptr;
}

BOOL CWinApp::AfxInit(HINSTANCE hInstance, LPSTR, int) {
    m_hInstance = hInstance != NULL ? hInstance : ::GetModuleHandle(NULL);

    CString modulePath = AfxModuleFileName(m_hInstance);

    // For C:\APP\MENU.EXE the last backslash is at 6, so the name starts at 7 and the stem is
    // MENU. Without a backslash, -1 + 1 starts at 0.
    const int nameStart = modulePath.ReverseFind('\\') + 1;
    CString fileName = modulePath.Mid(nameStart);
    const int dot = fileName.ReverseFind('.');
    CString stem = dot >= 0 ? fileName.Left(dot) : fileName;

    m_strExeName = stem;
    m_pszExeName = m_strExeName;
    if (m_pszAppName == NULL) {
        m_strAppName = stem;
        m_pszAppName = m_strAppName;
    }
    m_strHelpPath = AfxHelpPathFromModulePath(modulePath);
    m_pszHelpFilePath = m_strHelpPath;
    return TRUE;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::Run() {
    for (;;) {
        // GetMessage gives -1 on failure, which a plain truth test would take for a message and
        // loop on.
        BOOL got = ::GetMessage(&m_msgCur, NULL, 0, 0);
        if (got == 0 || got == -1) break;  // WM_QUIT, or a queue that cannot be read
        if (!PreTranslateMessage(&m_msgCur)) {
            ::TranslateMessage(&m_msgCur);
            ::DispatchMessage(&m_msgCur);
        }
    }
    return ExitInstance();
}

int CWinApp::ExitInstance() {
    // After WM_QUIT this is the code given to PostQuitMessage. If Run was skipped, the
    // constructor's zeroed m_msgCur gives 0.
    return static_cast<int>(m_msgCur.wParam);
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
    HWND hWndStop = m_pMainWnd != NULL ? m_pMainWnd->m_hWnd : NULL;
    return CWnd::WalkPreTranslateTree(hWndStop, pMsg);
}

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT) {
    HWND hWndOwner = m_pMainWnd != NULL ? m_pMainWnd->m_hWnd : NULL;
    return ::MessageBox(hWndOwner, lpszPrompt, m_pszAppName, nType);
}

void CWinApp::OnHelp() {
    HWND hWndMain = m_pMainWnd != NULL ? m_pMainWnd->m_hWnd : NULL;
    if (m_pszHelpFilePath == NULL || !::WinHelp(hWndMain, m_pszHelpFilePath, HELP_FINDER, 0)) {
        AfxMessageBox("Unable to start the help program.");
    }
}

BOOL CWinApp::Enable3dControlsStatic() {
    // The system draws dialogs in three dimensions itself.
    return TRUE;
}

CString AfxHelpPathFromModulePath(LPCTSTR lpszModulePath) {
    CString path(lpszModulePath);
    const int nameStart = path.ReverseFind('\\') + 1;
    const int dot = path.ReverseFind('.');
    // Only a dot in the file name starts an extension: in C:\V1.2\MENU the dot at 5 lies before
    // the name at 8, so .HLP is appended to the whole path.
    if (dot >= nameStart) path = path.Left(dot);
    return path + ".HLP";
}

CString AfxModuleFileName(HINSTANCE hInstance) {
    // A result that fills the buffer may have been cut short (the program
    // may lie deeper than MAX_PATH): try again with twice the room, up to
    // the longest path the system knows.
    const DWORD kLongestPath = 32768;
    CString path;
    for (DWORD nSize = MAX_PATH; nSize <= kLongestPath; nSize *= 2) {
        LPTSTR pBuffer = path.GetBuffer(static_cast<int>(nSize));
        const DWORD nLength = ::GetModuleFileName(hInstance, pBuffer, nSize);
        // A failed call returns 0 and so ends here too, with an empty string.
        if (nLength < nSize) {
            path.ReleaseBuffer(static_cast<int>(nLength));
            return path;
        }
        path.ReleaseBuffer(0);
    }
    return CString();
}

CWinApp* AfxGetApp() {
    return g_pApp;
}

HINSTANCE AfxGetInstanceHandle() {
    // Before AfxInit has stored a handle, the executable's own module stands in.
    if (g_pApp != nullptr && g_pApp->m_hInstance != NULL) return g_pApp->m_hInstance;
    return ::GetModuleHandle(NULL);
}

HINSTANCE AfxGetResourceHandle() {
    return AfxGetInstanceHandle();
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp) {
    // The virtual call lets a derived application replace or silence every box shown through here.
    if (g_pApp != nullptr) return g_pApp->DoMessageBox(lpszText, nType, nIDHelp);
    return ::MessageBox(NULL, lpszText, NULL, nType);
}

void AfxEnableControlContainer() {
    g_bControlContainer = true;
}

BOOL AfxControlContainerEnabled() {
    return g_bControlContainer ? TRUE : FALSE;
}
