/*
 * Builds the test program's single application object during static initialisation and keeps the
 * help path's text alive for it.
 */
#include "canvas_test_app.h"

namespace autorun::test::canvas {

CCanvasTestApp::CCanvasTestApp() : MessageBoxApp("canvas_test") {}

void CCanvasTestApp::SetHelpFilePath(const std::string& path) {
    // The copy comes first because m_pszHelpFilePath points into m_helpPath's own buffer.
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
