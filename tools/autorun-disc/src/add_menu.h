// add-menu: the kit's menu programs, with what they carry, and the files
// that start them (AUTORUN.INF, autorun.sh) put at the top of a disc folder.
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_ADD_MENU_H
#define AUTORUN_TOOLS_AUTORUN_DISC_ADD_MENU_H

#include <string>
#include <vector>

#include "kit_menus.h"

namespace autorun::disc {

// Replaces the kit's own files on the disc (older menus, in any case) and
// touches nothing else; a start file the publisher wrote is kept. Progress
// on stderr; false with *error when a file could not be put there.
bool AddMenus(const std::string& disc, const std::string& share_dir, const std::vector<MenuSystem>& systems,
              std::string* error);

}  // namespace autorun::disc

#endif
