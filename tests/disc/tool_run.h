// Running autorun-disc (and other programs) as a child process, with its
// output and status collected.
#ifndef AUTORUN_TESTS_DISC_TOOL_RUN_H
#define AUTORUN_TESTS_DISC_TOOL_RUN_H

#include <string>
#include <vector>

namespace autorun::test {

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
    // The output line that contains every one of the pieces, or "".
    std::string LineWith(const std::vector<std::string>& pieces) const;
};

// argv[0] is searched on PATH when it has no slash.
ToolRun RunCommand(const std::vector<std::string>& argv, const std::string& work_dir);
// autorun-disc with these arguments.
ToolRun RunDiscTool(const std::vector<std::string>& args, const std::string& work_dir);

}  // namespace autorun::test

#endif
