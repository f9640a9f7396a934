#include "program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace autorun::test {

namespace fs = std::filesystem;

std::vector<LogLine> ProgramRun::Events(const std::string& prefix) const {
    std::vector<LogLine> found;
    for (const LogLine& line : log) {
        if (line.event.compare(0, prefix.size(), prefix) == 0) {
            found.push_back(line);
        }
    }
    return found;
}

void CopyTree(const std::string& from, const std::string& to) {
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

ProgramRun RunProgram(const std::string& program, const std::string& work_dir,
                      const std::vector<std::string>& script,
                      const std::vector<std::pair<std::string, std::string>>& extra_env) {
    const std::string script_path = work_dir + "/script.txt";
    const std::string log_path = work_dir + "/log.txt";
    const std::string err_path = work_dir + "/stderr.txt";
    {
        std::ofstream out(script_path);
        for (const std::string& line : script) {
            out << line << '\n';
        }
    }
    fs::remove(log_path);

    std::vector<std::string> env_strings;
    for (char** e = environ; *e != nullptr; ++e) {
        std::string entry = *e;
        if (entry.rfind("AUTORUN_", 0) != 0) {
            env_strings.push_back(entry);
        }
    }
    env_strings.push_back("AUTORUN_BACKEND=headless");
    env_strings.push_back("AUTORUN_SCRIPT=" + script_path);
    env_strings.push_back("AUTORUN_LOG=" + log_path);
    for (const auto& [name, value] : extra_env) {
        env_strings.push_back(name + "=" + value);
    }
    std::vector<char*> envp;
    for (std::string& s : env_strings) {
        envp.push_back(s.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::string program_copy = program;
    char* argv[] = {program_copy.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        throw std::runtime_error("cannot start " + program);
    }
    int status = 0;
    waitpid(pid, &status, 0);

    ProgramRun run;
    run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream log(log_path);
    std::string line;
    while (std::getline(log, line)) {
        std::istringstream fields(line);
        LogLine entry;
        fields >> entry.time_ms;
        std::getline(fields >> std::ws, entry.event);
        run.log.push_back(entry);
    }
    std::ifstream err(err_path);
    run.stderr_text.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return run;
}

}  // namespace autorun::test
