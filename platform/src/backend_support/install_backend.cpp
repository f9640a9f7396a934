// Installing a backend: a new session with it, whose screen shows the
// system palette and the desktop window.
#include <platform/backend.h>

#include "gdi32/gdi_internal.h"
#include "shared/session.h"
#include "user32/desktop_window.h"

namespace autorun::platform {

void InstallBackend(std::unique_ptr<Backend> backend) {
    StartSession(std::move(backend));
    if (!CurrentBackend()) return;
    ShowSystemPaletteOn(*CurrentScreen());
    win::CreateDesktopWindow();
}

void UninstallBackend() {
    StartSession(nullptr);
}

}  // namespace autorun::platform
