// Choosing the backend: by name from the table, with the variables every
// backend reads refused in the same words whichever backend was asked for.
#include <platform/backend_table.h>
#include <platform/headless.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace autorun::platform;

namespace {

// Sets the variables for one case and clears them afterwards.
class Environment {
public:
    // The other variables are cleared too, so settings in the shell that runs the tests cannot
    // change a result. The environment belongs to the whole process, so only one of these objects
    // should be alive at a time.
    Environment(const char* backend, const char* display) {
        Set("AUTORUN_BACKEND", backend);
        Set("AUTORUN_DISPLAY", display);
        for (const char* v : {"AUTORUN_SCREEN", "AUTORUN_SCRIPT", "AUTORUN_LOG", "AUTORUN_HEADLESS_START"})
            unsetenv(v);
    }
    // Removes the variables rather than restoring earlier values; the other four were already
    // unset by the constructor.
    ~Environment() {
        unsetenv("AUTORUN_BACKEND");
        unsetenv("AUTORUN_DISPLAY");
    }

private:
    // Null unsets the variable, while an empty string sets it to empty, which the tests treat as a
    // value of its own.
    static void Set(const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); }
};

TEST(BackendTable, TheDefaultComesFirstAndEveryNameIsKnownOnce) {
    const auto& table = BackendTable();
    // Asserted because front() on an empty table is undefined.
    ASSERT_GE(table.size(), 2u);
    EXPECT_STREQ(table.front().name, "sdl");
    for (size_t i = 0; i < table.size(); ++i)
        for (size_t j = i + 1; j < table.size(); ++j) EXPECT_STRNE(table[i].name, table[j].name);
}

TEST(BackendTable, ABadDisplayIsRefusedTheSameWayByEveryBackend) {
    for (const char* backend : {"headless", "sdl", ""}) {
        // Names are matched by exact case, and a display that is set but empty is refused as well,
        // with the message ending in not "".
        for (const char* display : {"Palette", "TRUECOLOR", "grey", ""}) {
            SCOPED_TRACE(std::string(backend) + " / " + display);
            // Scoped to the inner loop, so each pair is cleared before the next is set.
            Environment env(backend, display);
            BackendFailure failure;
            EXPECT_EQ(ChooseBackend(&failure), nullptr);
            EXPECT_EQ(failure.exit_status, 2);
            EXPECT_EQ(failure.error,
                      std::string("AUTORUN_DISPLAY must be palette or truecolor, not \"") + display + "\"");
        }
    }
}

TEST(BackendTable, AnUnknownNameIsRefusedNamingTheBackends) {
    // The display is valid here, so the refusal can only be about the name.
    Environment env("vga", "palette");
    BackendFailure failure;
    EXPECT_EQ(ChooseBackend(&failure), nullptr);
    EXPECT_EQ(failure.exit_status, 2);
    EXPECT_EQ(failure.error, "unknown AUTORUN_BACKEND \"vga\" (use sdl or headless)");
}

TEST(BackendTable, HeadlessTakesTheDisplayFromTheSharedOptions) {
    for (const char* display : {"palette", "truecolor"}) {
        SCOPED_TRACE(display);
        Environment env("headless", display);
        BackendFailure failure;
        std::unique_ptr<Backend> backend = ChooseBackend(&failure);
        ASSERT_NE(backend, nullptr) << failure.error;
        // The kind is read from the backend's own screen, which shows that the option reached it
        // and was not merely accepted.
        EXPECT_EQ(backend->screen().kind,
                  std::string(display) == "palette" ? DisplayKind::Palette : DisplayKind::TrueColor);
    }
}

}  // namespace
