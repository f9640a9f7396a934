// Shots of the headless screen: any screen written as a PNG file, with
// libpng or, in a build without it, the stored PNG writer.
#ifndef AUTORUN_PLATFORM_HEADLESS_PLATFORM_HEADLESS_SHOTS_H
#define AUTORUN_PLATFORM_HEADLESS_PLATFORM_HEADLESS_SHOTS_H

#include <platform/backend.h>

#include <string>

namespace autorun::platform {

// Writes the screen as an 8-bit RGB PNG (the colours a person sees). False,
// with the reason and the path in *error, when it cannot.
bool WriteScreenPng(const Screen& screen, const std::string& path, std::string* error);

}  // namespace autorun::platform

#endif
