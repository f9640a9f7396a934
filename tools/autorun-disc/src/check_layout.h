// check's findings about the disc as a whole, beyond each file: sections
// menu.ini gives twice, buttons that overlap on one screen, and the demo
// disc's title, label or pictures left on a disc that is otherwise the
// publisher's.
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_CHECK_LAYOUT_H
#define AUTORUN_TOOLS_AUTORUN_DISC_CHECK_LAYOUT_H

#include <string>

#include "findings.h"
#include "layout.h"

namespace autorun::disc {

void CheckDuplicateSections(const std::string& disc, const DiscLayout& layout, Findings* findings);
void CheckOverlaps(const std::string& disc, const DiscLayout& layout, Findings* findings);
void CheckDemoLeftovers(const std::string& disc, const DiscLayout& layout, Findings* findings);

// Whether anything on the disc is the publisher's own rather than the demo
// disc's: a picture, the title or a label.
bool IsPublishersDisc(const std::string& disc, const DiscLayout& layout);

}  // namespace autorun::disc

#endif
