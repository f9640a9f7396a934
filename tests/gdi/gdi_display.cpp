// The GDI tests' display: a fresh headless backend of the kind asked for.
#include <platform/headless.h>

#include "gdi_fixture.h"

autorun::platform::Screen& autorun::test::gdi::InstallDisplay(DisplayKind kind, int width, int height) {
    autorun::platform::HeadlessOptions options;
    options.width = width;
    options.height = height;
    options.display = kind;
    return autorun::platform::InstallHeadless(options)->screen();
}
