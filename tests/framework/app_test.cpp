// The application object: start-up through WinMain, names and the help-file
// path from the module path, message boxes, help, the wait cursor.
#include "case_name.h"
#include "fw_fixture.h"

#include <cstring>

namespace autorun::test::framework {
namespace {

using Strings = std::vector<std::string>;
using autorun::platform::CursorShape;

// Exercises the application object from outside, by calling WinMain, AfxInit and the Afx functions
// as a program would, and reads the effects from the event log, the message boxes collected by the
// test application and the state of the test backend. The application objects are locals because
// constructing one makes it the current application and destroying it leaves none, and WinMain
// works on whichever is current. CStartApp records its start and end, so the order of the two
// calls can be checked as well as the result.
struct HelpPathCase {
    const char* module;
    const char* help;
};

class HelpPath : public ::testing::TestWithParam<HelpPathCase> {};

TEST_P(HelpPath, ReplacesTheExtensionOfTheFileName) {
    EXPECT_EQ(AfxHelpPathFromModulePath(GetParam().module), GetParam().help);
}

// Only a dot after the last backslash starts an extension: "D:\MENU.V2\SETUP" keeps its folder and
// gains .HLP, and "setup.tar.exe" loses just ".exe". A trailing dot is replaced, not doubled, and
// an empty path gives the bare extension.
INSTANTIATE_TEST_SUITE_P(Cases, HelpPath,
                         ::testing::Values(HelpPathCase{"D:\\MENU\\SETUP.EXE", "D:\\MENU\\SETUP.HLP"},
                                           HelpPathCase{"D:\\MENU\\SETUP", "D:\\MENU\\SETUP.HLP"},
                                           HelpPathCase{"D:\\MENU.V2\\SETUP", "D:\\MENU.V2\\SETUP.HLP"},
                                           HelpPathCase{"D:\\MENU\\setup.tar.exe", "D:\\MENU\\setup.tar.HLP"},
                                           HelpPathCase{"D:\\MENU\\SETUP.", "D:\\MENU\\SETUP.HLP"},
                                           HelpPathCase{"SETUP.EXE", "SETUP.HLP"}, HelpPathCase{"", ".HLP"}),
                         [](const ::testing::TestParamInfo<HelpPathCase>& info) {
                             return autorun::test::CaseName({info.param.module});
                         });

// InitInstance creates a window and posts a quit code; ExitInstance is logged.
class CStartApp : public CTestApp {
public:
    // Read twice: InitInstance returns it, and ExitInstance chooses its result by it.
    BOOL m_bInit = TRUE;
    int m_nQuit = 0;
    // A member and not a local of InitInstance, since m_pMainWnd keeps pointing at it while the
    // application runs.
    CWnd m_wnd;
    BOOL InitInstance() override {
        Log("init " + std::string(m_pszExeName != NULL ? m_pszExeName : "?"));
        m_wnd.CreateEx(0, NULL, "main", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, NULL, NULL);
        m_pMainWnd = &m_wnd;
        ::PostQuitMessage(m_nQuit);
        // The quit message is already posted here, so after a TRUE the message loop ends by itself
        // with that code and the test does not hang.
        return m_bInit;
    }
    int ExitInstance() override {
        Log("exit");
        // 42 differs from the default quit code 0, so the failed start can be told from a normal
        // end.
        return m_bInit ? CWinApp::ExitInstance() : 42;
    }
};

using AppTest = WindowTest;

TEST_F(AppTest, WinMainInitialisesRunsAndReturnsTheQuitCode) {
    CStartApp app;
    app.m_nQuit = 5;
    // The 5 travels from the quit message through the message loop and the base ExitInstance to
    // WinMain's result.
    EXPECT_EQ(WinMain(::GetModuleHandle(NULL), NULL, const_cast<LPSTR>(""), SW_SHOW), 5);

    char module[MAX_PATH];
    DWORD n = ::GetModuleFileName(NULL, module, MAX_PATH);
    ASSERT_GT(n, 0u);
    CString path(module, static_cast<int>(n));
    // Without a backslash ReverseFind gives -1, so Mid starts at 0 and takes the whole path.
    CString name = path.Mid(path.ReverseFind('\\') + 1);
    if (name.ReverseFind('.') >= 0) name = name.Left(name.ReverseFind('.'));
    // The name is worked out from the module path here, so the test holds whatever the executable
    // is called.
    EXPECT_EQ(Events(), (Strings{"init " + name.str(), "exit"}));
    EXPECT_EQ(app.m_hInstance, ::GetModuleHandle(NULL));
    EXPECT_STREQ(app.m_pszAppName, "framework_test");  // given to the constructor
    EXPECT_EQ(AfxHelpPathFromModulePath(path), app.m_pszHelpFilePath);
    EXPECT_EQ(CString(app.m_pszHelpFilePath).Right(4), ".HLP");
}

TEST_F(AppTest, FailedInitInstanceEndsWithExitInstancesResult) {
    CStartApp app;
    app.m_bInit = FALSE;
    EXPECT_EQ(WinMain(::GetModuleHandle(NULL), NULL, const_cast<LPSTR>(""), SW_SHOW), 42);
    EXPECT_EQ(Events().back(), "exit");
    // Just "init" and "exit": the failed start still reaches ExitInstance, and once only.
    EXPECT_EQ(Events().size(), 2u);
}

TEST_F(AppTest, UnnamedApplicationTakesTheExecutablesName) {
    class CUnnamed : public CWinApp {
    } app;
    // The constructor was given no name; AfxInit is what fills it in.
    EXPECT_EQ(app.m_pszAppName, nullptr);
    ASSERT_TRUE(app.AfxInit(NULL, const_cast<LPSTR>(""), SW_SHOW));
    ASSERT_NE(app.m_pszAppName, nullptr);
    EXPECT_STREQ(app.m_pszAppName, app.m_pszExeName);
    EXPECT_GT(std::strlen(app.m_pszAppName), 0u);
    EXPECT_EQ(CString(app.m_pszAppName).Find('\\'), -1);
}

TEST_F(AppTest, MessageBoxesGoToTheApplicationOrTheSystem) {
    // With no application object the text must still reach the system's message box.
    AfxMessageBox("no application yet");
    {
        CTestApp app;
        EXPECT_EQ(AfxGetApp(), &app);
        // CTestApp collects the text and answers by itself, so this box must not appear in the
        // backend's log.
        EXPECT_EQ(AfxMessageBox("to the application", MB_OKCANCEL), IDOK);
        EXPECT_EQ(app.boxes, (Strings{"to the application"}));
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
    {
        // Adds nothing but a name, so the message goes through the base class to the system.
        class CPlainApp : public CWinApp {
        public:
            CPlainApp() : CWinApp("Plain") {}
        } plain;
        AfxMessageBox("through the base");
    }
    Strings boxes;
    for (const std::string& line : backend->log()) {
        size_t at = line.find("msgbox ");
        // "msgbox " is seven characters long; what follows it is the message text.
        if (at != std::string::npos) boxes.push_back(line.substr(at + 7));
    }
    EXPECT_EQ(boxes, (Strings{"no application yet", "through the base"}));
}

TEST_F(AppTest, HelpThatCannotStartIsReported) {
    CTestApp app;
    app.AfxInit(NULL, const_cast<LPSTR>(""), SW_SHOW);
    app.OnHelp();
    EXPECT_EQ(app.boxes, (Strings{"Unable to start the help program."}));
}

// The shape changes only at the ends of the nesting: the count goes 1, 2, 1 with the wait cursor
// shown, and the arrow returns at 0.
TEST_F(AppTest, WaitCursorIsCounted) {
    CTestApp app;
    app.BeginWaitCursor();
    EXPECT_EQ(backend->cursor(), CursorShape::Wait);
    app.BeginWaitCursor();
    app.EndWaitCursor();
    EXPECT_EQ(backend->cursor(), CursorShape::Wait);
    app.EndWaitCursor();
    EXPECT_EQ(backend->cursor(), CursorShape::Arrow);
    app.EndWaitCursor();  // one too many changes nothing
    EXPECT_EQ(backend->cursor(), CursorShape::Arrow);
    // Restoring brings the wait cursor back only while a wait is open. The arrow staying here also
    // shows that the extra end did not upset the count.
    app.RestoreWaitCursor();
    EXPECT_EQ(backend->cursor(), CursorShape::Arrow);
}

TEST_F(AppTest, ControlContainerAndThreeDControls) {
    CTestApp app;
    AfxEnableControlContainer();
    EXPECT_TRUE(AfxControlContainerEnabled());
    EXPECT_TRUE(app.Enable3dControlsStatic());
}

}  // namespace
}  // namespace autorun::test::framework
