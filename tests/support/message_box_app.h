// The application object of a test or benchmark program: every message
// box the code under test raises is answered at once with OK, and its text
// kept for the test to read.
#ifndef AUTORUN_TESTS_SUPPORT_MESSAGE_BOX_APP_H
#define AUTORUN_TESTS_SUPPORT_MESSAGE_BOX_APP_H

#include <afxwin.h>

#include <string>
#include <vector>

namespace autorun::test {

class MessageBoxApp : public CWinApp {
public:
    explicit MessageBoxApp(LPCTSTR pszAppName = NULL) : CWinApp(pszAppName) {}
    int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt) override;

    std::vector<std::string> boxes;  // the texts, oldest first
};

}  // namespace autorun::test

#endif
