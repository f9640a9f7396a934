// AUTORUN_SCRIPT, the steps a scripted headless run performs in place of a
// user, parsed from its text.
#ifndef AUTORUN_PLATFORM_HEADLESS_PLATFORM_HEADLESS_SCRIPT_H
#define AUTORUN_PLATFORM_HEADLESS_PLATFORM_HEADLESS_SCRIPT_H

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace autorun::platform {

// One line of an AUTORUN_SCRIPT file.
struct ScriptStep {
    enum class Kind { Wait, Move, Down, Up, DoubleClick, Key, Shot };
    Kind kind = Kind::Wait;
    int line = 0;      // 1-based line in the script
    uint64_t ms = 0;   // wait
    int x = 0, y = 0;  // move: client coordinates of the menu window
    UINT vk = 0;       // key
    std::string file;  // shot
};

// Parses the whole script: `wait MS`, `move X Y`, `down`, `up`, `dblclick`,
// `key esc|enter|f1|NUMBER`, `shot FILE.png`; blank lines and lines starting
// with '#' are skipped. On a bad line: false, and *error names the line.
bool ParseScript(const std::string& text, std::vector<ScriptStep>* steps, std::string* error);

}  // namespace autorun::platform

#endif
