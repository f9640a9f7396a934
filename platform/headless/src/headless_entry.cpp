// Making the headless backend: for main(), from the environment; for tests
// and tools, installed directly.
#include <platform/headless.h>

namespace autorun::platform {

std::unique_ptr<Backend> CreateHeadlessBackend(const SharedOptions& shared, std::string* error) {
    HeadlessOptions options;
    if (!HeadlessOptionsFromEnvironment(shared, &options, error)) return nullptr;
    auto backend = std::make_unique<HeadlessBackend>(options);
    if (!backend->OpenLog(error)) return nullptr;
    return backend;
}

HeadlessBackend* InstallHeadless(const HeadlessOptions& options) {
    auto backend = std::make_unique<HeadlessBackend>(options);
    HeadlessBackend* raw = backend.get();
    InstallBackend(std::move(backend));
    return raw;
}

}  // namespace autorun::platform
