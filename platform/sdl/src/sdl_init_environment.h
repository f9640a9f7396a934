// What SDL's start-up would do for text input and desktop services that the
// menu never uses. It reads keys, never text, so no compose table need be
// parsed (Xlib's for a UTF-8 locale is most of SDL_Init's work and half a
// megabyte); and with no session bus known (none named, none in the user's
// runtime directory), SDL would have D-Bus start one
// (dbus-launch) that nothing of the menu talks to and that outlives it.
// The settings hold only while SDL starts: programs the menu starts get
// the environment as it was.
#ifndef AUTORUN_PLATFORM_SDL_SDL_INIT_ENVIRONMENT_H
#define AUTORUN_PLATFORM_SDL_SDL_INIT_ENVIRONMENT_H

#include <optional>
#include <string>

namespace autorun::platform::sdl {

class SdlInitEnvironment {
public:
    SdlInitEnvironment();
    SdlInitEnvironment(const SdlInitEnvironment&) = delete;
    SdlInitEnvironment& operator=(const SdlInitEnvironment&) = delete;
    ~SdlInitEnvironment();

private:
    struct Saved {
        const char* name;
        std::optional<std::string> value;  // none: it was not set
    };
    void Set(const char* name, const char* value);

    Saved saved_[2];
    int count_ = 0;
};

}  // namespace autorun::platform::sdl

#endif
