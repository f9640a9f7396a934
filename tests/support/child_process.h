// Starting a program as a child process and waiting for it: the one
// posix_spawn of the tests, for the menu and for the disc tools alike.
#ifndef AUTORUN_TESTS_SUPPORT_CHILD_PROCESS_H
#define AUTORUN_TESTS_SUPPORT_CHILD_PROCESS_H

#include <string>
#include <utility>
#include <vector>

namespace autorun::test {

struct ChildExit {
    bool started = false;
    int status = -1;  // -1 when it did not start or did not exit normally
};

// This process's environment without any AUTORUN_ variable, so that the
// program's settings come only from what a test gives it, and `variables`
// added.
std::vector<std::string> EnvironmentWith(const std::vector<std::pair<std::string, std::string>>& variables);

// Runs argv (argv[0] searched on PATH when it has no slash) in `env`
// (nullptr: this process's environment), its standard input from
// /dev/null, its output and errors to the files named ("": this process's),
// and waits for it to end.
ChildExit RunChild(const std::vector<std::string>& argv, const std::vector<std::string>* env,
                   const std::string& out_path, const std::string& err_path);

// The whole file; "" when it cannot be read.
std::string ReadWholeFile(const std::string& path);

}  // namespace autorun::test

#endif
