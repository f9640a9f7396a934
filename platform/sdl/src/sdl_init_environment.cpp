#include "sdl_init_environment.h"

#include <cstdlib>
#include <string>

#include <sys/stat.h>

namespace autorun::platform::sdl {

namespace {

bool RuntimeBusExists() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') return false;
    struct stat st {};
    return stat((std::string(runtime) + "/bus").c_str(), &st) == 0;
}

}  // namespace

SdlInitEnvironment::SdlInitEnvironment() {
    // An empty compose table: Xlib's input method opens at once.
    Set("XCOMPOSEFILE", "/dev/null");
    // An address D-Bus refuses at once, instead of launching a bus; but a
    // bus D-Bus would find by itself (the user's runtime directory's) is
    // kept, so that SDL can still hold off the screensaver.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if ((bus == nullptr || *bus == '\0') && !RuntimeBusExists()) {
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
