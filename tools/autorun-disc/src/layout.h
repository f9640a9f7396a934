// The disc's layout as the tools see it: which pictures, which button slots
// with which cell sizes and places, which sound, installers and programs.
// It comes from the menu's own layout (with the disc's autorun\menu.ini
// applied, as the menu applies it); every subcommand reads it from here.
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_LAYOUT_H
#define AUTORUN_TOOLS_AUTORUN_DISC_LAYOUT_H

#include <string>
#include <vector>

namespace autorun::disc {

// Paths are relative to the disc's root, with forward slashes.
struct Background {
    enum class Kind { MainMenu, Product, Farewell };
    Kind kind = Kind::MainMenu;
    std::string screen;  // "" for the main menu, a product's name, "byebye"
    std::string path;
    std::string label;  // the product's Label=, or ""
    // What the publisher calls it: "main menu", the label, else the name.
    std::string Title() const;
};

struct ButtonSlot {
    std::string name;
    std::string strip;
    int cell_width = 0;
    int cell_height = 0;
    int x = 0;  // top-left corner on the canvas
    int y = 0;
    bool product = false;    // opens the product screen of its name
    bool main_menu = false;  // shown on the main menu, else on product screens
    std::string label;       // the section's Label= (the menu ignores it), or ""
    int StripWidth(int cells) const { return cell_width * cells; }
    // The label when there is one, else the name: for sheets and templates.
    std::string Title() const { return label.empty() ? name : label; }
    // For messages: "Puzzle Pond" (KAVRO_AL), or "KAVRO_AL".
    std::string Described() const;
};

// One system's installer; a file both systems start is listed for each.
struct Installer {
    std::string path;
    std::string started_by;  // the products whose "Install" starts it (their titles)
    std::string system;      // whose menu starts it: "Windows" or "Linux"
    // Named by the system's own key (Installer.Linux=): the disc means it
    // for that system even where it carries no menu for it.
    bool own_key = false;
};

struct DiscLayout {
    std::string language;  // the language folder's name ("pt-br"), "" for the disc's own files
    int width = 0;         // every background's size
    int height = 0;
    int cells_across = 0;  // cells of a strip: normal, hover, pressed
    unsigned char key_red = 0, key_green = 0, key_blue = 0;
    std::string title;
    std::vector<Background> backgrounds;  // the main menu's first
    std::vector<ButtonSlot> buttons;      // the shown ones, in creation order
    std::string sound;
    std::vector<Installer> installers;  // the Windows menu's, then the Linux menu's
    std::string linux_program;          // at the root; its presence makes a disc for Linux
    std::string windows_program;        // likewise for Windows (any case)
    std::string menu_ini;               // the optional file that changes the layout

    const Background& MainBackground() const { return backgrounds.front(); }
    // The buttons shown on a background (none on the farewell).
    std::vector<const ButtonSlot*> ButtonsOn(const Background& background) const;
};

// A value of the disc's menu.ini that the menu ignores, and why.
struct IgnoredSetting {
    std::string file;  // the menu.ini, below the disc's root ("autorun/de/menu.ini")
    int line = 0;      // 0 when it cannot be told
    std::string section, key, value, reason;
};

// The menu's built-in layout.
DiscLayout MenuLayout();
// The layout the menu has on this disc: the built-in one with the disc's
// menu.ini applied. What the file says that the menu ignores goes to
// *ignored when given.
// With a language ("de", "pt-br"), the layout the menu has for a user of
// that language: its folders' menu.ini files applied after the disc's, and
// the pictures and sound taken from its folders where they have them.
DiscLayout LayoutOfDisc(const std::string& disc, std::vector<IgnoredSetting>* ignored = nullptr,
                        const std::string& language = "");

// The disc's language folders below autorun/ ("de", "pt", "pt-br"), by
// their names in lower case, sorted.
std::vector<std::string> LanguagesOfDisc(const std::string& disc);
// Whether the name is one a language folder may have: a lower-case ISO
// 639-1 code with an optional region ("de", "pt-br").
bool IsLanguageName(const std::string& name);
// The folders the menu looks in for the language, most specific first:
// "autorun/pt-br/", "autorun/pt/".
std::vector<std::string> LanguageFolders(const std::string& language);

// "autorun\\bmps\\X.bmp" -> "autorun/bmps/X.bmp".
std::string SlashPath(const std::string& win32_path);

}  // namespace autorun::disc

#endif
