#include "canvas_test_app.h"

namespace autorun::test::canvas {

CCanvasTestApp::CCanvasTestApp() : CWinApp("canvas_test") {}

int CCanvasTestApp::DoMessageBox(LPCTSTR lpszPrompt, UINT, UINT) {
    m_messages.push_back(lpszPrompt != NULL ? lpszPrompt : "");
    return IDOK;
}

void CCanvasTestApp::SetHelpFilePath(const std::string& path) {
    m_helpPath = path;
    m_pszHelpFilePath = m_helpPath.c_str();
}

namespace {
CCanvasTestApp theApp;
}  // namespace

CCanvasTestApp& EnsureTestApp() {
    return theApp;
}

}  // namespace autorun::test::canvas
