// One session of the Win32 layer: everything it keeps between calls, from
// one InstallBackend to the next. Installing a backend replaces the whole
// object, so a new session starts from the defaults written here and in the
// states' own declarations, with nothing carried over.
//
// Each piece of the current session has one accessor, declared here; no
// other code reaches the Session object:
//   the backend           CurrentBackend()  (platform/backend.h)
//   the backend's screen  CurrentScreen()
//   the backend's clock   Now()
//   the windowing state   win::WindowSystem()
//   the GDI state         gdi::GdiState()
//   the screen's shadow   gdi::ScreenShadow()
//   open files            OpenFiles()
//   named objects         NamedObjects()
//   the sound cache       Waves()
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

// Ends the current session whole (its windows, objects and handles become
// unknown, and no window procedure runs) and starts a new one holding
// `backend`, which may be NULL. There is always a session: an empty one
// before the first backend.
void StartSession(std::unique_ptr<Backend> backend);

// The installed backend's screen; NULL without a backend.
Screen* CurrentScreen();
// The installed backend's clock in milliseconds; 0 without a backend.
uint64_t Now();
std::map<uintptr_t, int>& OpenFiles();  // file handles and their descriptors
std::map<uintptr_t, NamedObject>& NamedObjects();
WaveCache& Waves();

}  // namespace autorun::platform

namespace autorun::platform::win {

State& WindowSystem();

}  // namespace autorun::platform::win

namespace autorun::platform::gdi {

State& GdiState();
Shadow& ScreenShadow();

}  // namespace autorun::platform::gdi

#endif
