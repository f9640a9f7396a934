// libFuzzer target: what a headless run reads from outside, its environment
// and its script. An input is environment lines (NAME=VALUE), a line "---",
// then the script's bytes; the script is written to a file and named by
// AUTORUN_SCRIPT, as a test run does. Whatever is accepted is in range;
// whatever is refused says why.
#include "fuzz_check.h"

#include <platform/headless.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace autorun::platform;

namespace {

const char* const kVariables[] = {"AUTORUN_SCREEN", "AUTORUN_DISPLAY", "AUTORUN_HEADLESS_START"};

std::string g_script_path;

void CheckSteps(const std::vector<ScriptStep>& steps) {
    int line = 0;
    for (const ScriptStep& s : steps) {
        FUZZ_CHECK(s.line > line);
        line = s.line;
        switch (s.kind) {
        case ScriptStep::Kind::Wait:
            FUZZ_CHECK(s.ms <= 1000000000ULL);
            break;
        case ScriptStep::Kind::Move:
            FUZZ_CHECK(s.x >= -100000 && s.x <= 100000 && s.y >= -100000 && s.y <= 100000);
            break;
        case ScriptStep::Kind::Key:
            FUZZ_CHECK(s.vk >= 1 && s.vk <= 255);
            break;
        case ScriptStep::Kind::Shot:
            FUZZ_CHECK(!s.file.empty() && s.file.find('\0') == std::string::npos);
            break;
        default:
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char path[] = "/tmp/autorun-fuzz-script-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) std::abort();
    close(fd);
    g_script_path = path;
    std::atexit([] { unlink(g_script_path.c_str()); });
    return 0;
}

bool FuzzOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find("---\n");
    const std::string environment = split == std::string::npos ? std::string() : input.substr(0, split);
    const std::string script = split == std::string::npos ? input : input.substr(split + 4);

    for (const char* name : kVariables) unsetenv(name);
    size_t at = 0;
    while (at < environment.size()) {
        size_t end = environment.find('\n', at);
        if (end == std::string::npos) end = environment.size();
        const std::string line = environment.substr(at, end - at);
        at = end + 1;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string name = line.substr(0, eq);
        // The environment holds C strings: a value ends at its first NUL.
        const std::string value = line.substr(eq + 1).c_str();
        for (const char* known : kVariables)
            if (name == known) setenv(known, value.c_str(), 1);
    }
    FILE* f = std::fopen(g_script_path.c_str(), "wb");
    FUZZ_CHECK(f != nullptr);
    FUZZ_CHECK(std::fwrite(script.data(), 1, script.size(), f) == script.size());
    std::fclose(f);
    setenv("AUTORUN_SCRIPT", g_script_path.c_str(), 1);

    HeadlessOptions options;
    std::string error;
    const bool ok = HeadlessOptionsFromEnvironment(&options, &error);
    if (!ok) {
        FUZZ_CHECK(!error.empty());
    } else {
        FUZZ_CHECK(options.width >= 1 && options.width <= 16384);
        FUZZ_CHECK(options.height >= 1 && options.height <= 16384);
        CheckSteps(options.script);
    }

    // The script alone: the same verdict as through the environment, when
    // the environment itself is good.
    std::vector<ScriptStep> steps;
    std::string why;
    const bool parsed = ParseScript(script, &steps, &why);
    if (parsed) {
        CheckSteps(steps);
    } else {
        FUZZ_CHECK(!why.empty());
        FUZZ_CHECK(!ok);
    }
    if (ok) FUZZ_CHECK(parsed && steps.size() == options.script.size());
    return ok;
}
