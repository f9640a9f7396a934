/*
 * Backs the imaging tests' shared environment: message boxes raised by the code under test reach
 * the application object, which appends each text to one global list that tests read and clear.
 */
#include "imaging_env.h"

#include <platform/headless.h>

namespace autorun::test {

namespace {

std::vector<std::string> g_messages;

// The one application object of the test binary: records message boxes.
class RecordingApp : public CWinApp {
public:
    RecordingApp() : CWinApp("imaging_test") {}
    int DoMessageBox(LPCTSTR lpszPrompt, UINT, UINT) override {
        g_messages.push_back(lpszPrompt != NULL ? lpszPrompt : "");
        return IDOK;
    }
};
// Constructing a CWinApp registers it as the process's application object, which is how
// AfxMessageBox finds the override.
RecordingApp theApp;

}  // namespace

const std::vector<std::string>& Messages() {
    return g_messages;
}
void ClearMessages() {
    g_messages.clear();
}

void UseDisplay(Display kind) {
    platform::HeadlessOptions options;
    options.display =
        kind == Display::Palette ? platform::DisplayKind::Palette : platform::DisplayKind::TrueColor;
    platform::InstallHeadless(options);
}

}  // namespace autorun::test
