// libFuzzer target: the .ico reader behind LoadIcon. Every image it returns
// has the size it claims, with one ARGB pixel for each point.
#include "fuzz_check.h"
#include "user32/ico_file.h"

#include <cstdint>
#include <vector>

using namespace autorun::platform;

bool FuzzOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    const std::vector<IconImage> images = ParseIcoFile(bytes.data(), bytes.size());
    FUZZ_CHECK(size >= 6 || images.empty());
    for (const IconImage& image : images) {
        FUZZ_CHECK(image.width >= 1 && image.width <= 256);
        FUZZ_CHECK(image.height >= 1 && image.height <= 256);
        FUZZ_CHECK(image.argb.size() == static_cast<size_t>(image.width) * image.height);
    }
    return !images.empty();
}
