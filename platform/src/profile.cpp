// Initialization files: GetPrivateProfileStringA and GetPrivateProfileIntA.
//
// The file is read afresh on every call (menus read a few dozen small
// values once). Its format, as the profile functions document it:
//   [section]       a header; the name runs to the first ']' and is
//                   trimmed (a line with no ']' is no header, and is ignored)
//   key=value       key and value trimmed of blanks; a value enclosed in
//                   matching single or double quotes loses them
//   ; comment       a line whose first non-blank character is ';'
// Section and key names match ASCII case-insensitively; the first section
// of a name, and the first key of a name in it, are the ones found. Lines
// without '=' and lines before the first section are ignored. The last
// error is ERROR_FILE_NOT_FOUND whenever the default is returned.
#include "win32_path.h"

#include <windows.h>

#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace autorun::platform;

namespace {

struct Entry {
    std::string key;
    std::string value;
};

struct Section {
    std::string name;
    std::vector<Entry> entries;
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::string Unquote(const std::string& v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// The file's sections, or false when there is no regular file to read.
bool ReadProfile(LPCSTR file_name, std::vector<Section>* sections) {
    if (!file_name || !*file_name) return false;
    const ResolvedPath path = ResolveWin32Path(file_name);
    struct stat st;
    if (!path.exists || stat(path.host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    std::ifstream in(path.host, std::ios::binary);
    if (!in) return false;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find_first_of("\r\n", at);  // LF, CR LF or a lone CR
        if (end == std::string::npos) end = text.size();
        const std::string line = Trim(text.substr(at, end - at));
        at = end + 1;
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            const size_t close = line.find(']');
            if (close != std::string::npos) sections->push_back({Trim(line.substr(1, close - 1)), {}});
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos || sections->empty()) continue;
        std::string key = Trim(line.substr(0, eq));
        if (key.empty()) continue;
        sections->back().entries.push_back({key, Unquote(Trim(line.substr(eq + 1)))});
    }
    return true;
}

const Section* FindSection(const std::vector<Section>& sections, LPCSTR name) {
    for (const Section& s : sections)
        if (strcasecmp(s.name.c_str(), name) == 0) return &s;
    return nullptr;
}

const Entry* FindEntry(const Section& section, LPCSTR key) {
    for (const Entry& e : section.entries)
        if (strcasecmp(e.key.c_str(), key) == 0) return &e;
    return nullptr;
}

// One string: truncated to size - 1 characters, the return value then being
// size - 1.
DWORD CopyString(const std::string& s, LPSTR buffer, DWORD size) {
    if (!buffer || size == 0) return 0;
    const DWORD n = static_cast<DWORD>(std::min<size_t>(s.size(), size - 1));
    std::memcpy(buffer, s.data(), n);
    buffer[n] = '\0';
    return n;
}

// A list of names, each followed by a null and the last by a second one;
// when it does not fit, the last name that fits in part is cut and followed
// by two nulls, and the return value is size - 2.
DWORD CopyList(const std::vector<std::string>& names, LPSTR buffer, DWORD size) {
    if (!buffer || size == 0) return 0;
    std::string list;
    for (const std::string& n : names) {
        list += n;
        list += '\0';
    }
    if (list.size() + 1 <= size) {
        std::memcpy(buffer, list.data(), list.size());
        buffer[list.size()] = '\0';
        if (list.empty() && size > 1) buffer[1] = '\0';
        return static_cast<DWORD>(list.size());
    }
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, list.data(), size - 2);
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}

}  // namespace

DWORD WINAPI GetPrivateProfileStringA(LPCSTR app_name, LPCSTR key_name, LPCSTR default_value, LPSTR buffer,
                                      DWORD size, LPCSTR file_name) {
    std::vector<Section> sections;
    const bool found_file = ReadProfile(file_name, &sections);
    SetLastError(found_file ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
    if (!app_name) {
        std::vector<std::string> names;
        for (const Section& s : sections) names.push_back(s.name);
        return CopyList(names, buffer, size);
    }
    const Section* section = FindSection(sections, app_name);
    if (!key_name) {
        std::vector<std::string> names;
        if (section)
            for (const Entry& e : section->entries) names.push_back(e.key);
        return CopyList(names, buffer, size);
    }
    if (const Entry* entry = section ? FindEntry(*section, key_name) : nullptr)
        return CopyString(entry->value, buffer, size);
    if (found_file) SetLastError(ERROR_FILE_NOT_FOUND);
    // The default loses its trailing blanks.
    std::string fallback = default_value ? default_value : "";
    while (!fallback.empty() && IsBlank(fallback.back())) fallback.pop_back();
    return CopyString(fallback, buffer, size);
}

UINT WINAPI GetPrivateProfileIntA(LPCSTR app_name, LPCSTR key_name, INT default_value, LPCSTR file_name) {
    char text[64];
    if (!app_name || !key_name ||
        GetPrivateProfileStringA(app_name, key_name, "", text, sizeof text, file_name) == 0)
        return static_cast<UINT>(default_value);
    // Digits followed by anything else count for their digits: "102abc" is
    // 102; a value that starts with no digit is 0.
    const char* p = text;
    bool negative = false;
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    int base = 10;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        base = 16;
        p += 2;
    }
    unsigned long value = 0;
    for (;; ++p) {
        int digit;
        if (*p >= '0' && *p <= '9')
            digit = *p - '0';
        else if (base == 16 && *p >= 'a' && *p <= 'f')
            digit = *p - 'a' + 10;
        else if (base == 16 && *p >= 'A' && *p <= 'F')
            digit = *p - 'A' + 10;
        else
            break;
        value = (value * base + digit) & 0xFFFFFFFFul;
    }
    return static_cast<UINT>(negative ? 0u - value : value);
}
