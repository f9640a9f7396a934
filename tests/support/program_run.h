// Runs the real program as a child process on the headless backend, with a
// script, and collects what it did.
#ifndef AUTORUN_TESTS_SUPPORT_PROGRAM_RUN_H
#define AUTORUN_TESTS_SUPPORT_PROGRAM_RUN_H

#include <string>
#include <utility>
#include <vector>

namespace autorun::test {

struct LogLine {
    long time_ms = 0;
    std::string event;  // e.g. "sound /x/autorun/swhoosh.wav", "quit 0"
};

struct ProgramRun {
    int exit_status = -1;  // -1 when the process did not exit normally
    std::vector<LogLine> log;
    std::string stderr_text;

    // Log lines whose event starts with `prefix`.
    std::vector<LogLine> Events(const std::string& prefix) const;
};

// Runs `program` with AUTORUN_BACKEND=headless, the script lines written to
// a file in `work_dir`, the log read back, and `extra_env` added.
ProgramRun RunProgram(const std::string& program, const std::string& work_dir,
                      const std::vector<std::string>& script,
                      const std::vector<std::pair<std::string, std::string>>& extra_env = {});

// Copies a directory tree (files keep their mode bits).
void CopyTree(const std::string& from, const std::string& to);
// A copy of the demo disc this build lays out, at `dir`.
void CopyDemoDisc(const std::string& dir);

}  // namespace autorun::test

#endif
