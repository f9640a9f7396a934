// One session of the Win32 layer: everything it keeps between calls, from
// one InstallBackend to the next. Installing a backend replaces the whole
// object, so a new session starts from the defaults written here and in the
// states' own declarations, with nothing carried over.
#ifndef AUTORUN_PLATFORM_SHARED_SESSION_H
#define AUTORUN_PLATFORM_SHARED_SESSION_H

#include <platform/backend.h>

#include "gdi32/gdi_screen_shadow.h"
#include "gdi32/gdi_state.h"
#include "kernel32/named_objects.h"
#include "user32/window_system.h"
#include "winmm/wave_cache.h"

#include <cstdint>
#include <map>
#include <memory>

namespace autorun::platform {

struct Session {
    Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();  // closes the files and lock files left open

    std::unique_ptr<Backend> backend;  // NULL between sessions
    win::State windows;
    gdi::State gdi;
    gdi::Shadow shadow;
    std::map<uintptr_t, int> files;                  // open file handles and their descriptors
    WaveCache waves;                                 // the sound last asked for
    std::map<uintptr_t, NamedObject> named_objects;  // mutexes and their handles
};

// The current session; there is always one, empty before the first backend.
Session& CurrentSession();

}  // namespace autorun::platform

#endif
