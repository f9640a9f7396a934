// What icons.cpp offers the rest of the layer beyond LoadIcon and its kin.
#ifndef AUTORUN_PLATFORM_USER32_ICONS_H
#define AUTORUN_PLATFORM_USER32_ICONS_H

#include <windows.h>

#include <platform/backend.h>

namespace autorun::platform {

// The image of an icon handle closest to the size asked for; NULL for an
// unknown handle.
const IconImage* IconImageFromHandle(HICON icon, int preferred_size);

}  // namespace autorun::platform

#endif
