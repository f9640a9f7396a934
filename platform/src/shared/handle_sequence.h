// The one thing of the Win32 layer that outlives a session: the sequence
// that numbers handles (windows, icons, GDI objects, DCs, files).
#ifndef AUTORUN_PLATFORM_SHARED_HANDLE_SEQUENCE_H
#define AUTORUN_PLATFORM_SHARED_HANDLE_SEQUENCE_H

#include <cstdint>

namespace autorun::platform {

// Handles never repeat, in this session or the next, so a stale one is
// simply unknown rather than taken for a newer object.
uintptr_t NextHandleValue();

}  // namespace autorun::platform

#endif
