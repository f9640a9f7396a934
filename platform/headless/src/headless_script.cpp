// AUTORUN_SCRIPT: the steps a scripted run performs.
#include <platform/headless_script.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <strings.h>

namespace autorun::platform {

namespace {

// Turns the script text into a list of steps, at most one to a line. The first word picks the kind
// of step, and the words after it are checked for count and, where they are numbers or keys, for
// range. The first line that fails ends the parse with its number in the message, and the caller's
// list is replaced only when the whole text was good.
bool Number(const std::string& s, long long lo, long long hi, long long* out) {
    if (s.empty()) return false;
    // strtoll sets errno on overflow but never clears it, so an old error would refuse a good
    // number.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    // *end refuses text after the digits, such as "12ms".
    if (errno || *end || v < lo || v > hi) return false;
    *out = v;
    return true;
}

// Names match in any case and other keys are given in decimal, so "Esc" and "27" mean the same
// key.
bool KeyCode(const std::string& s, UINT* vk) {
    if (strcasecmp(s.c_str(), "esc") == 0) return *vk = VK_ESCAPE, true;
    if (strcasecmp(s.c_str(), "enter") == 0) return *vk = VK_RETURN, true;
    if (strcasecmp(s.c_str(), "f1") == 0) return *vk = VK_F1, true;
    long long v;
    if (!Number(s, 1, 255, &v)) return false;
    *vk = static_cast<UINT>(v);
    return true;
}

}  // namespace

bool ParseScript(const std::string& text, std::vector<ScriptStep>* steps, std::string* error) {
    std::istringstream lines(text);
    std::string line;
    std::vector<ScriptStep> out;
    for (int number = 1; std::getline(lines, line); ++number) {
        // getline leaves the '\r' of a CRLF line ending in place.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A NUL would end the line early for anything reading it as text.
        if (line.find('\0') != std::string::npos) {
            if (error) *error = "line " + std::to_string(number) + ": holds a NUL byte";
            return false;
        }
        std::istringstream words(line);
        std::vector<std::string> w;
        // Splitting at white space means a shot's file name cannot hold a space: it would count as
        // extra words and be refused.
        for (std::string word; words >> word;) w.push_back(word);
        // Skipped lines still count in the numbering. A '#' after a step is not a comment but an
        // extra word.
        if (w.empty() || w[0][0] == '#') continue;
        ScriptStep step;
        // Kept so that RunScript can name the line when a shot fails.
        step.line = number;
        const std::string& op = w[0];
        long long a = 0, b = 0;
        bool ok = false;
        if (op == "wait") {
            // The count is tested first, so w[1] is read only when it exists.
            ok = w.size() == 2 && Number(w[1], 0, 1000000000LL, &a);
            step.kind = ScriptStep::Kind::Wait;
            step.ms = static_cast<uint64_t>(a);
        } else if (op == "move") {
            ok = w.size() == 3 && Number(w[1], -100000, 100000, &a) && Number(w[2], -100000, 100000, &b);
            step.kind = ScriptStep::Kind::Move;
            step.x = static_cast<int>(a);
            step.y = static_cast<int>(b);
        } else if (op == "down" || op == "up" || op == "dblclick") {
            ok = w.size() == 1;
            step.kind = op == "down" ? ScriptStep::Kind::Down
                        : op == "up" ? ScriptStep::Kind::Up
                                     : ScriptStep::Kind::DoubleClick;
        } else if (op == "key") {
            ok = w.size() == 2 && KeyCode(w[1], &step.vk);
            step.kind = ScriptStep::Kind::Key;
        } else if (op == "shot") {
            ok = w.size() == 2;
            step.kind = ScriptStep::Kind::Shot;
            if (ok) step.file = w[1];
        }
        // An unknown first word also ends here, as no branch has set ok.
        if (!ok) {
            if (error) *error = "line " + std::to_string(number) + ": cannot understand \"" + line + "\"";
            return false;
        }
        out.push_back(step);
    }
    *steps = std::move(out);
    return true;
}

}  // namespace autorun::platform
