// The menu's canvas: its window, base directory and input forwarding.
#include "menucanvas.h"

namespace {

// The help-file path sits beside the program; cut it after its last
// backslash (kept). No backslash: no directory.
CString BaseDirectory() {
    CWinApp* pApp = AfxGetApp();
    CString strPath = pApp != NULL ? CString(pApp->m_pszHelpFilePath) : CString();
    return strPath.Left(strPath.ReverseFind('\\') + 1);
}

}  // namespace

CMenuCanvas::CMenuCanvas(CWnd* pParent, const RECT* pRect) : m_strBaseDir(BaseDirectory()) {
    RECT rc = {0, 0, 0, 0};
    if (pRect != NULL) {
        rc = *pRect;
    } else if (pParent != NULL) {
        pParent->GetClientRect(&rc);
    }
    Create(NULL, "Sprite Canvas", WS_CHILD | WS_VISIBLE, rc, pParent, 0);
}

CMenuCanvas::~CMenuCanvas() = default;

BOOL CMenuCanvas::SetBackground(const CString& strRelativePath) {
    LoadBackground(m_strBaseDir + strRelativePath);
    RebindSprites();
    return TRUE;
}

BOOL CMenuCanvas::PreTranslateMessage(MSG* pMsg) {
    switch (pMsg->message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_KEYDOWN: {
        HWND hParent = m_hWnd != NULL ? ::GetParent(m_hWnd) : NULL;
        if (hParent != NULL) {
            ::SendMessage(hParent, pMsg->message, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
        break;
    }
    default:
        break;
    }
    return CSpriteCanvas::PreTranslateMessage(pMsg);
}
