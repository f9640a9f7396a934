// A file's fingerprint (64-bit FNV-1a of its bytes): enough to tell the demo
// disc's pictures from a publisher's, never a guard against forgery.
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_FINGERPRINT_H
#define AUTORUN_TOOLS_AUTORUN_DISC_FINGERPRINT_H

#include <cstdint>
#include <string>

namespace autorun::disc {

// False when the file cannot be read.
bool FingerprintFile(const std::string& path, std::uint64_t* fingerprint);

}  // namespace autorun::disc

#endif
