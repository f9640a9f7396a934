// libFuzzer target: the profile functions and the menu.ini loader. The input
// is written as a disc's autorun\menu.ini and read as the menu and the disc
// tools read it. Whatever is taken passes the path rules and lies on the
// window; every string comes back cut to its buffer, without a NUL inside,
// and as one whole value whatever the buffer's size.
#include "fuzz_check.h"
#include "menulayout.h"
#include "kernel32/profile_file.h"
#include "shared/win32_path.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string g_top;      // removed at exit
std::string g_disc;     // the disc's Win32 directory, with its backslash
std::string g_ini;      // the host file
std::string g_ini_w32;  // the same, as the menu names it

class CountingReport : public CMenuLayoutReport {
public:
    void Rejected(int nLine, LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszValue,
                  LPCTSTR pszReason) override {
        FUZZ_CHECK(nLine >= 0 && pszSection && pszKey && pszValue && pszReason && *pszReason);
        ++count;
    }
    int count = 0;
};

bool PathTaken(const CString& strPath) {
    const std::string path = static_cast<LPCTSTR>(strPath);
    FUZZ_CHECK(!path.empty() && path.size() < MAX_PATH);
    FUZZ_CHECK(path[0] != '\\' && path[0] != '/' && path.find(':') == std::string::npos);
    FUZZ_CHECK(path.back() != '\\' && path.back() != '/');
    size_t at = 0;
    while (at <= path.size()) {
        size_t end = path.find_first_of("\\/", at);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(at, end - at);
        // Not one of dots and blanks only with two dots or more.
        if (part.find_first_not_of(". ") == std::string::npos)
            FUZZ_CHECK(part.find("..") == std::string::npos);
        at = end + 1;
    }
    return true;
}

// One string value through buffers of several sizes: each a cut of the
// whole, of the length returned, with nothing after its NUL.
void CheckString(LPCSTR section, LPCSTR key) {
    static char whole[70000];
    const DWORD n = GetPrivateProfileStringA(section, key, "dflt  ", whole, sizeof whole, g_ini_w32.c_str());
    FUZZ_CHECK(n < sizeof whole && whole[n] == '\0');
    if (section && key) FUZZ_CHECK(std::strlen(whole) == n);
    for (DWORD size : {1u, 2u, 3u, 17u}) {
        char small[17 + 1];
        std::memset(small, 'x', sizeof small);
        const DWORD m = GetPrivateProfileStringA(section, key, "dflt  ", small, size, g_ini_w32.c_str());
        FUZZ_CHECK(small[size] == 'x');  // nothing written past the buffer
        FUZZ_CHECK(m < size);
        if (section && key) {
            FUZZ_CHECK(m == std::min<DWORD>(n, size - 1) && std::memcmp(small, whole, m) == 0 &&
                       small[m] == '\0');
        } else if (size >= 2) {
            // Names each ended by a NUL, and the list by a second one; a
            // list cut short ends in two.
            FUZZ_CHECK(small[m] == '\0' &&
                       (m == 0 || small[m - 1] == '\0' || (m + 2 == size && small[m + 1] == '\0')));
        }
    }
    GetPrivateProfileIntA(section ? section : "", key ? key : "", 7, g_ini_w32.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char top[] = "/tmp/autorun-fuzz-menuini-XXXXXX";
    if (!mkdtemp(top)) std::abort();
    g_top = top;
    std::filesystem::create_directories(std::filesystem::path(top) / "autorun");
    g_ini = g_top + "/autorun/menu.ini";
    g_disc = autorun::platform::HostToWin32Path(g_top) + "\\";
    g_ini_w32 = g_disc + MENU_INI_PATH;
    std::atexit([] { std::filesystem::remove_all(g_top); });
    return 0;
}

bool FuzzOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(g_ini, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        FUZZ_CHECK(out.good());
    }
    // Written again within a tick of the last time, the file may keep its
    // identity; a writer says so.
    autorun::platform::ForgetProfileFiles();

    CMenuLayout layout;
    CountingReport report;
    FUZZ_CHECK(LoadMenuLayout(g_disc.c_str(), &layout, &report));
    FUZZ_CHECK(layout.m_strTitle.GetLength() > 0 && layout.m_strTitle.GetLength() < 255);
    FUZZ_CHECK(static_cast<int>(std::strlen(layout.m_strTitle)) == layout.m_strTitle.GetLength());
    PathTaken(layout.m_strMain);
    PathTaken(layout.m_strFarewell);
    PathTaken(layout.m_strSound);
    for (const CMenuSlot& slot : layout.m_aSlots) {
        PathTaken(slot.m_strStrip);
        FUZZ_CHECK(slot.m_nCellWidth >= 1 && slot.m_nCellWidth <= MENU_WIDTH);
        FUZZ_CHECK(slot.m_nCellHeight >= 1 && slot.m_nCellHeight <= MENU_HEIGHT);
        FUZZ_CHECK(slot.m_nX < MENU_WIDTH && slot.m_nY < MENU_HEIGHT);
        FUZZ_CHECK(slot.m_nX + slot.m_nCellWidth > 0 && slot.m_nY + slot.m_nCellHeight > 0);
        if (!slot.m_bProduct) continue;
        PathTaken(slot.m_strScreen);
        PathTaken(slot.m_strInstallDir + slot.m_strInstallFile);
        FUZZ_CHECK(slot.m_strInstallDir.IsEmpty() || slot.m_strInstallDir.Right(1) == "\\" ||
                   slot.m_strInstallDir.Right(1) == "/");
    }

    // The profile functions on their own, on names the file itself holds.
    CheckString(nullptr, nullptr);
    static char sections[70000];
    GetPrivateProfileStringA(nullptr, nullptr, "", sections, sizeof sections, g_ini_w32.c_str());
    int asked = 0;
    for (const char* s = sections; *s && asked < 4; s += std::strlen(s) + 1, ++asked) {
        CheckString(s, nullptr);
        static char keys[70000];
        GetPrivateProfileStringA(s, nullptr, "", keys, sizeof keys, g_ini_w32.c_str());
        int k = 0;
        for (const char* key = keys; *key && k < 8; key += std::strlen(key) + 1, ++k) CheckString(s, key);
    }
    return report.count == 0;
}
