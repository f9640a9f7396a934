/*
 * Builds the environment for a child program, starts the program and waits for it to end, and
 * reads back the files it wrote. An environment from EnvironmentWith is handed to RunChild by
 * pointer, and ReadWholeFile can then fetch what RunChild redirected to a file.
 */
#include "child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

extern char** environ;

namespace autorun::test {

std::vector<std::string> EnvironmentWith(const std::vector<std::pair<std::string, std::string>>& variables) {
    std::vector<std::string> env;
    // The given variables replace inherited ones of the same name: the
    // program would read the first of two.
    auto given = [&variables](const std::string& entry) {
        for (const auto& variable : variables) {
            // The "=" makes the whole name match: a given PATH replaces "PATH=/bin" but leaves
            // "PATHEXT=x" alone.
            if (entry.rfind(variable.first + "=", 0) == 0) return true;
        }
        return false;
    };
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        if (entry.rfind("AUTORUN_", 0) != 0 && !given(entry)) env.push_back(entry);
    }
    for (const auto& [name, value] : variables) env.push_back(name + "=" + value);
    return env;
}

ChildExit RunChild(const std::vector<std::string>& argv, const std::vector<std::string>* env,
                   const std::string& out_path, const std::string& err_path) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // O_TRUNC drops what an earlier run left in the same file.
    const int kWrite = O_WRONLY | O_CREAT | O_TRUNC;
    if (!out_path.empty())
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_path.c_str(), kWrite, 0644);
    if (!err_path.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_path.c_str(), kWrite, 0644);
    // The spawn call takes pointers to non-const char, so it gets copies. Both vectors are
    // complete before any pointer is taken, since growing them could move the strings.
    std::vector<std::string> arg_strings = argv,
                             env_strings = env != nullptr ? *env : std::vector<std::string>();
    std::vector<char*> args, envp;
    for (std::string& a : arg_strings) args.push_back(a.data());
    args.push_back(nullptr);
    for (std::string& e : env_strings) envp.push_back(e.data());
    envp.push_back(nullptr);
    ChildExit child;
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env != nullptr ? envp.data() : environ) ==
        0) {
        // Set before the wait, so a child killed by a signal is reported as started with status
        // still -1.
        child.started = true;
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) child.status = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A stream that failed to open is at its end at once, which gives "".
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace autorun::test
