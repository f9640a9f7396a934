// The headless interface as a test harness uses it, on the real program:
// every mistake in what the harness gives it, and every record it cannot
// keep, ends the run with status 2 and a line that names the cause, so that
// no test passes on a run that did not do what was asked.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "program_run.h"
#include "temp_dir.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status = -1;
    std::string err;
};

// The program with exactly these AUTORUN_ variables (and nothing else of
// ours from the environment), its standard input from /dev/null.
Outcome RunWith(const std::string& program, const std::string& work,
                const std::vector<std::pair<std::string, std::string>>& variables) {
    std::vector<std::string> strings;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::string(*e).rfind("AUTORUN_", 0) != 0) strings.push_back(*e);
    for (const auto& [name, value] : variables) strings.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& s : strings) envp.push_back(s.data());
    envp.push_back(nullptr);
    const std::string err_path = work + "/stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string argv0 = program;
    char* argv[] = {argv0.data(), nullptr};
    pid_t pid = 0;
    Outcome run;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(err_path);
    run.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

struct Case {
    const char* name;
    std::string script;  // written to script.txt; AUTORUN_SCRIPT names it unless set below
    std::vector<std::pair<std::string, std::string>> variables;  // "WORK" in a value: the work directory
    int status;
    const char* says;  // in the one line on stderr; NULL: stderr stays empty
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

const std::string kEsc = "wait 100\nkey esc\n";

class HeadlessRun : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        temp_ = std::make_unique<autorun::test::TempDir>("headless-run");
        work_ = temp_->Path();
        disc_ = work_ + "/disc";
        autorun::test::CopyTree(std::string(AUTORUN_BINARY_DIR) + "/disc", disc_);
        fs::create_directory(work_ + "/a-directory");
    }
    std::unique_ptr<autorun::test::TempDir> temp_;
    std::string work_, disc_;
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
    const Outcome run = RunWith(disc_ + "/autorun-menu", work_, variables);
    EXPECT_EQ(run.status, c.status) << run.err;
    if (c.says == nullptr) {
        EXPECT_EQ(run.err, "");
    } else {
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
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
        Case{"LogIsWritten", kEsc, {{"AUTORUN_LOG", "WORK/log.txt"}}, 0, nullptr},
        Case{"StartYes", kEsc, {{"AUTORUN_HEADLESS_START", "yes"}}, 2, "AUTORUN_HEADLESS_START"},
        Case{"StartEmpty", kEsc, {{"AUTORUN_HEADLESS_START", ""}}, 2, "AUTORUN_HEADLESS_START"},
        Case{"StartTwo", kEsc, {{"AUTORUN_HEADLESS_START", "2"}}, 2, "AUTORUN_HEADLESS_START"},
        Case{"StartZero", kEsc, {{"AUTORUN_HEADLESS_START", "0"}}, 0, nullptr},
        Case{"StartOne", kEsc, {{"AUTORUN_HEADLESS_START", "1"}}, 0, nullptr}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
