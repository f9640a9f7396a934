// The variables every backend reads, read in one place, so that a bad value
// is refused the same way whichever backend runs.
#ifndef AUTORUN_PLATFORM_PLATFORM_BACKEND_OPTIONS_H
#define AUTORUN_PLATFORM_PLATFORM_BACKEND_OPTIONS_H

#include <platform/backend.h>

#include <string>

namespace autorun::platform {

struct SharedOptions {
    DisplayKind display = DisplayKind::TrueColor;  // AUTORUN_DISPLAY
};

// Reads AUTORUN_DISPLAY (truecolor, the default, or palette). False with a
// message naming the variable in *error for a bad value.
bool SharedOptionsFromEnvironment(SharedOptions* options, std::string* error);

}  // namespace autorun::platform

#endif
