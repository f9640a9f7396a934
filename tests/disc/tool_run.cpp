/*
 * Runs a program as a child with its two output streams sent to files, then reads these back into
 * a ToolRun. The disc tool takes the same path, with its own name put before the arguments.
 */
#include "tool_run.h"

#include <sstream>

#include "child_process.h"

namespace autorun::test {

std::string ToolRun::LineWith(const std::vector<std::string>& pieces) const {
    // Standard output is searched before standard error, and the first match wins.
    std::istringstream lines(out + err);
    for (std::string line; std::getline(lines, line);) {
        bool all = true;
        for (const std::string& p : pieces) all &= line.find(p) != std::string::npos;
        if (all) return line;
    }
    return "";
}

ToolRun RunCommand(const std::vector<std::string>& argv, const std::string& work_dir) {
    // The names are fixed, so runs at the same time need separate work directories.
    const std::string out_path = work_dir + "/tool.out", err_path = work_dir + "/tool.err";
    ToolRun run;
    run.status = RunChild(argv, nullptr, out_path, err_path).status;
    run.out = ReadWholeFile(out_path);
    run.err = ReadWholeFile(err_path);
    return run;
}

ToolRun RunDiscTool(const std::vector<std::string>& args, const std::string& work_dir) {
    std::vector<std::string> argv = {AUTORUN_DISC_TOOL};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunCommand(argv, work_dir);
}

}  // namespace autorun::test
