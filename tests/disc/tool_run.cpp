#include "tool_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "program_run.h"

extern char** environ;

namespace autorun::test {

namespace {
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

std::string ToolRun::LineWith(const std::vector<std::string>& pieces) const {
    std::istringstream lines(out + err);
    for (std::string line; std::getline(lines, line);) {
        bool all = true;
        for (const std::string& p : pieces) all &= line.find(p) != std::string::npos;
        if (all) return line;
    }
    return "";
}

ToolRun RunCommand(const std::vector<std::string>& argv, const std::string& work_dir) {
    const std::string out_path = work_dir + "/tool.out", err_path = work_dir + "/tool.err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ToolRun run;
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = Slurp(out_path);
    run.err = Slurp(err_path);
    return run;
}

ToolRun RunDiscTool(const std::vector<std::string>& args, const std::string& work_dir) {
    std::vector<std::string> argv = {AUTORUN_DISC_TOOL};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunCommand(argv, work_dir);
}

void CopyDemoDisc(const std::string& dir) {
    CopyTree(std::string(AUTORUN_BINARY_DIR) + "/disc", dir);
}

}  // namespace autorun::test
