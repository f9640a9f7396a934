/*
 * Shows, tries out and changes the values in a disc's menu.ini, using the profile calls and
 * LoadMenuLayout. FieldProblem makes the change in a temporary copy and reports what the loader
 * says; WriteField changes the disc without such a trial, so a caller who wants the check has to
 * make it first. LayoutJson sets the raw text, the value in effect and the reason for a refusal
 * side by side for each key. These three call StartMenuCode before their first profile or layout
 * call. DiscVersion looks at file metadata only, to show whether the disc has changed.
 */
#include "menu_edit.h"

#include <menulayout.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "disc_files.h"
#include "file_history.h"
#include "menu_code.h"

namespace autorun::studio {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// LayoutJson pairs these with the values in effect by position, so the order here and in
// menu_effective must stay the same.
const char* const kMenuKeys[] = {"Title", "Main", "Farewell", "Sound"};
const char* const kSlotKeys[] = {"Strip", "Cell", "At", "Show"};
const char* const kProductKeys[] = {"Screen", "Installer", "Installer.Windows", "Installer.Linux"};
constexpr DWORD kValueSize = 1024;
constexpr DWORD kListSize = 8192;

std::string Str(const CString& s) {
    return static_cast<LPCTSTR>(s);
}

// The directory as the menu names it: absolute, backslashes, one at the end.
std::string Win32Dir(const std::string& dir) {
    std::error_code ec;
    std::string d = fs::absolute(dir, ec).string();
    std::replace(d.begin(), d.end(), '/', '\\');
    if (d.empty() || d.back() != '\\') d += '\\';
    return d;
}

// Needs the backslash that Win32Dir leaves at the end, as the two are simply joined.
std::string Win32File(const std::string& disc) {
    return Win32Dir(disc) + MENU_INI_PATH;
}

struct Rejection {
    int line;
    std::string section, key, value, reason;
};

// Copies each refusal into strings of its own while the layout loads, so they can be searched once
// LoadMenuLayout has returned.
class Collect : public CMenuLayoutReport {
public:
    void Rejected(int nLine, LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszValue,
                  LPCTSTR pszReason) override {
        all.push_back({nLine, pszSection, pszKey, pszValue, pszReason});
    }
    std::vector<Rejection> all;
};

// Section and key names in profile files ignore case, so comparisons with them do too.
bool SameName(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// A missing key and an empty value both come back as "". At most 1023 characters are returned, as
// the buffer holds the closing zero too.
std::string RawValue(const std::string& file, const std::string& section, const std::string& key) {
    char buffer[kValueSize];
    GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buffer, kValueSize, file.c_str());
    return buffer;
}

std::vector<std::string> KeysOf(const std::string& file, const std::string& section) {
    std::vector<char> buffer(kListSize);
    // A null key asks for the names of all keys in the section, each ended by a zero and the list
    // by one more. "At\0Show\0\0" gives At and Show; an empty section leaves a zero in front and
    // the loop does not start.
    GetPrivateProfileStringA(section.c_str(), NULL, "", buffer.data(), kListSize, file.c_str());
    std::vector<std::string> keys;
    for (const char* k = buffer.data(); *k != '\0'; k += std::strlen(k) + 1) keys.push_back(k);
    return keys;
}

std::string Pair(int a, int b) {
    return std::to_string(a) + "," + std::to_string(b);
}

json Field(const std::string& file, const std::string& section, const std::string& key,
           const std::string& effective, const std::vector<Rejection>& rejected) {
    json f = {{"key", key}, {"value", RawValue(file, section, key)}, {"effective", effective}};
    // "error" is present only when the loader refused this key; of several refusals the last one
    // stays.
    for (const Rejection& r : rejected)
        if (SameName(r.section, section) && SameName(r.key, key)) f["error"] = r.reason;
    return f;
}

// The value the menu really uses, which differs from the raw text when that was refused or is
// missing. A key not known here gives "".
std::string Effective(const CMenuSlot& slot, const std::string& key) {
    if (key == "Strip") return Str(slot.m_strStrip);
    if (key == "Cell") return Pair(slot.m_nCellWidth, slot.m_nCellHeight);
    if (key == "At") return Pair(slot.m_nX, slot.m_nY);
    if (key == "Show") return slot.m_bShown ? "1" : "0";
    if (key == "Screen") return Str(slot.m_strScreen);
    // The installer this build's menu starts, under the key that named it
    // ("Installer" also for the built-in one).
    if (key.rfind("Installer", 0) == 0) {
        // With m_strInstallKey at "Installer.Linux", the path shows under that key, while
        // "Installer" and "Installer.Windows" come out empty.
        const std::string named = slot.m_strInstallKey.IsEmpty() ? "Installer" : Str(slot.m_strInstallKey);
        return SameName(named, key) ? Str(slot.m_strInstallDir + slot.m_strInstallFile) : "";
    }
    return "";
}

// The standard keys, then whatever else the file's section holds (keys of
// newer menus show as they are).
std::vector<std::string> FieldKeys(const std::string& file, const std::string& section,
                                   std::vector<std::string> keys) {
    for (const std::string& k : KeysOf(file, section)) {
        const bool known =
            std::any_of(keys.begin(), keys.end(), [&](const std::string& s) { return SameName(s, k); });
        if (!known) keys.push_back(k);
    }
    return keys;
}

// The inode is part of it because a file replaced by rename gets a new one, even where size and
// time stay the same. A file that cannot be found gives "-", so its coming or going shows too.
std::string StatLine(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return path + ":-;";
    return path + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
           std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + ";";
}

}  // namespace

std::string MenuIniFile(const std::string& disc) {
    return disc::JoinPath(disc, disc::SlashPath(MENU_INI_PATH));
}

// Returns the reason as text, or "" when the value would be accepted; the disc itself is only
// read.
std::string FieldProblem(const std::string& disc, const FieldChange& change) {
    if (change.section.empty() || change.key.empty()) return "names no section and key";
    disc::StartMenuCode();
    std::string pattern = (fs::temp_directory_path() / "autorun-studio-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return "cannot make a temporary directory to try it in";
    // Removes the trial directory on each of the returns below, early ones included.
    struct Cleanup {
        std::string dir;
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } cleanup{pattern};
    std::error_code ec;
    fs::create_directories(fs::path(pattern) / "autorun", ec);
    std::string bytes, error;
    // A disc without a menu.ini is no error: the trial then starts with no file, and the profile
    // call below adds the first value.
    if (ReadWhole(MenuIniFile(disc), &bytes) && !WriteAtomically(MenuIniFile(pattern), bytes, &error))
        return error;
    const std::string file = Win32File(pattern);
    // A null value makes the call delete the key, so an empty field means going back to what the
    // menu does without it.
    if (!WritePrivateProfileStringA(change.section.c_str(), change.key.c_str(),
                                    change.value.empty() ? NULL : change.value.c_str(), file.c_str()))
        return "not a value menu.ini can hold (no line breaks; a key has no '=')";
    CMenuLayout layout;
    Collect collect;
    LoadMenuLayout(Win32Dir(pattern).c_str(), &layout, &collect);
    for (const Rejection& r : collect.all) {
        // The disc may hold other refused values already; those in other sections or under other
        // keys do not speak against this change. A refusal with no key concerns the section as a
        // whole and does count.
        if (!SameName(r.section, change.section)) continue;
        if (r.key.empty() || SameName(r.key, change.key)) return r.reason;
    }
    return "";
}

bool WriteField(const std::string& disc, const FieldChange& change, std::string* error) {
    disc::StartMenuCode();
    std::error_code ec;
    // The folder may be missing on a disc that has had no menu.ini so far. A failure here shows in
    // the write that follows.
    fs::create_directories(fs::path(MenuIniFile(disc)).parent_path(), ec);
    if (!WritePrivateProfileStringA(change.section.c_str(), change.key.c_str(),
                                    change.value.empty() ? NULL : change.value.c_str(),
                                    Win32File(disc).c_str())) {
        *error = "cannot write " + MenuIniFile(disc);
        return false;
    }
    return true;
}

json LayoutJson(const std::string& disc) {
    disc::StartMenuCode();
    CMenuLayout menu;
    Collect collect;
    // BOOL is an integer type; comparing with TRUE, here and below, makes the JSON hold true or
    // false and not a number.
    const bool has_file = LoadMenuLayout(Win32Dir(disc).c_str(), &menu, &collect) == TRUE;
    const std::string file = Win32File(disc);
    json out;
    out["menu_ini"] = has_file;
    json menu_fields = json::array();
    const std::string menu_effective[] = {Str(menu.m_strTitle), Str(menu.m_strMain), Str(menu.m_strFarewell),
                                          Str(menu.m_strSound)};
    const std::vector<std::string> menu_keys =
        FieldKeys(file, "Menu", std::vector<std::string>(std::begin(kMenuKeys), std::end(kMenuKeys)));
    // The first four keys are the standard ones. Keys after them come from the file alone and have
    // no value in effect to show.
    for (size_t i = 0; i < menu_keys.size(); ++i)
        menu_fields.push_back(Field(file, "Menu", menu_keys[i], i < 4 ? menu_effective[i] : "", collect.all));
    out["menu"] = menu_fields;
    json slots = json::array();
    for (const CMenuSlot& s : menu.m_aSlots) {
        const std::string name = Str(s.m_strName);
        std::vector<std::string> keys(std::begin(kSlotKeys), std::end(kSlotKeys));
        // Installer and screen keys are offered for products only. Another slot shows them just
        // when its section holds them, through FieldKeys.
        if (s.m_bProduct) keys.insert(keys.end(), std::begin(kProductKeys), std::end(kProductKeys));
        json fields = json::array();
        for (const std::string& k : FieldKeys(file, name, keys))
            fields.push_back(Field(file, name, k, Effective(s, k), collect.all));
        // x, y, width and height are the loaded values and not the raw text, so a refused "At"
        // still leaves a position to draw at. Paths are turned to slashes for use outside the menu
        // code.
        slots.push_back({{"name", name},
                         {"product", s.m_bProduct == TRUE},
                         {"main_menu", s.m_bProduct == TRUE || name == "Exit"},
                         {"shown", s.m_bShown == TRUE},
                         {"x", s.m_nX},
                         {"y", s.m_nY},
                         {"width", s.m_nCellWidth},
                         {"height", s.m_nCellHeight},
                         {"strip", disc::SlashPath(Str(s.m_strStrip))},
                         {"screen", disc::SlashPath(Str(s.m_strScreen))},
                         {"fields", fields}});
    }
    out["slots"] = slots;
    // Lists all refusals, including those that match no field above, such as ones for a section
    // that belongs to no slot.
    json ignored = json::array();
    for (const Rejection& r : collect.all)
        ignored.push_back({{"line", r.line},
                           {"section", r.section},
                           {"key", r.key},
                           {"value", r.value},
                           {"reason", r.reason}});
    out["ignored"] = ignored;
    out["width"] = MENU_WIDTH;
    out["height"] = MENU_HEIGHT;
    return out;
}

// Two equal results mean that the same files had the same inode, size and time; contents are not
// read, which keeps frequent calls cheap.
std::string DiscVersion(const std::string& disc, const disc::DiscLayout& layout) {
    std::string text = StatLine(MenuIniFile(disc));
    auto add = [&](const std::string& relative) {
        const disc::DiscFile f = disc::FindOnDisc(disc, relative);
        // A missing picture is entered under its relative name, so the text changes once it
        // appears.
        text += f.found ? StatLine(f.host_path) : relative + ":-;";
    };
    for (const disc::Background& b : layout.backgrounds) add(b.path);
    for (const disc::ButtonSlot& b : layout.buttons) add(b.strip);
    add(layout.sound);
    char hex[20];
    // Sixteen digits and the closing zero fit into the 20 bytes. std::hash promises equal results
    // only within one run of the program, so the value is not one to store.
    std::snprintf(hex, sizeof hex, "%016zx", std::hash<std::string>()(text));
    return hex;
}

}  // namespace autorun::studio
