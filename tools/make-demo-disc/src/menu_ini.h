// The demo disc's autorun\menu.ini: the menu's own layout restated, with
// comments, as an example for disc makers.
#ifndef AUTORUN_TOOLS_MAKE_DEMO_DISC_MENU_INI_H
#define AUTORUN_TOOLS_MAKE_DEMO_DISC_MENU_INI_H

#include <string>

namespace autorun::demodisc {

// The file's text, with CR LF line ends as on a Windows disc.
std::string MenuIniText();

}  // namespace autorun::demodisc

#endif
