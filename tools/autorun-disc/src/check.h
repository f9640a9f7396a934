// check: every file the menu opens on a disc, read with the menu's own code
// and held to the menu's rules, each problem with the way to mend it.
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_CHECK_H
#define AUTORUN_TOOLS_AUTORUN_DISC_CHECK_H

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

// Finds the file at `relative` for check; false (after a finding) when it
// is missing, a warning when it is there only in another case.
struct DiscFile;
bool Locate(const std::string& disc, const std::string& relative, bool missing_is_error,
            const std::string& fix, Findings* findings, DiscFile* file);

}  // namespace autorun::disc

#endif
