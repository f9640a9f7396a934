// The backend table and the choice AUTORUN_BACKEND makes from it.
#include <platform/backend_table.h>
#include <platform/headless.h>
#ifdef AUTORUN_HAVE_SDL
#include <platform/sdl_backend.h>
#endif

#include <cstdlib>

namespace autorun::platform {

namespace {

std::unique_ptr<Backend> CreateHeadless(const SharedOptions& shared, BackendFailure* failure) {
    // Its failures are all bad variables (a log that cannot be written among them).
    std::unique_ptr<Backend> backend = CreateHeadlessBackend(shared, &failure->error);
    failure->exit_status = backend ? 0 : 2;
    return backend;
}

std::unique_ptr<Backend> CreateSdl([[maybe_unused]] const SharedOptions& shared, BackendFailure* failure) {
    // Status 1 covers both builds: a display that cannot be opened and a program built without
    // one.
    failure->exit_status = 1;
#ifdef AUTORUN_HAVE_SDL
    std::unique_ptr<Backend> backend = CreateSdlBackend(shared, &failure->error);
    if (!backend) {
        // The hint is added to the cause CreateSdlBackend gave, keeping the message on one line.
        failure->error += " (AUTORUN_BACKEND=headless runs without a display)";
        return nullptr;
    }
    failure->exit_status = 0;
    return backend;
#else
    failure->error = "built without a display backend; set AUTORUN_BACKEND=headless";
    return nullptr;
#endif
}

}  // namespace

const std::vector<BackendEntry>& BackendTable() {
    // The order matters: ChooseBackend takes the first entry as the default. The table is built on
    // the first call and lives until the program ends, so pointers to its entries stay valid.
    static const std::vector<BackendEntry> table = {
        {"sdl", CreateSdl},
        {"headless", CreateHeadless},
    };
    return table;
}

std::unique_ptr<Backend> ChooseBackend(BackendFailure* failure) {
    const char* v = std::getenv("AUTORUN_BACKEND");
    const std::string name = v ? v : "";
    const std::vector<BackendEntry>& table = BackendTable();
    // Unset and empty both choose the front entry. The loop below cannot replace it, since no
    // entry has an empty name.
    const BackendEntry* chosen = name.empty() ? &table.front() : nullptr;
    for (const BackendEntry& entry : table)
        if (name == entry.name) chosen = &entry;
    if (!chosen) {
        // Builds the list of choices from the table, here "sdl or headless", so a new entry
        // appears in the message by itself.
        std::string names;
        for (const BackendEntry& entry : table)
            names += (names.empty() ? "" : " or ") + std::string(entry.name);
        failure->exit_status = 2;
        failure->error = "unknown AUTORUN_BACKEND \"" + name + "\" (use " + names + ")";
        return nullptr;
    }
    SharedOptions shared;
    // Read only after the name is known to be good, so an unknown backend is reported before a bad
    // shared option.
    if (!SharedOptionsFromEnvironment(&shared, &failure->error)) {
        failure->exit_status = 2;
        return nullptr;
    }
    *failure = BackendFailure();
    return chosen->create(shared, failure);
}

}  // namespace autorun::platform
