// The settings SDL starts under: in force while it starts, and the
// environment exactly as it was afterwards (programs the menu starts
// inherit it), whether each variable was set, empty or missing.
#include <gtest/gtest.h>

#include "sdl_init_environment.h"
#include "temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace {

using autorun::platform::sdl::SdlInitEnvironment;

// Sets three environment variables to each starting state, creates an SdlInitEnvironment and
// checks two of them during its life and after its end. Get and Put carry a missing variable as
// nullopt, which keeps it distinct from one that is set but empty. The runtime directory decides
// whether a session bus can be found when no address is given, so the cases switch between a
// directory with a bus entry and one without.
std::optional<std::string> Get(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

void Put(const char* name, const std::optional<std::string>& value) {
    if (value) {
        // An empty string leaves the variable set, which the case with both empty relies on.
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

struct Case {
    const char* what;
    std::optional<std::string> compose;  // XCOMPOSEFILE before
    std::optional<std::string> bus;      // DBUS_SESSION_BUS_ADDRESS before
    const char* runtime;                 // XDG_RUNTIME_DIR: none, "empty" or "bus" (holds one)
    const char* bus_while;               // what SDL sees; NULL: as before
};

TEST(SdlInitEnvironment, HoldsWhileSdlStartsAndRestoresTheEnvironment) {
    const autorun::test::TempDir empty("sdl-runtime-empty"), with_bus("sdl-runtime-bus");
    // An ordinary file named bus is enough for the directory to count as having one; nothing
    // listens on it.
    std::ofstream(with_bus.File("bus")).put('\0');
    const Case cases[] = {
        {"neither set", std::nullopt, std::nullopt, nullptr, "disabled:"},
        {"a session bus known", std::string("/home/u/.XCompose"), std::string("unix:path=/run/bus"), nullptr,
         "unix:path=/run/bus"},
        {"both empty", std::string(""), std::string(""), nullptr, "disabled:"},
        {"a runtime directory without a bus", std::nullopt, std::nullopt, "empty", "disabled:"},
        {"the runtime directory's bus", std::nullopt, std::nullopt, "bus", nullptr},
    };
    const std::optional<std::string> runtime_before = Get("XDG_RUNTIME_DIR");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put("XCOMPOSEFILE", c.compose);
        Put("DBUS_SESSION_BUS_ADDRESS", c.bus);
        // The word "bus" picks the directory with the entry, and another non-null value picks the
        // empty one.
        const std::string runtime = !c.runtime                        ? std::string()
                                    : std::string(c.runtime) == "bus" ? with_bus.Path()
                                                                      : empty.Path();
        Put("XDG_RUNTIME_DIR", c.runtime ? std::optional<std::string>(runtime) : std::nullopt);
        {
            // The changes last as long as this object, so the inner block must close before the
            // restored values are checked.
            const SdlInitEnvironment start;
            EXPECT_EQ(Get("XCOMPOSEFILE"), std::optional<std::string>("/dev/null"));
            // A null bus_while expects the address unchanged. With a bus in the runtime directory
            // the variable therefore stays missing and is not set to "disabled:".
            EXPECT_EQ(Get("DBUS_SESSION_BUS_ADDRESS"),
                      c.bus_while ? std::optional<std::string>(c.bus_while) : c.bus);
        }
        EXPECT_EQ(Get("XCOMPOSEFILE"), c.compose);
        EXPECT_EQ(Get("DBUS_SESSION_BUS_ADDRESS"), c.bus);
    }
    // Puts back the value from before the loop, since the scratch directories are deleted when the
    // test ends.
    Put("XDG_RUNTIME_DIR", runtime_before);
}

}  // namespace
