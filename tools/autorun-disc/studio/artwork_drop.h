// Artwork dropped onto a slot or a background: saved in the art folder
// under the name import reads, and the whole disc imported again from the
// art folder (one colour table for all). Artwork the folder lacks is first
// taken from the disc's own pictures. Nothing changes unless all of it
// works; the step can be undone.
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_STUDIO_ARTWORK_DROP_H
#define AUTORUN_TOOLS_AUTORUN_DISC_STUDIO_ARTWORK_DROP_H

#include <string>
#include <vector>

#include "file_history.h"
#include "layout.h"

namespace autorun::studio {

struct DroppedFile {
    std::string name;   // the user's file name: only "normal", "hover", "pressed" in it count
    std::string bytes;  // PNG
};

struct DropResult {
    bool ok = false;
    std::string error;
    std::vector<std::string> problems;  // import's, one a line
    int colours = 0;
};

// target: a slot's name, or a screen ("main", a product's name + ".screen",
// "byebye") for its background. One file is the strip (or background);
// three are a strip's cells.
DropResult ImportDropped(const std::string& disc, const std::string& art, const disc::DiscLayout& layout,
                         const std::string& target, const std::vector<DroppedFile>& files,
                         FileHistory* history);

}  // namespace autorun::studio

#endif
