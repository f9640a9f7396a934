// The backends main() can run on, by name, and the choice among them that
// AUTORUN_BACKEND makes.
#ifndef AUTORUN_PLATFORM_BACKENDS_PLATFORM_BACKEND_TABLE_H
#define AUTORUN_PLATFORM_BACKENDS_PLATFORM_BACKEND_TABLE_H

#include <platform/backend.h>
#include <platform/backend_options.h>

#include <memory>
#include <string>
#include <vector>

namespace autorun::platform {

// What making a backend gives when it fails.
struct BackendFailure {
    int exit_status = 0;  // 2 for a bad variable, 1 when the backend cannot run here
    std::string error;    // one line, naming the cause
};

struct BackendEntry {
    const char* name;  // the value of AUTORUN_BACKEND that chooses it
    // Makes the backend from the shared options and its own variables;
    // NULL, with *failure filled in, when it cannot.
    std::unique_ptr<Backend> (*create)(const SharedOptions& shared, BackendFailure* failure);
};

// Every backend, the default (used when AUTORUN_BACKEND is unset or empty) first.
const std::vector<BackendEntry>& BackendTable();

// Looks AUTORUN_BACKEND up in the table, reads the shared options once and
// makes the backend. NULL, with *failure filled in, for an unknown name, a
// bad variable, or a backend that cannot run here.
std::unique_ptr<Backend> ChooseBackend(BackendFailure* failure);

}  // namespace autorun::platform

#endif
