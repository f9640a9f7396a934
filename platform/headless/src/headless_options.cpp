// Headless options from the environment.
#include <platform/headless_options.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace autorun::platform {

namespace {

// Fills the headless options from environment variables, each of which may be unset and then
// leaves its default. Values are gathered in a local copy that replaces the caller's options only
// at the end, so an error leaves those as they were. The first bad value stops the work with a
// message naming its variable. The script is read whole and then handed to ParseScript.
bool ParseSize(const std::string& s, int* w, int* h) {
    const size_t x = s.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= s.size()) return false;
    // Digits only around the first 'x', so signs, spaces and a second 'x' are refused.
    for (size_t i = 0; i < s.size(); ++i)
        if (i != x && (s[i] < '0' || s[i] > '9')) return false;
    // At most five digits a side keeps atoi within int; 99999 gets past this and fails the range
    // check below.
    if (x > 5 || s.size() - x - 1 > 5) return false;
    *w = std::atoi(s.substr(0, x).c_str());
    *h = std::atoi(s.substr(x + 1).c_str());
    return *w >= 1 && *w <= 16384 && *h >= 1 && *h <= 16384;
}

// The whole file; false, with the reason in *why, when it cannot be read
// to its end (a directory, say, opens but reads as an error).
bool ReadWholeFile(const char* path, std::string* text, std::string* why) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) {
        *why = std::strerror(errno);
        return false;
    }
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text->append(buf, n);
    // fread returns 0 both at the end and on an error; only ferror tells them apart.
    const bool failed = std::ferror(f) != 0;
    // Saved before fclose, which may change errno.
    const int error = errno;
    std::fclose(f);
    if (failed) *why = std::strerror(error);
    return !failed;
}

}  // namespace

bool HeadlessOptionsFromEnvironment(const SharedOptions& shared, HeadlessOptions* options,
                                    std::string* error) {
    HeadlessOptions o;
    o.display = shared.display;
    // A headless run has nobody to end it but its script.
    o.scripted = true;
    if (const char* v = std::getenv("AUTORUN_SCREEN")) {
        if (!ParseSize(v, &o.width, &o.height)) {
            *error = std::string("AUTORUN_SCREEN must be WIDTHxHEIGHT, like 1024x768, not \"") + v + "\"";
            return false;
        }
    }
    if (const char* v = std::getenv("AUTORUN_SCRIPT")) {
        std::string text, why;
        if (!ReadWholeFile(v, &text, &why)) {
            *error = std::string("AUTORUN_SCRIPT: cannot read ") + v + ": " + why;
            return false;
        }
        if (!ParseScript(text, &o.script, &why)) {
            *error = std::string("AUTORUN_SCRIPT ") + v + ": " + why;
            return false;
        }
    }
    if (const char* v = std::getenv("AUTORUN_LOG")) o.log_path = v;
    if (const char* v = std::getenv("AUTORUN_HEADLESS_START")) {
        const std::string start = v;
        // A variable that is set but empty is refused as well.
        if (start != "0" && start != "1") {
            *error = "AUTORUN_HEADLESS_START must be 0 or 1, not \"" + start + "\"";
            return false;
        }
        o.start_programs = start == "1";
    }
    *options = std::move(o);
    return true;
}

bool HeadlessOptionsFromEnvironment(HeadlessOptions* options, std::string* error) {
    SharedOptions shared;
    // The && stops at the first failure, so its message stays in *error.
    return SharedOptionsFromEnvironment(&shared, error) &&
           HeadlessOptionsFromEnvironment(shared, options, error);
}

}  // namespace autorun::platform
