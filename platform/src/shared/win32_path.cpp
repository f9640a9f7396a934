#include "shared/win32_path.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cctype>
#include <vector>

namespace autorun::platform {

namespace {

bool Exists(const std::string& p) {
    struct stat st;
    return lstat(p.c_str(), &st) == 0;
}

// The entry of `dir` equal to `name` ignoring ASCII case; the smallest such
// name when several differ only in case, so that the answer does not depend
// on directory order.
bool FindCaseless(const std::string& dir, const std::string& name, std::string* found) {
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return false;
    bool any = false;
    while (dirent* e = readdir(d)) {
        if (strcasecmp(e->d_name, name.c_str()) != 0) continue;
        if (!any || std::string(e->d_name) < *found) *found = e->d_name;
        any = true;
    }
    closedir(d);
    return any;
}

struct Component {
    std::string name;
    bool backslash_after = false;  // a '\\' (not a '/') follows it in the Win32 path
};

// The entry of `dir` that `name` names: itself, or its caseless match.
bool Lookup(const std::string& dir, const std::string& name, std::string* match) {
    if (Exists(dir + name)) {
        *match = name;
        return true;
    }
    return name != "." && name != ".." && FindCaseless(dir, name, match);
}

// The host form of the path taking every component as it is spelt, as the
// walk below would build it; empty for a path without components, and for
// one with a name that the walk's normalising would change (a name ending
// in a period or a blank, unless it is periods only).
std::string ExactHostPath(const std::string& path) {
    std::string rest = path, out;
    if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':') {
        rest = rest.substr(2);
        out = "/";
    }
    if (!rest.empty() && (rest[0] == '\\' || rest[0] == '/')) out = "/";
    std::vector<std::string> names;
    std::string name;
    for (char c : rest + '/') {
        if (c != '\\' && c != '/') {
            name += c;
            continue;
        }
        if (name.empty()) continue;
        const bool periods_only = name.find_first_not_of('.') == std::string::npos;
        if (!periods_only && (name.back() == '.' || name.back() == ' ')) return std::string();
        names.push_back(name);
        name.clear();
    }
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += '/';
        out += names[i];
    }
    return names.empty() ? std::string() : out;
}

}  // namespace

bool IsAbsoluteWin32Path(const std::string& p) {
    if (!p.empty() && (p[0] == '\\' || p[0] == '/')) return true;
    return p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':';
}

ResolvedPath ResolveWin32Path(const std::string& path) {
    ResolvedPath out;
    // Usually every component is spelt as on the disc: then one lstat of the
    // whole path says so (the host could not find it unless it found every
    // directory on the way), and the walk would give the same answer. This
    // keeps nothing, so a changed disc is always seen.
    const std::string exact = ExactHostPath(path);
    if (!exact.empty() && Exists(exact)) {
        out.host = exact;
        out.exists = true;
        out.parent_exists = true;
        return out;
    }
    std::string rest = path;
    std::string cur;
    if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':') {
        rest = rest.substr(2);
        cur = "/";
    }
    if (!rest.empty() && (rest[0] == '\\' || rest[0] == '/')) cur = "/";
    std::vector<Component> parts;
    std::string part;
    for (char c : rest) {
        if (c == '\\' || c == '/') {
            if (!part.empty()) {
                parts.push_back({part, c == '\\'});
            } else if (!parts.empty()) {
                parts.back().backslash_after = false;  // a run of separators is no name's backslash
            }
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back({part, false});
    // Windows normalises every path it is given: a name at the end loses its
    // trailing periods and blanks, a folder's name one trailing period
    // ("bmps.\x" is "bmps\x"). Names of periods only are relative components.
    const bool ends_in_name = !rest.empty() && rest.back() != '\\' && rest.back() != '/';
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string& name = parts[i].name;
        if (name.find_first_not_of('.') == std::string::npos) continue;
        if (i + 1 == parts.size() && ends_in_name) {
            const size_t last = name.find_last_not_of(". ");
            if (last != std::string::npos) name.erase(last + 1);
        } else if (name.back() == '.' && name[name.size() - 2] != '.') {
            name.pop_back();
        }
    }
    bool found = true;
    for (size_t i = 0; i < parts.size();) {
        const bool parent_found = found;
        std::string candidate = cur + parts[i].name;
        size_t used = 1;
        if (found) {
            std::string match;
            if (Lookup(cur, parts[i].name, &match)) {
                candidate = cur + match;
            } else {
                // A host name may hold a backslash itself ("a\b"), which the
                // Win32 form turned into a separator: try the component
                // joined with those that follow it across backslashes.
                found = false;
                std::string joined = parts[i].name;
                for (size_t j = i + 1; j < parts.size() && parts[j - 1].backslash_after; ++j) {
                    joined += '\\';
                    joined += parts[j].name;
                    if (Lookup(cur, joined, &match)) {
                        candidate = cur + match;
                        used = j - i + 1;
                        found = true;
                        break;
                    }
                }
            }
        }
        i += used;
        if (i == parts.size()) out.parent_exists = parent_found;
        cur = candidate;
        if (i < parts.size()) cur += '/';
    }
    if (parts.empty()) {
        out.parent_exists = true;
        if (cur.empty()) cur = ".";
        found = Exists(cur);
    }
    out.host = cur;
    out.exists = found;
    return out;
}

std::string HostToWin32Path(const std::string& host) {
    std::string out = host;
    for (char& c : out)
        if (c == '/') c = '\\';
    return out;
}

}  // namespace autorun::platform
