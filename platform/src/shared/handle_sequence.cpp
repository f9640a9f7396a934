// The handle sequence shared by every kind of handle.
#include "shared/handle_sequence.h"

namespace autorun::platform {

uintptr_t NextHandleValue() {
    // Above the stock objects' fixed handles; a multiple of 16 for every kind.
    static uintptr_t next = 0x10000;
    next += 16;
    return next;
}

}  // namespace autorun::platform
