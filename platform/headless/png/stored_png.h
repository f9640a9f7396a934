// A PNG file of the screen without libpng: RGB rows in uncompressed
// (stored) deflate blocks, which every PNG reader accepts. For a menu that
// must start where libpng is missing; the files are larger than libpng's.
#ifndef AUTORUN_PLATFORM_HEADLESS_PNG_STORED_PNG_H
#define AUTORUN_PLATFORM_HEADLESS_PNG_STORED_PNG_H

#include <platform/backend.h>

#include <string>

namespace autorun::platform {

bool WriteStoredPng(const Screen& screen, const std::string& path, std::string* error);

}  // namespace autorun::platform

#endif
