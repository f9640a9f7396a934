// new: a disc folder to start from: the menus, the pictures' folder and a
// menu.ini with the publisher's title and every other setting as a comment.
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_NEW_DISC_H
#define AUTORUN_TOOLS_AUTORUN_DISC_NEW_DISC_H

#include <string>

namespace autorun::disc {

// Why the menu could not show this title as given, or "" when it can.
std::string TitleProblem(const std::string& title);
// The commented menu.ini of a new disc (CR LF line ends).
std::string NewMenuIni(const std::string& title);

}  // namespace autorun::disc

#endif
