// CDialog from a template of a small resource table: creation through the
// dialog manager, Esc and Enter turned into IDCANCEL and IDOK by the
// pre-translation, and commands routed to the dialog and then the application.
#include "fw_fixture.h"

#include <ostream>

#include <platform/resources.h>

namespace autorun::test::framework {
namespace {

using Strings = std::vector<std::string>;

const UINT kShownDialog = 901;
const UINT kHiddenDialog = 902;

// The first template carries WS_VISIBLE and a font, the second has neither, so tests can tell a
// dialog shown by its template from one that stays hidden.
const platform::DialogTemplateResource kDialogs[] = {
    {int(kShownDialog), nullptr, DWORD(WS_POPUP | WS_VISIBLE | WS_BORDER), 0, 0, 0, 100, 50, "", nullptr, 8,
     "MS Sans Serif"},
    {int(kHiddenDialog), nullptr, DWORD(WS_POPUP), 0, 0, 0, 100, 50, "", nullptr, 0, nullptr},
};
// The 2 is the number of entries in kDialogs and has to be kept in step with it.
const platform::ResourceTable kResources = {kDialogs, 2, nullptr, 0};

// Answers 700 and 701. The dialog below has its own entry for 701, so that number shows who is
// asked first, and 700 shows the fall-through to the application.
class CCmdApp : public CTestApp {
public:
    void OnAppCommand() { Log("app command"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCmdApp, CTestApp)
ON_COMMAND(700, OnAppCommand)
ON_COMMAND(701, OnAppCommand)
END_MESSAGE_MAP()

class CTestDlg : public CDialog {
public:
    explicit CTestDlg(UINT nID = kShownDialog) : CDialog(nID, NULL) {}

    BOOL OnInitDialog() override {
        // Logged before the base call, so the entry describes the state in which the dialog
        // manager enters OnInitDialog: whether the handle already maps to this object and whether
        // the window is showing.
        Log(std::string("init ") + (CWnd::FromHandlePermanent(m_hWnd) == this ? "attached" : "detached") +
            (IsWindowVisible() ? " visible" : " hidden"));
        return CDialog::OnInitDialog();
    }
    afx_msg void OnKeyDown(UINT nChar, UINT, UINT) { Log("dlg keydown " + std::to_string(nChar)); }
    void OnDlgCommand() { Log("dlg command"); }
    // Gives the tests access to the saved window procedure that default handling goes to.
    WNDPROC Super() const { return m_pfnSuper; }

protected:
    void OnOK() override {
        // Logged first because the base call takes the window down; the key cases below find
        // m_hWnd null afterwards.
        Log("ok");
        CDialog::OnOK();
    }
    void OnCancel() override {
        Log("cancel");
        CDialog::OnCancel();
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestDlg, CDialog)
ON_WM_KEYDOWN()
ON_COMMAND(701, OnDlgCommand)
END_MESSAGE_MAP()

class DialogTest : public WindowTest {
protected:
    // The base installs the fresh desktop and clears the log before the table is added; TearDown
    // undoes the two in reverse.
    void SetUp() override {
        WindowTest::SetUp();
        platform::RegisterResources(&kResources);
    }
    void TearDown() override {
        platform::UnregisterResources(&kResources);
        WindowTest::TearDown();
    }
};

TEST_F(DialogTest, CreateRunsOnInitDialogAttachedAndShowsAVisibleTemplateAfterwards) {
    CTestDlg dlg;
    ASSERT_TRUE(dlg.Create(kShownDialog));
    ASSERT_NE(dlg.m_hWnd, nullptr);
    // The template asks for a visible window, yet it is still hidden here: showing it waits until
    // OnInitDialog has returned.
    EXPECT_EQ(Events(), (Strings{"init attached hidden"}));
    EXPECT_TRUE(dlg.IsWindowVisible());
    // The framework sits in front of the dialog manager's procedure.
    EXPECT_EQ(reinterpret_cast<WNDPROC>(::GetWindowLongPtr(dlg.m_hWnd, GWLP_WNDPROC)), &CWnd::AfxWndProc);
    EXPECT_NE(dlg.Super(), nullptr);
    // If the saved procedure were the framework's own, default handling would call back into
    // itself without end.
    EXPECT_NE(dlg.Super(), &CWnd::AfxWndProc);

    CTestDlg hidden(kHiddenDialog);
    ASSERT_TRUE(hidden.Create(kHiddenDialog));
    EXPECT_FALSE(hidden.IsWindowVisible());
}

TEST_F(DialogTest, MissingTemplateCreatesNothing) {
    CTestDlg dlg(999);
    EXPECT_FALSE(dlg.Create(999));
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    // The lookup of 999 fails before a window exists, so OnInitDialog does not run either.
    EXPECT_TRUE(Events().empty());
}

struct KeyCase {
    const char* name;
    UINT vk;
    Strings events;
    bool destroyed;
};

// Found by the test library through the argument's type; it prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds just the parameter. TestWithParam would bring in a second copy of the
// Test base beside the one from DialogTest.
class DialogKeys : public DialogTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DialogKeys, PostedKeysPassTheDialogManager) {
    CCmdApp app;
    CTestDlg dlg;
    ASSERT_TRUE(dlg.Create(kShownDialog));
    app.m_pMainWnd = &dlg;
    // Drops the "init" entry logged by Create, so only the key's effects are compared.
    Events().clear();
    dlg.PostMessage(WM_KEYDOWN, GetParam().vk);
    // The quit message is delivered after the posted messages, so the key still passes through the
    // loop and its pre-translation before Run returns.
    RunQueued(app);
    EXPECT_EQ(Events(), GetParam().events);
    EXPECT_EQ(dlg.m_hWnd == NULL, GetParam().destroyed);
}

// Escape and Enter are used up by the pre-translation, so OnKeyDown logs nothing for them and the
// window is gone. 'A' is no dialog key and arrives at the handler as 65.
INSTANTIATE_TEST_SUITE_P(Cases, DialogKeys,
                         ::testing::Values(KeyCase{"Escape", VK_ESCAPE, {"cancel"}, true},
                                           KeyCase{"Enter", VK_RETURN, {"ok"}, true},
                                           KeyCase{"OtherKey", 'A', {"dlg keydown 65"}, false}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(DialogTest, EscapeSentStraightToTheDialogIsAPlainKey) {
    CCmdApp app;
    CTestDlg dlg;
    ASSERT_TRUE(dlg.Create(kShownDialog));
    Events().clear();
    // SendMessage calls the window procedure directly and skips the message loop, where the
    // translation to IDCANCEL takes place. The handler sees VK_ESCAPE as 27 and the dialog
    // survives.
    dlg.SendMessage(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(Events(), (Strings{"dlg keydown 27"}));
    EXPECT_NE(dlg.m_hWnd, nullptr);
}

TEST_F(DialogTest, TypedEscapeCancelsTheDialog) {
    CCmdApp app;
    CTestDlg dlg;
    ASSERT_TRUE(dlg.Create(kShownDialog));
    app.m_pMainWnd = &dlg;
    Events().clear();
    ::SetFocus(dlg.m_hWnd);
    // The injected key names no window, so the focus set just before decides that it reaches the
    // dialog.
    backend->InjectKey(VK_ESCAPE);
    RunQueued(app);
    EXPECT_EQ(Events(), (Strings{"cancel"}));
}

TEST_F(DialogTest, CommandsGoToTheDialogFirstThenTheApplication) {
    CCmdApp app;
    CTestDlg dlg;
    ASSERT_TRUE(dlg.Create(kShownDialog));
    Events().clear();
    // Both maps list 701; the log below holds a single entry for it, from the dialog, so the
    // application is not asked once the dialog has handled it.
    EXPECT_EQ(dlg.SendMessage(WM_COMMAND, 701), 1);
    EXPECT_EQ(dlg.SendMessage(WM_COMMAND, 700), 1);
    // Neither map has 702, and the unhandled command returns 0 where handled ones return 1.
    EXPECT_EQ(dlg.SendMessage(WM_COMMAND, 702), 0);
    // Comes last because OnCancel destroys the window, after which nothing more could be sent.
    EXPECT_EQ(dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0)), 1);
    EXPECT_EQ(Events(), (Strings{"dlg command", "app command", "cancel"}));
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

}  // namespace
}  // namespace autorun::test::framework
