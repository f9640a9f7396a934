// Shots of the headless screen: a screen written as a PNG file, with libpng
// or, in a build without it (AUTORUN_LIBPNG=OFF), the stored writer.
#ifndef AUTORUN_PLATFORM_HEADLESS_PLATFORM_HEADLESS_SHOTS_H
#define AUTORUN_PLATFORM_HEADLESS_PLATFORM_HEADLESS_SHOTS_H

#include <platform/backend.h>

#include <string>

namespace autorun::platform {

// Writes the screen as an 8-bit RGB PNG (the colours a person sees). False,
// with the reason and the path in *error, when it cannot.
bool WriteScreenPng(const Screen& screen, const std::string& path, std::string* error);

// The same without libpng: RGB rows in uncompressed (stored) deflate
// blocks, which every PNG reader accepts, for a menu that must start where
// libpng is missing; the files are larger than libpng's.
bool WriteStoredPng(const Screen& screen, const std::string& path, std::string* error);

}  // namespace autorun::platform

#endif
