#include "imaging_env.h"

#include <platform/headless.h>

#include "message_box_app.h"

namespace autorun::test {

namespace {

// The one application object of the test binary.
MessageBoxApp theApp("imaging_test");

}  // namespace

const std::vector<std::string>& Messages() {
    return theApp.boxes;
}
void ClearMessages() {
    theApp.boxes.clear();
}

void UseDisplay(Display kind) {
    platform::HeadlessOptions options;
    options.display =
        kind == Display::Palette ? platform::DisplayKind::Palette : platform::DisplayKind::TrueColor;
    platform::InstallHeadless(options);
}

}  // namespace autorun::test
