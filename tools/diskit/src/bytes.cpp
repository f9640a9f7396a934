/*
 * Writes a byte vector out as one binary file, replacing what was there.
 */
#include "bytes.h"

#include <cstdio>

namespace autorun::diskit::detail {

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose flushes buffered data, so its failure counts too; calling it first closes the file
    // even after a short write.
    ok = (std::fclose(f) == 0) && ok;
    return ok;
}

}  // namespace autorun::diskit::detail
