#include "canvas_test_app.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace canvas_test {

namespace fs = std::filesystem;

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

TempDir::TempDir(const std::string& tag) {
    std::string pattern = (fs::temp_directory_path() / ("autorun-" + tag + "-XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed for " + pattern);
    }
    m_host = buffer.data();
}

TempDir::~TempDir() {
    if (!m_keep) {
        std::error_code ec;
        fs::remove_all(m_host, ec);
    }
}

std::string TempDir::Win32() const {
    std::string path = m_host;
    for (char& ch : path) {
        if (ch == '/') ch = '\\';
    }
    return path + "\\";
}

}  // namespace canvas_test
