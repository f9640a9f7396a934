// The settings SDL starts under: in force while it starts, and the
// environment exactly as it was afterwards (programs the menu starts
// inherit it), whether each variable was set, empty or missing.
#include <gtest/gtest.h>

#include "sdl_init_environment.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using autorun::platform::sdl::SdlInitEnvironment;

std::optional<std::string> Get(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

void Put(const char* name, const std::optional<std::string>& value) {
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

struct Case {
    const char* what;
    std::optional<std::string> compose;  // XCOMPOSEFILE before
    std::optional<std::string> bus;      // DBUS_SESSION_BUS_ADDRESS before
    const char* bus_while;               // what SDL sees
};

TEST(SdlInitEnvironment, HoldsWhileSdlStartsAndRestoresTheEnvironment) {
    const Case cases[] = {
        {"neither set", std::nullopt, std::nullopt, "disabled:"},
        {"a session bus known", std::string("/home/u/.XCompose"), std::string("unix:path=/run/bus"),
         "unix:path=/run/bus"},
        {"both empty", std::string(""), std::string(""), "disabled:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put("XCOMPOSEFILE", c.compose);
        Put("DBUS_SESSION_BUS_ADDRESS", c.bus);
        {
            const SdlInitEnvironment start;
            EXPECT_EQ(Get("XCOMPOSEFILE"), std::optional<std::string>("/dev/null"));
            EXPECT_EQ(Get("DBUS_SESSION_BUS_ADDRESS"), std::optional<std::string>(c.bus_while));
        }
        EXPECT_EQ(Get("XCOMPOSEFILE"), c.compose);
        EXPECT_EQ(Get("DBUS_SESSION_BUS_ADDRESS"), c.bus);
    }
}

}  // namespace
