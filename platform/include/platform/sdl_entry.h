// Entry point of the SDL2 backend, for main() to choose it at run time.
#ifndef AUTORUN_PLATFORM_PLATFORM_SDL_ENTRY_H
#define AUTORUN_PLATFORM_PLATFORM_SDL_ENTRY_H

#include <platform/backend.h>
#include <platform/backend_options.h>

#include <memory>
#include <string>

namespace autorun::platform {

// A backend showing real windows on the SDL display. Returns nullptr, with a
// one-line reason in *error, when SDL's video cannot start or has no display.
std::unique_ptr<Backend> CreateSdlBackend(const SharedOptions& shared, std::string* error);

}  // namespace autorun::platform

#endif
