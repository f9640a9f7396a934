// check's rules for the programs on a disc, read from their headers: each
// menu must be its system's build, each installer one that its system can
// start, lying on the disc itself.
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_CHECK_PROGRAMS_H
#define AUTORUN_TOOLS_AUTORUN_DISC_CHECK_PROGRAMS_H

#include <string>

#include "disc_files.h"
#include "findings.h"
#include "layout.h"

namespace autorun::disc {

// autorun-menu an x86-64 ELF program with its exec bit, AUTORUN.EXE a
// Windows GUI program; an error when the disc has neither.
void CheckPrograms(const std::string& disc, const DiscLayout& layout, const DiscPlatforms& platforms,
                   Findings* findings);

// Each installer held to the rules of the system whose menu starts it:
// where the disc carries that menu, or where the system's own key names it.
void CheckInstallers(const std::string& disc, const DiscLayout& layout, const DiscPlatforms& platforms,
                     Findings* findings);

}  // namespace autorun::disc

#endif
