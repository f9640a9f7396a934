#include "check_joliet.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "disc_files.h"

namespace autorun::disc {

namespace fs = std::filesystem;

namespace {

// Joliet's budget for a path, in its own count: 1 for the root, and for
// every component one byte more than its UCS-2 bytes; xorriso leaves out
// of the Joliet tree whatever would pass 240.
constexpr int kJolietPathBudget = 240;

const char kWindowsReads[] = "Joliet (the names Windows reads)";

// The name's characters (code points), or false when it is not UTF-8.
bool DecodeUtf8(const std::string& name, std::vector<char32_t>* chars) {
    for (size_t i = 0; i < name.size();) {
        const unsigned char lead = static_cast<unsigned char>(name[i]);
        int extra = lead < 0x80           ? 0
                    : (lead >> 5) == 0x6  ? 1
                    : (lead >> 4) == 0xE  ? 2
                    : (lead >> 3) == 0x1E ? 3
                                          : -1;
        if (extra < 0 || (extra > 0 && i + extra >= name.size())) return false;
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(name[i + k]);
            if ((next >> 6) != 0x2) return false;
            c = c << 6 | (next & 0x3F);
        }
        static const char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        chars->push_back(c);
        i += extra + 1;
    }
    return true;
}

// The path as a line of a report can show it: control bytes as \xNN.
std::string Shown(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

struct NameProblem {
    std::string what, fix;
};

// What in the name Joliet cannot hold; an empty `what` when nothing.
NameProblem JolietProblem(const std::string& name, int* units) {
    const std::string cannot = std::string(", which ") + kWindowsReads + " cannot hold";
    const std::string rename = "rename it without it";
    std::vector<char32_t> chars;
    *units = static_cast<int>(name.size());
    if (!DecodeUtf8(name, &chars)) return {"its name is not UTF-8 text" + cannot, "rename it in UTF-8"};
    *units = static_cast<int>(chars.size());
    for (char32_t c : chars) {
        if (c > 0xFFFF) return {"its name has a character beyond U+FFFF (such as an emoji)" + cannot, rename};
        if (c < 0x20) return {"its name has a control character" + cannot, rename};
        for (char bad : {'*', '/', ':', ';', '?', '\\'})
            if (c == static_cast<char32_t>(bad))
                return {std::string("its name has '") + bad + "'" + cannot, rename};
    }
    if (*units > kJolietNameLength)
        return {"its name has " + std::to_string(*units) + " characters; " + kWindowsReads + " holds " +
                    std::to_string(kJolietNameLength) + ", so Windows would see another name",
                "shorten it to " + std::to_string(kJolietNameLength) + " characters or fewer"};
    return {};
}

}  // namespace

void CheckJolietNames(const std::string& disc, Findings* findings) {
    std::error_code ec;
    // The Joliet budget used by each folder's path, the root's first.
    std::vector<int> used = {1};
    fs::recursive_directory_iterator it(disc, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        used.resize(static_cast<size_t>(it.depth()) + 1);
        const std::string name = it->path().filename().string();
        const std::string shown = Shown(JoinPath(disc, fs::relative(it->path(), disc, ec).string()));
        int units = 0;
        const NameProblem problem = JolietProblem(name, &units);
        if (!problem.what.empty()) findings->Error(shown, problem.what, problem.fix);
        const int budget = used.back() + 1 + 2 * units;
        if (budget > kJolietPathBudget) {
            findings->Error(
                shown,
                "its path is too long for " + std::string(kWindowsReads) + ": Windows would not see it",
                "shorten the names of its folders, or move it nearer the disc's root");
            it.disable_recursion_pending();  // what lies below is not there either
            continue;
        }
        std::error_code type_ec;
        if (it->is_directory(type_ec) && !it->is_symlink(type_ec)) used.push_back(budget);
    }
}

}  // namespace autorun::disc
