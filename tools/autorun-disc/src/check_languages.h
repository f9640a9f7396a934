// check for a disc's language folders: what the menu shows a user of each
// language, held to the same rules as the disc's own files.
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_CHECK_LANGUAGES_H
#define AUTORUN_TOOLS_AUTORUN_DISC_CHECK_LANGUAGES_H

#include <string>

#include "findings.h"

namespace autorun::disc {

// Adds the findings of every language folder to *findings, which holds
// the disc's own: a problem found there already is not told again.
void CheckLanguages(const std::string& disc, Findings* findings);

}  // namespace autorun::disc

#endif
