#include "sdl_init_environment.h"

#include <cstdlib>

namespace autorun::platform::sdl {

SdlInitEnvironment::SdlInitEnvironment() {
    // An empty compose table: Xlib's input method opens at once.
    Set("XCOMPOSEFILE", "/dev/null");
    // An address D-Bus refuses at once, instead of launching a bus.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (bus == nullptr || *bus == '\0') {
        Set("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    }
}

SdlInitEnvironment::~SdlInitEnvironment() {
    while (count_ > 0) {
        const Saved& s = saved_[--count_];
        if (s.value) {
            setenv(s.name, s.value->c_str(), 1);
        } else {
            unsetenv(s.name);
        }
    }
}

void SdlInitEnvironment::Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_[count_++] = Saved{name, old ? std::optional<std::string>(old) : std::nullopt};
    setenv(name, value, 1);
}

}  // namespace autorun::platform::sdl
