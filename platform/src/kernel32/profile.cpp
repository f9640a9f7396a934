// Initialization files: GetPrivateProfileStringA and GetPrivateProfileIntA,
// over the file as profile_file.h reads it. Section and key names match
// ASCII case-insensitively; the first section of a name, and the first key
// of a name in it, are the ones found. The last error is
// ERROR_FILE_NOT_FOUND whenever the default is returned. They never throw:
// a file that cannot be read is a missing file.
#include "kernel32/profile_file.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

using namespace autorun::platform;

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// One string: truncated to size - 1 characters, the return value then being
// size - 1.
DWORD CopyString(std::string_view s, LPSTR buffer, DWORD size) {
    if (!buffer || size == 0) return 0;
    const DWORD n = static_cast<DWORD>(std::min<size_t>(s.size(), size - 1));
    std::memcpy(buffer, s.data(), n);
    buffer[n] = '\0';
    return n;
}

// A list of names, each followed by a null and the last by a second one;
// when it does not fit, the last name that fits in part is cut and followed
// by two nulls, and the return value is size - 2.
DWORD CopyList(const std::vector<std::string_view>& names, LPSTR buffer, DWORD size) {
    if (!buffer || size == 0) return 0;
    std::string list;
    for (std::string_view n : names) {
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
    try {
        const std::shared_ptr<const ProfileFile> file = LoadProfileFile(file_name);
        SetLastError(file ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
        std::vector<std::string_view> names;
        if (!app_name) {
            if (file)
                for (const ProfileFile::Section& s : file->sections()) names.push_back(s.name);
            return CopyList(names, buffer, size);
        }
        const ProfileFile::Section* section = file ? file->FindSection(app_name) : nullptr;
        if (!key_name) {
            if (section)
                for (size_t i = 0; i < section->entry_count; ++i)
                    names.push_back(file->entry(section->first_entry + i).key);
            return CopyList(names, buffer, size);
        }
        if (const ProfileFile::Entry* entry = section ? file->FindEntry(*section, key_name) : nullptr)
            return CopyString(entry->value, buffer, size);
    } catch (const std::bad_alloc&) {
        // Only the lists of names allocate; too many to list is an empty list.
        if (!key_name || !app_name) return CopyList({}, buffer, size);
    }
    SetLastError(ERROR_FILE_NOT_FOUND);
    // The default loses its trailing blanks.
    std::string_view fallback = default_value ? default_value : "";
    while (!fallback.empty() && IsBlank(fallback.back())) fallback.remove_suffix(1);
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
