// The subcommands of autorun-disc. Each returns the exit status: 0 done,
// 1 problems found (or the work failed), 2 bad usage.
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_COMMANDS_H
#define AUTORUN_TOOLS_AUTORUN_DISC_COMMANDS_H

#include <string>
#include <vector>

namespace autorun::disc {

constexpr int kExitOk = 0;
constexpr int kExitProblems = 1;
constexpr int kExitUsage = 2;

struct Command {
    const char* name;
    const char* usage;    // after "autorun-disc NAME "
    const char* summary;  // one line
    const char* help;     // the rest of --help
    int (*run)(const std::vector<std::string>& args);
};

const std::vector<Command>& Commands();

int RunCheck(const std::vector<std::string>& args);
int RunPreview(const std::vector<std::string>& args);
int RunImport(const std::vector<std::string>& args);
int RunTemplate(const std::vector<std::string>& args);
int RunMaster(const std::vector<std::string>& args);
int RunAddMenu(const std::vector<std::string>& args);
int RunNew(const std::vector<std::string>& args);
int RunStudio(const std::vector<std::string>& args);

// Runs the command; running out of memory anywhere in it ends it with a
// message and kExitProblems, not an abort.
int RunCommand(const Command& command, const std::vector<std::string>& args);

// "usage: ..." on stderr; returns kExitUsage.
int UsageError(const Command& command, const std::string& message);
void PrintHelp(const Command& command);
const Command& FindCommand(const std::string& name);

}  // namespace autorun::disc

#endif
