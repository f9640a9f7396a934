/*
 * Runs the program once with a script and turns its log into timed events. RunProgram writes the
 * script, clears the old log, starts the child with both paths in its environment, and parses the
 * log after the child has ended. The files have fixed names in the work folder, so a later run
 * there replaces them and two runs must not share it at once.
 */
#include "program_run.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "child_process.h"

namespace autorun::test {

namespace fs = std::filesystem;

std::vector<LogLine> ProgramRun::Events(const std::string& prefix) const {
    std::vector<LogLine> found;
    for (const LogLine& line : log) {
        // An event shorter than the prefix does not match, and an empty prefix matches every line.
        if (line.event.compare(0, prefix.size(), prefix) == 0) {
            found.push_back(line);
        }
    }
    return found;
}

void CopyTree(const std::string& from, const std::string& to) {
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void CopyDemoDisc(const std::string& dir) {
    CopyTree(std::string(AUTORUN_BINARY_DIR) + "/disc", dir);
}

ProgramRun RunProgram(const std::string& program, const std::string& work_dir,
                      const std::vector<std::string>& script,
                      const std::vector<std::pair<std::string, std::string>>& extra_env) {
    const std::string script_path = work_dir + "/script.txt";
    const std::string log_path = work_dir + "/log.txt";
    const std::string err_path = work_dir + "/stderr.txt";
    {
        // The enclosing block closes the stream, so the script is fully written before the child
        // starts.
        std::ofstream out(script_path);
        for (const std::string& line : script) {
            out << line << '\n';
        }
    }
    // Otherwise a program that writes no log would seem to have produced the previous run's
    // events. Removing a missing file is no error.
    fs::remove(log_path);

    const std::vector<std::string> env = [&] {
        std::vector<std::pair<std::string, std::string>> variables = {
            {"AUTORUN_BACKEND", "headless"}, {"AUTORUN_SCRIPT", script_path}, {"AUTORUN_LOG", log_path}};
        variables.insert(variables.end(), extra_env.begin(), extra_env.end());
        return EnvironmentWith(variables);
    }();
    const ChildExit child = RunChild({program}, &env, "", err_path);
    // Only a failed start throws; a bad exit is left to the caller in exit_status.
    if (!child.started) {
        throw std::runtime_error("cannot start " + program);
    }

    ProgramRun run;
    run.exit_status = child.status;
    std::ifstream log(log_path);
    std::string line;
    while (std::getline(log, line)) {
        std::istringstream fields(line);
        LogLine entry;
        fields >> entry.time_ms;
        // Skips the blanks after the time and keeps the rest whole: "120 quit 0" gives 120 and
        // "quit 0".
        std::getline(fields >> std::ws, entry.event);
        run.log.push_back(entry);
    }
    run.stderr_text = ReadWholeFile(err_path);
    return run;
}

}  // namespace autorun::test
