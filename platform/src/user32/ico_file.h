// Reads the images of a Windows .ico file (BMP-in-ICO with AND mask).
#ifndef AUTORUN_PLATFORM_USER32_ICO_FILE_H
#define AUTORUN_PLATFORM_USER32_ICO_FILE_H

#include <platform/backend.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace autorun::platform {

// Every image it can read, as ARGB, the deepest colour first (in file order
// among equals); images it cannot read (PNG entries, compressed or
// truncated bitmaps) are left out.
std::vector<IconImage> ParseIcoFile(const uint8_t* data, size_t size);

}  // namespace autorun::platform

#endif
