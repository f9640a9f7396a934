// Message maps: entries of a derived class come first, the base's map
// serves the rest, and commands route only with their own notification code.
#include <afxwin.h>

#include <gtest/gtest.h>

#include "case_name.h"

#include <string>
#include <vector>

namespace {

class CBaseTarget : public CCmdTarget {
public:
    std::vector<std::string> calls;
    // Not virtual: which OnFirst runs is decided by the map entry that was found, not by the
    // object's type.
    void OnFirst() { calls.push_back("base first"); }
    void OnSecond() { calls.push_back("base second"); }
    void OnRange() { calls.push_back("base range"); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseTarget, CCmdTarget)
ON_COMMAND(100, OnFirst)
ON_COMMAND(101, OnSecond) {
    // An entry written out in full, as the range 200 to 209 with both ends included, where p is
    // the target object. It needs the separate comma before END_MESSAGE_MAP.
    WM_COMMAND, CN_COMMAND, 200, 209, AFX_THUNK(p->OnRange(); return 0;)
}
, END_MESSAGE_MAP()

      class CDerivedTarget : public CBaseTarget {
public:
    // Hides the base's function without overriding it; the derived map must list 100 itself for
    // this one to run.
    void OnFirst() { calls.push_back("derived first"); }

    DECLARE_MESSAGE_MAP()
};

// Searched before the base's map. 102 reuses a base handler by its qualified name, and 205 takes a
// single number out of the base's range of 200 to 209.
BEGIN_MESSAGE_MAP(CDerivedTarget, CBaseTarget)
ON_COMMAND(100, OnFirst)
ON_COMMAND(102, CBaseTarget::OnSecond)
ON_COMMAND(205, OnFirst)
END_MESSAGE_MAP()

struct RouteCase {
    UINT id;
    int code;
    bool handled;
    const char* call;  // what ran, "" for nothing
};

class CommandRouting : public ::testing::TestWithParam<RouteCase> {};

TEST_P(CommandRouting, FindsTheFirstEntryUpTheChain) {
    const RouteCase& c = GetParam();
    CDerivedTarget target;
    EXPECT_EQ(target.OnCmdMsg(c.id, c.code, NULL, NULL), c.handled ? TRUE : FALSE);
    if (c.handled) {
        // The vector must hold exactly one call, so a base entry for the same id may not run after
        // the derived one.
        EXPECT_EQ(target.calls, std::vector<std::string>{c.call});
    } else {
        EXPECT_TRUE(target.calls.empty());
    }
}

// 209 is the last number of the range and 210 is already outside. The last two cases use id 100,
// which has an entry, but with other notification codes, so nothing runs.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandRouting,
    ::testing::Values(RouteCase{100, CN_COMMAND, true, "derived first"},  // overridden
                      RouteCase{101, CN_COMMAND, true, "base second"},    // chained
                      RouteCase{102, CN_COMMAND, true, "base second"},    // qualified
                      RouteCase{205, CN_COMMAND, true, "derived first"},  // inside a base range
                      RouteCase{200, CN_COMMAND, true, "base range"},
                      RouteCase{209, CN_COMMAND, true, "base range"}, RouteCase{210, CN_COMMAND, false, ""},
                      RouteCase{103, CN_COMMAND, false, ""}, RouteCase{100, CN_EVENT, false, ""},
                      RouteCase{100, CN_UPDATE_COMMAND_UI, false, ""}),
    [](const ::testing::TestParamInfo<RouteCase>& info) {
        return autorun::test::CaseName(
            {"Id" + std::to_string(info.param.id), "Code" + std::to_string(info.param.code)});
    });

TEST(CommandRouting, HandlerInfoReportsTheTargetWithoutCalling) {
    CDerivedTarget target;
    AFX_CMDHANDLERINFO info = {nullptr};
    // Passing an info structure turns the call into a query. The entry for 101 sits in the base's
    // map, yet the target reported is the derived object itself.
    EXPECT_TRUE(target.OnCmdMsg(101, CN_COMMAND, NULL, &info));
    EXPECT_EQ(info.pTarget, &target);
    EXPECT_TRUE(target.calls.empty());
}

TEST(CommandRouting, BaseClassAloneKnowsOnlyItsOwnEntries) {
    CBaseTarget base;
    EXPECT_TRUE(base.OnCmdMsg(100, CN_COMMAND, NULL, NULL));
    // 102 exists just in the derived map; the search goes from a class to its base, not the other
    // way.
    EXPECT_FALSE(base.OnCmdMsg(102, CN_COMMAND, NULL, NULL));
    EXPECT_EQ(base.calls, std::vector<std::string>{"base first"});
    EXPECT_EQ(base.FindMessageEntry(WM_COMMAND), nullptr);  // commands are not messages
    EXPECT_EQ(base.FindMessageEntry(WM_PAINT), nullptr);
}

}  // namespace
