// The headless backend's shots without libpng.
#include <platform/headless_shots.h>

namespace autorun::platform {

bool WriteScreenPng(const Screen& screen, const std::string& path, std::string* error) {
    return WriteStoredPng(screen, path, error);
}

}  // namespace autorun::platform
