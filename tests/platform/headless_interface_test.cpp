// The headless backend's interface as a test run uses it, where a mistake
// must be refused with a message rather than pass unseen.
#include "test_support.h"

using namespace autorun::platform;

namespace {

TEST(HeadlessInterface, AScriptLineHoldingANulByteIsRefused) {
    const struct {
        const char* what;
        std::string text;
        const char* where;
    } cases[] = {
        {"inside a step", std::string("wait 100\nkey esc\0 junk\n", 22), "line 2"},
        {"alone on a line", std::string("wait 1\n\0\nwait 2\n", 15), "line 2"},
        {"in a comment", std::string("# note\0\nwait 2\n", 15), "line 1"},
        {"after a step", std::string("wait 5\0", 7), "line 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ScriptStep> steps;
        std::string error;
        EXPECT_FALSE(ParseScript(c.text, &steps, &error));
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
        EXPECT_NE(error.find("NUL"), std::string::npos) << error;
    }
}

}  // namespace
