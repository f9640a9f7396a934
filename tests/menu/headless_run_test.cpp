// The headless interface as a test harness uses it, on the real program:
// every mistake in what the harness gives it, and every record it cannot
// keep, ends the run with status 2 and a line that names the cause, so that
// no test passes on a run that did not do what was asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "demo_disc_test.h"

namespace fs = std::filesystem;

namespace {

struct Case {
    const char* name;
    std::string script;  // written to script.txt; AUTORUN_SCRIPT names it unless set below
    std::vector<std::pair<std::string, std::string>> variables;  // "WORK" in a value: the work directory
    int status;
    const char* says;  // in the one line on stderr; NULL: stderr stays empty
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

const std::string kEsc = "wait 100\nkey esc\n";

class HeadlessRun : public autorun::test::DemoDiscTest, public ::testing::WithParamInterface<Case> {
protected:
    HeadlessRun() : DemoDiscTest("headless-run") {}
    void SetUp() override {
        DemoDiscTest::SetUp();
        fs::create_directory(work_ + "/a-directory");
    }
};

TEST_P(HeadlessRun, EndsAsItShould) {
    const Case& c = GetParam();
    {
        std::ofstream out(work_ + "/script.txt", std::ios::binary);
        out << c.script;
    }
    std::vector<std::pair<std::string, std::string>> variables = {{"AUTORUN_BACKEND", "headless"},
                                                                  {"AUTORUN_SCRIPT", work_ + "/script.txt"}};
    for (auto [name, value] : c.variables) {
        if (value.rfind("WORK", 0) == 0) value = work_ + value.substr(4);
        bool replaced = false;
        for (auto& v : variables)
            if (v.first == name) v.second = value, replaced = true;
        if (!replaced) variables.emplace_back(name, value);
    }
    // The program with exactly these AUTORUN_ variables (and nothing else
    // of ours from the environment).
    const std::vector<std::string> env = autorun::test::EnvironmentWith(variables);
    const std::string err_path = work_ + "/stderr.txt";
    const int status = autorun::test::RunChild({disc_ + "/autorun-menu"}, &env, "", err_path).status;
    const std::string err = autorun::test::ReadWholeFile(err_path);
    EXPECT_EQ(status, c.status) << err;
    if (c.says == nullptr) {
        EXPECT_EQ(err, "");
    } else {
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessRun,
    ::testing::Values(
        Case{"PlainRun", kEsc, {}, 0, nullptr},
        Case{"ScriptIsADirectory", "", {{"AUTORUN_SCRIPT", "WORK/a-directory"}}, 2, "AUTORUN_SCRIPT"},
        Case{"ScriptIsMissing", "", {{"AUTORUN_SCRIPT", "WORK/no-such-script.txt"}}, 2, "AUTORUN_SCRIPT"},
        Case{"ScriptLineHoldsANul", std::string("wait 100\nkey esc\0\n", 18), {}, 2, "NUL"},
        Case{"LogCannotBeWritten", kEsc, {{"AUTORUN_LOG", "/dev/full"}}, 2, "AUTORUN_LOG"},
        Case{"LogCannotBeOpened", kEsc, {{"AUTORUN_LOG", "WORK/a-directory"}}, 2, "AUTORUN_LOG"},
        Case{"LogIsWritten", kEsc, {{"AUTORUN_LOG", "WORK/log.txt"}}, 0, nullptr},
        Case{"StartYes", kEsc, {{"AUTORUN_HEADLESS_START", "yes"}}, 2, "AUTORUN_HEADLESS_START"},
        Case{"StartEmpty", kEsc, {{"AUTORUN_HEADLESS_START", ""}}, 2, "AUTORUN_HEADLESS_START"},
        Case{"StartTwo", kEsc, {{"AUTORUN_HEADLESS_START", "2"}}, 2, "AUTORUN_HEADLESS_START"},
        Case{"StartZero", kEsc, {{"AUTORUN_HEADLESS_START", "0"}}, 0, nullptr},
        Case{"StartOne", kEsc, {{"AUTORUN_HEADLESS_START", "1"}}, 0, nullptr}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
