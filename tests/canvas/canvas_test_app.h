// The application object the canvas needs (AfxGetApp for the help-file path
// and for message boxes), a temporary directory for fixture files, and the
// headless desktop a test composes its scenes on.
#ifndef AUTORUN_TESTS_CANVAS_TEST_APP_H
#define AUTORUN_TESTS_CANVAS_TEST_APP_H

#include <afxwin.h>

#include <string>
#include <vector>

namespace canvas_test {

// Answers every message box at once with OK and records its text.
class CCanvasTestApp : public CWinApp {
public:
    CCanvasTestApp();
    int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt) override;
    // Points m_pszHelpFilePath at a file in `win32Dir` (or at `path` as is).
    void SetHelpFilePath(const std::string& path);

    std::vector<std::string> m_messages;

private:
    std::string m_helpPath;
};

// The one application object of the test program.
CCanvasTestApp& EnsureTestApp();

// A fresh directory below the system's temporary directory; removed at the
// end unless a test asks to keep it (to look at pictures of a failure).
class TempDir {
public:
    explicit TempDir(const std::string& tag);
    ~TempDir();
    const std::string& host() const { return m_host; }
    std::string File(const std::string& name) const { return m_host + "/" + name; }
    // The directory as the program spells it, with a trailing backslash.
    std::string Win32() const;
    void Keep() { m_keep = true; }

private:
    std::string m_host;
    bool m_keep = false;
};

}  // namespace canvas_test

#endif
