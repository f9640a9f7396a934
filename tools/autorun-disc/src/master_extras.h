// What master adds to an image besides the disc's folder: the publisher's
// icon and the signed Windows menu, staged so that the folder stays as it is.
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_MASTER_EXTRAS_H
#define AUTORUN_TOOLS_AUTORUN_DISC_MASTER_EXTRAS_H

#include <string>
#include <vector>

#include "disc_files.h"
#include "master.h"

namespace autorun::disc {

// The image's path for a file at the disc's root that the image replaces or
// adds: the name the disc has it under in any case, else `name`.
std::string ImagePath(const std::string& disc, const std::string& name);

// Stages the icon and the signed program in `stage` and adds their -map
// commands to xorriso's *argv; false with *error when either cannot be done.
bool StageExtras(const MasterOptions& options, const DiscPlatforms& platforms, const std::string& stage,
                 std::vector<std::string>* argv, std::string* error);

}  // namespace autorun::disc

#endif
