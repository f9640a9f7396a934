// Initialization files: WritePrivateProfileStringA, as its documentation
// gives it:
//   a value for a key        replaces the key's value in the first section
//                            of that name, or adds the key at the end of
//                            the section, or adds the section at the end of
//                            the file, or makes the file
//   a NULL value             deletes the key
//   a NULL key               deletes the section with everything in it
//   all three NULL           flushes the (here absent) cache: nothing to do
// Names match ASCII case-insensitively, as the readers match them; every
// other line (comments, unknown keys, blank lines, line ends, a UTF-8
// byte-order mark) is kept as it is; a UTF-16 file is refused rather than
// edited as bytes. The file is replaced atomically: the new text goes to a
// temporary file beside it, which is then renamed over it, so a reader
// sees the old file or the new one, never half of either.
#include "kernel32/profile_file.h"
#include "shared/host_file.h"
#include "shared/win32_path.h"

#include <windows.h>

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

using namespace autorun::platform;

namespace {

struct Line {
    std::string text;  // without its end
    std::string end;   // "\r\n", "\n", "\r" or "" for a last line without one
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::vector<Line> SplitLines(const std::string& text) {
    std::vector<Line> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find_first_of("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back({text.substr(at), ""});
            break;
        }
        const size_t length = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1;
        lines.push_back({text.substr(at, end - at), text.substr(end, length)});
        at = end + length;
    }
    return lines;
}

// The section a header line opens, as the readers see it; false for any
// other line.
bool HeaderName(const std::string& line, std::string* name) {
    const std::string t = Trim(line);
    if (t.empty() || t[0] != '[') return false;
    const size_t close = t.find(']');
    if (close == std::string::npos) return false;
    *name = Trim(t.substr(1, close - 1));
    return true;
}

// The key of a key line, as the readers see it; false for any other line.
bool KeyName(const std::string& line, std::string* name) {
    const std::string t = Trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '[') return false;
    const size_t eq = t.find('=');
    if (eq == std::string::npos) return false;
    *name = Trim(t.substr(0, eq));
    return !name->empty();
}

bool HasLineBreak(const char* s) {
    return s != nullptr && std::strpbrk(s, "\r\n") != nullptr;
}

// Names and values that would make other lines than the one asked for.
bool ValidRequest(LPCSTR app, LPCSTR key, LPCSTR value) {
    if (HasLineBreak(app) || HasLineBreak(key) || HasLineBreak(value)) return false;
    if (Trim(app).empty() || std::strchr(app, ']') != nullptr) return false;
    if (key != nullptr) {
        const std::string k = Trim(key);
        if (k.empty() || k[0] == ';' || k[0] == '[' || k.find('=') != std::string::npos) return false;
    }
    return true;
}

// Applies the request to the file's lines; false when nothing changes.
bool Apply(std::vector<Line>* lines, LPCSTR app, LPCSTR key, LPCSTR value, const std::string& eol) {
    size_t begin = lines->size(), end = lines->size();
    for (size_t i = 0; i < lines->size(); ++i) {
        std::string name;
        if (!HeaderName((*lines)[i].text, &name)) continue;
        if (begin == lines->size()) {
            if (strcasecmp(name.c_str(), Trim(app).c_str()) == 0) begin = i;
        } else {
            end = i;
            break;
        }
    }
    const bool found_section = begin < lines->size();
    if (key == nullptr) {
        if (!found_section) return false;
        lines->erase(lines->begin() + static_cast<long>(begin), lines->begin() + static_cast<long>(end));
        return true;
    }
    if (!found_section) {
        if (value == nullptr) return false;
        if (!lines->empty() && lines->back().end.empty()) lines->back().end = eol;
        lines->push_back({"[" + std::string(app) + "]", eol});
        lines->push_back({std::string(key) + "=" + value, eol});
        return true;
    }
    size_t last_key = begin;
    for (size_t i = begin + 1; i < end; ++i) {
        std::string name;
        if (!KeyName((*lines)[i].text, &name)) continue;
        last_key = i;
        if (strcasecmp(name.c_str(), Trim(key).c_str()) != 0) continue;
        if (value == nullptr) {
            lines->erase(lines->begin() + static_cast<long>(i));
        } else {
            // The key keeps its own spelling and indentation.
            std::string& text = (*lines)[i].text;
            text = text.substr(0, text.find('=') + 1) + value;
        }
        return true;
    }
    if (value == nullptr) return false;
    Line& after = (*lines)[last_key];
    if (after.end.empty()) after.end = eol;
    lines->insert(lines->begin() + static_cast<long>(last_key) + 1, {std::string(key) + "=" + value, eol});
    return true;
}

bool ReadAll(const std::string& path, std::string* text) {
    const int fd = OpenRegularFile(path, O_RDONLY);
    if (fd < 0) return false;
    char buffer[8192];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            close(fd);
            return false;
        }
        if (n == 0) break;
        text->append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return true;
}

bool WriteAll(int fd, const std::string& text) {
    size_t at = 0;
    while (at < text.size()) {
        const ssize_t n = write(fd, text.data() + at, text.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += static_cast<size_t>(n);
    }
    return true;
}

// The text in a temporary file beside `path`, then renamed over it.
bool ReplaceFile(const std::string& path, const std::string& text, mode_t mode) {
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    const bool written = fchmod(fd, mode) == 0 && WriteAll(fd, text) && fsync(fd) == 0;
    if (close(fd) != 0 || !written || rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    return true;
}

mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

BOOL WINAPI WritePrivateProfileStringA(LPCSTR app_name, LPCSTR key_name, LPCSTR value, LPCSTR file_name) {
    if (!file_name || !*file_name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!app_name) {
        if (!key_name && !value) return TRUE;
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!ValidRequest(app_name, key_name, value)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const ResolvedPath path = ResolveWin32Path(file_name);
    std::string text;
    mode_t mode = NewFileMode();
    if (path.exists) {
        struct stat st;
        if (stat(path.host.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !ReadAll(path.host, &text)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        mode = st.st_mode & 07777;
    } else if (!path.parent_exists) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    // A UTF-8 byte-order mark stays where it is; UTF-16 text is not
    // edited as bytes.
    const std::string kUtf8Mark = "\xEF\xBB\xBF";
    if (text.rfind("\xFF\xFE", 0) == 0 || text.rfind("\xFE\xFF", 0) == 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    const bool marked = text.rfind(kUtf8Mark, 0) == 0;
    if (marked) text.erase(0, kUtf8Mark.size());
    std::vector<Line> lines = SplitLines(text);
    std::string eol = "\r\n";
    for (const Line& l : lines)
        if (!l.end.empty()) {
            eol = l.end;
            break;
        }
    if (!Apply(&lines, app_name, key_name, value, eol)) {
        SetLastError(ERROR_SUCCESS);
        return TRUE;  // nothing to delete
    }
    std::string out = marked ? kUtf8Mark : "";
    for (const Line& l : lines) out += l.text + l.end;
    const bool replaced = ReplaceFile(path.host, out, mode);
    // The readers' copy of the file may not see the change by its identity.
    ForgetProfileFiles();
    if (!replaced) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
