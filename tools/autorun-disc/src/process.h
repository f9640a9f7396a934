// Starting another program with an argument vector, never through a shell.
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_PROCESS_H
#define AUTORUN_TOOLS_AUTORUN_DISC_PROCESS_H

#include <string>
#include <vector>

namespace autorun::disc {

// Runs argv[0] (searched on PATH when it has no slash) with `extra_env`
// ("NAME=value") added to this process's environment, its standard output
// sent to our standard error, and waits. The exit status, or -1 with
// *error set when it could not start or did not exit normally.
int RunAndWait(const std::vector<std::string>& argv, const std::vector<std::string>& extra_env,
               std::string* error);

}  // namespace autorun::disc

#endif
