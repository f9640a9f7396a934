// The names of a disc for Windows as its image's Joliet tree, the names
// Windows reads, can hold them: a name Joliet cuts or changes is another
// name on Windows, and a path too long for it is not there at all.
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_CHECK_JOLIET_H
#define AUTORUN_TOOLS_AUTORUN_DISC_CHECK_JOLIET_H

#include <string>

#include "findings.h"

namespace autorun::disc {

// Characters of a name that master's Joliet tree holds (xorriso's long
// Joliet names).
constexpr int kJolietNameLength = 103;

// An error for every file and folder below `disc` whose name or path the
// Joliet tree cannot hold as it is.
void CheckJolietNames(const std::string& disc, Findings* findings);

}  // namespace autorun::disc

#endif
