// What a headless run is given: the screen, the script, the log, whether
// programs really start; and reading all of it from the environment.
#ifndef AUTORUN_PLATFORM_HEADLESS_PLATFORM_HEADLESS_OPTIONS_H
#define AUTORUN_PLATFORM_HEADLESS_PLATFORM_HEADLESS_OPTIONS_H

#include <platform/backend.h>
#include <platform/backend_options.h>
#include <platform/headless_script.h>

#include <string>
#include <vector>

namespace autorun::platform {

struct HeadlessOptions {
    int width = 1024;
    int height = 768;
    DisplayKind display = DisplayKind::TrueColor;
    // With a script, steps run whenever the program would wait, and the
    // process ends with status 3 if it still runs 60 s of virtual time
    // after the last step.
    bool scripted = false;
    std::vector<ScriptStep> script;
    std::string log_path;         // empty: the record stays in memory only
    bool start_programs = false;  // really start what ShellExecute asks for
};

// Reads AUTORUN_SCREEN (WxH), AUTORUN_SCRIPT (file), AUTORUN_LOG (file),
// AUTORUN_HEADLESS_START (0 or 1); the display comes from the shared options.
// False with a message in *error for a bad value or script.
bool HeadlessOptionsFromEnvironment(const SharedOptions& shared, HeadlessOptions* options,
                                    std::string* error);
// The same, reading the shared options (AUTORUN_DISPLAY) first.
bool HeadlessOptionsFromEnvironment(HeadlessOptions* options, std::string* error);

}  // namespace autorun::platform

#endif
