// check: every file the menu opens on a disc, read with the menu's own code
// and held to the menu's rules, each problem with the way to mend it.
#ifndef AUTORUN_TOOLS_CHECK_H
#define AUTORUN_TOOLS_CHECK_H

#include <string>
#include <vector>

#include "findings.h"
#include "layout.h"

namespace autorun::disc {

// `ignored`: what the disc's menu.ini says that the menu ignores.
Findings CheckDisc(const std::string& disc, const DiscLayout& layout,
                   const std::vector<IgnoredSetting>& ignored = {});

// Hints that name the cure, shared with the guide's wording.
extern const char kImportHint[];

}  // namespace autorun::disc

#endif
