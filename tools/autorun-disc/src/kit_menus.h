// The menu programs the kit carries, beside autorun-disc: bin/autorun-disc
// finds them in ../share/autorun/, one folder a system, each holding what
// goes at the top of a disc (the program and anything it carries).
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_KIT_MENUS_H
#define AUTORUN_TOOLS_AUTORUN_DISC_KIT_MENUS_H

#include <string>
#include <vector>

namespace autorun::disc {

enum class MenuSystem { Linux, Windows };

struct KitMenu {
    MenuSystem system;
    std::string folder;    // share/autorun/linux or share/autorun/windows
    std::string program;   // its menu program's name on the disc
    const char* describe;  // "Linux menu"
};

// How this program was started (argv[0]): where to look for it when the
// system does not say (no /proc, as in a bare chroot).
void SetProgramName(const std::string& argv0);

// The kit's share/autorun folder: ../share/autorun from this program's own
// path (symbolic links followed); empty with *error when there is none.
std::string KitShareDir(std::string* error);
KitMenu KitMenuFor(const std::string& share_dir, MenuSystem system);

// "windows", "linux", "both" -> the systems; false for anything else.
bool ParseSystems(const std::string& text, std::vector<MenuSystem>* systems);

}  // namespace autorun::disc

#endif
