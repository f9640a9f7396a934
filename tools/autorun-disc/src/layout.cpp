#include "layout.h"

#include <menulayout.h>

#include <algorithm>

namespace autorun::disc {

std::string SlashPath(const std::string& win32_path) {
    std::string path = win32_path;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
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
    DiscLayout layout;
    layout.width = MENU_WIDTH;
    layout.height = MENU_HEIGHT;
    layout.cells_across = MENU_CELLS_ACROSS;
    layout.key_red = GetRValue(MENU_KEY_COLOR);
    layout.key_green = GetGValue(MENU_KEY_COLOR);
    layout.key_blue = GetBValue(MENU_KEY_COLOR);
    layout.backgrounds.push_back({Background::Kind::MainMenu, "", SlashPath(MENU_MAIN_BACKGROUND)});
    for (const MENUBUTTON& b : g_aMenuButtons) {
        ButtonSlot slot{b.pszName, SlashPath(b.pszStrip), b.nCellWidth,       b.nCellHeight, b.x,
                        b.y,       b.bProduct == TRUE,    b.bMainMenu == TRUE};
        layout.buttons.push_back(slot);
        if (slot.product)
            layout.backgrounds.push_back({Background::Kind::Product, slot.name,
                                          SlashPath(std::string(MENU_BITMAP_DIR) + slot.name + ".bmp")});
    }
    layout.backgrounds.push_back({Background::Kind::Farewell, "byebye", SlashPath(MENU_FAREWELL_BACKGROUND)});
    layout.sound = SlashPath(MENU_HOVER_SOUND);
    layout.installers.push_back({SlashPath(std::string(MENU_SUITE_INSTALLER_DIR) + MENU_SUITE_INSTALLER),
                                 "every product but " MENU_PARTNER_PRODUCT});
    layout.installers.push_back(
        {SlashPath(std::string(MENU_PARTNER_INSTALLER_DIR) + MENU_PARTNER_INSTALLER), MENU_PARTNER_PRODUCT});
    layout.linux_program = "autorun-menu";
    layout.windows_program = "AUTORUN.EXE";
    return layout;
}

}  // namespace autorun::disc
