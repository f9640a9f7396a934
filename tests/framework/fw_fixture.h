// Shared pieces of the framework's window tests: a fresh headless desktop per
// test, an application object that records its message boxes, and an event
// log that handlers write to.
#ifndef AUTORUN_TESTS_FRAMEWORK_FW_FIXTURE_H
#define AUTORUN_TESTS_FRAMEWORK_FW_FIXTURE_H

#include <afxwin.h>

#include <platform/headless.h>

#include "message_box_app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace autorun::test::framework {

// What handlers did, in order.
std::vector<std::string>& Events();
void Log(const std::string& event);

// The test's application, under the name the tests expect of it.
class CTestApp : public autorun::test::MessageBoxApp {
public:
    CTestApp() : MessageBoxApp("framework_test") {}
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        autorun::platform::HeadlessOptions options;
        options.width = 1024;
        options.height = 768;
        backend = autorun::platform::InstallHeadless(options);
        Events().clear();
    }
    void TearDown() override { Events().clear(); }

    // Runs the application's message loop over what is queued now, then ends it.
    int RunQueued(CWinApp& app, int exitCode = 0) {
        ::PostQuitMessage(exitCode);
        return app.Run();
    }

    autorun::platform::HeadlessBackend* backend = nullptr;
};

}  // namespace autorun::test::framework

#endif
