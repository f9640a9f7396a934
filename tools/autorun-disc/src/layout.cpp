#include "layout.h"

#include <menulayout.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <utility>

#include "disc_files.h"
#include "menu_code.h"

namespace autorun::disc {

namespace {

std::string Str(const CString& s) {
    return static_cast<LPCTSTR>(s);
}

std::string SlashStr(const CString& s) {
    return SlashPath(Str(s));
}

class Recorder : public CMenuLayoutReport {
public:
    Recorder(std::vector<IgnoredSetting>* ignored, std::string dir)
        : ignored_(ignored), dir_(std::move(dir)) {}
    void Reading(LPCTSTR pszFile) override {
        std::string file = pszFile;
        file_ = SlashPath(file.rfind(dir_, 0) == 0 ? file.substr(dir_.size()) : file);
    }
    void Rejected(int nLine, LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszValue,
                  LPCTSTR pszReason) override {
        ignored_->push_back({file_, nLine, pszSection, pszKey, pszValue, pszReason});
    }

private:
    std::vector<IgnoredSetting>* ignored_;
    std::string dir_;  // the disc's Win32 directory, with its backslash
    std::string file_;
};

// A slot section's Label=, which only the tools read: from the most
// specific of the files (a language's before the disc's own) that has one.
std::string ReadLabel(const std::vector<std::string>& ini_files, const std::string& section) {
    for (const std::string& file : ini_files) {
        char value[256] = "";
        GetPrivateProfileString(section.c_str(), "Label", "", value, sizeof value, file.c_str());
        if (value[0] != '\0') return value;
    }
    return "";
}

// The menu.ini files that may label the slots, most specific first, as the
// menu names them.
std::vector<std::string> LabelFiles(const std::string& dir, const std::string& language) {
    std::vector<std::string> files;
    CString folders[2];
    const int n = language.empty() ? 0 : GetMenuLanguageFolders(language.c_str(), folders);
    for (int i = 0; i < n; ++i) files.push_back(dir + static_cast<LPCTSTR>(folders[i]) + "menu.ini");
    files.push_back(dir + MENU_INI_PATH);
    return files;
}

// ini_files: where the slots' labels are read, or none.
DiscLayout FromMenu(const CMenuLayout& menu, const std::vector<std::string>& ini_files) {
    DiscLayout layout;
    layout.width = MENU_WIDTH;
    layout.height = MENU_HEIGHT;
    layout.cells_across = MENU_CELLS_ACROSS;
    layout.key_red = GetRValue(MENU_KEY_COLOR);
    layout.key_green = GetGValue(MENU_KEY_COLOR);
    layout.key_blue = GetBValue(MENU_KEY_COLOR);
    layout.title = Str(menu.m_strTitle);
    layout.backgrounds.push_back({Background::Kind::MainMenu, "", SlashStr(menu.m_strMain), ""});
    for (const CMenuSlot& s : menu.m_aSlots) {
        // A slot the disc does not show has no button, and so no way to its
        // screen or its installer.
        if (!s.m_bShown) continue;
        const std::string name = Str(s.m_strName);
        // The main menu's buttons are the products and "Exit"; the rest
        // belong to the product screens.
        ButtonSlot slot{name,
                        SlashStr(s.m_strStrip),
                        s.m_nCellWidth,
                        s.m_nCellHeight,
                        s.m_nX,
                        s.m_nY,
                        s.m_bProduct == TRUE,
                        s.m_bProduct == TRUE || name == "Exit",
                        ReadLabel(ini_files, name)};
        layout.buttons.push_back(slot);
        if (!slot.product) continue;
        layout.backgrounds.push_back({Background::Kind::Product, name, SlashStr(s.m_strScreen), slot.label});
    }
    layout.backgrounds.push_back({Background::Kind::Farewell, "byebye", SlashStr(menu.m_strFarewell), ""});
    layout.sound = SlashStr(menu.m_strSound);
    layout.linux_program = "autorun-menu";
    layout.windows_program = "AUTORUN.EXE";
    layout.menu_ini = SlashPath(MENU_INI_PATH);
    return layout;
}

// The installers that the menu on `system` starts, as `menu` (loaded for
// that system) names them.
void AddInstallers(const CMenuLayout& menu, const std::string& system, DiscLayout* layout) {
    const std::string own_key = "Installer." + system;
    for (const CMenuSlot& s : menu.m_aSlots) {
        if (!s.m_bShown || !s.m_bProduct) continue;
        const std::string path = SlashStr(s.m_strInstallDir + s.m_strInstallFile);
        // Named as the publisher calls the product.
        std::string name = Str(s.m_strName);
        for (const ButtonSlot& b : layout->buttons)
            if (b.name == name) name = b.Title();
        const bool own = s.m_strInstallKey.CompareNoCase(own_key.c_str()) == 0;
        auto same = std::find_if(layout->installers.begin(), layout->installers.end(),
                                 [&](const Installer& i) { return i.system == system && i.path == path; });
        if (same == layout->installers.end()) {
            layout->installers.push_back({path, name, system, own});
        } else {
            same->started_by += ", " + name;
            same->own_key = same->own_key || own;
        }
    }
}

}  // namespace

std::string SlashPath(const std::string& win32_path) {
    std::string path = win32_path;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string Background::Title() const {
    if (kind == Kind::MainMenu) return "main menu";
    return label.empty() ? screen : label;
}

std::string ButtonSlot::Described() const {
    return label.empty() ? "\"" + name + "\"" : "\"" + label + "\" (" + name + ")";
}

std::vector<const ButtonSlot*> DiscLayout::ButtonsOn(const Background& background) const {
    std::vector<const ButtonSlot*> shown;
    if (background.kind == Background::Kind::Farewell) return shown;
    const bool main = background.kind == Background::Kind::MainMenu;
    for (const ButtonSlot& b : buttons)
        if (b.main_menu == main) shown.push_back(&b);
    return shown;
}

DiscLayout MenuLayout() {
    const CMenuLayout menu;
    DiscLayout layout = FromMenu(menu, {});
    for (const char* system : MENU_SYSTEM_NAMES) AddInstallers(menu, system, &layout);
    return layout;
}

DiscLayout LayoutOfDisc(const std::string& disc, std::vector<IgnoredSetting>* ignored,
                        const std::string& language) {
    StartMenuCode();
    // The menu names its directory the Win32 way, with a backslash at the end.
    std::error_code ec;
    std::string dir = std::filesystem::absolute(disc, ec).string();
    std::replace(dir.begin(), dir.end(), '/', '\\');
    if (dir.empty() || dir.back() != '\\') dir += '\\';
    std::vector<IgnoredSetting> dropped;
    Recorder recorder(ignored != nullptr ? ignored : &dropped, dir);
    DiscLayout layout;
    // The files once for each system, as each system's menu reads them;
    // what they say that the menu ignores is the same on both, so told once.
    for (const char* system : MENU_SYSTEM_NAMES) {
        CMenuLayout menu;
        const bool first = system == MENU_SYSTEM_NAMES[0];
        LoadMenuLayoutForLanguage(dir.c_str(), language.c_str(), &menu, first ? &recorder : nullptr, system);
        if (first) layout = FromMenu(menu, LabelFiles(dir, language));
        AddInstallers(menu, system, &layout);
    }
    layout.language = language;
    return layout;
}

bool IsLanguageName(const std::string& name) {
    auto letters = [&name](size_t from) {
        return std::islower(static_cast<unsigned char>(name[from])) &&
               std::islower(static_cast<unsigned char>(name[from + 1]));
    };
    if (name.size() == 2) return letters(0);
    return name.size() == 5 && letters(0) && name[2] == '-' && letters(3);
}

std::vector<std::string> LanguagesOfDisc(const std::string& disc) {
    std::vector<std::string> languages;
    std::error_code ec;
    const DiscFile autorun = FindOnDisc(disc, "autorun");
    if (!autorun.found) return languages;
    for (const auto& entry : std::filesystem::directory_iterator(autorun.host_path, ec)) {
        std::string name = entry.path().filename().string();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (entry.is_directory(ec) && IsLanguageName(name)) languages.push_back(name);
    }
    std::sort(languages.begin(), languages.end());
    return languages;
}

std::vector<std::string> LanguageFolders(const std::string& language) {
    CString astrFolders[2];
    const int count = GetMenuLanguageFolders(language.c_str(), astrFolders);
    std::vector<std::string> folders;
    for (int i = 0; i < count; ++i) folders.push_back(SlashStr(astrFolders[i]));
    return folders;
}

}  // namespace autorun::disc
