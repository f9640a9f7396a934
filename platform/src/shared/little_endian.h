// Numbers stored least significant byte first, as in the Windows file
// formats the layer reads (icons, waves).
#ifndef AUTORUN_PLATFORM_SHARED_LITTLE_ENDIAN_H
#define AUTORUN_PLATFORM_SHARED_LITTLE_ENDIAN_H

#include <cstdint>

namespace autorun::platform {

inline uint32_t U16(const uint8_t* p) {
    return p[0] | (p[1] << 8);
}
inline uint32_t U32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}

}  // namespace autorun::platform

#endif
