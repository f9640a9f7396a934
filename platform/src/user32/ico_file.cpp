/*
 * Decodes the uncompressed bitmaps of an .ico file into top-down ARGB images. ParseIcoFile walks
 * the 16-byte directory entries and hands each one's byte range to ReadImage, which checks the
 * header, expands the pixels and settles transparency. An entry that fails a check is skipped and
 * the others are still read. The bit depth travels beside each image only until the sort is done.
 */
#include "user32/ico_file.h"

#include "shared/little_endian.h"

#include <algorithm>
#include <utility>

namespace autorun::platform {

namespace {

bool ReadImage(const uint8_t* p, size_t n, IconImage* out, uint32_t* bits_out) {
    if (n < 40) return false;
    const uint32_t header = U32(p);
    const int32_t w = static_cast<int32_t>(U32(p + 4));
    const int32_t h2 = static_cast<int32_t>(U32(p + 8));
    const uint32_t bits = U16(p + 14), compression = U32(p + 16), used = U32(p + 32);
    if (header < 40 || header > n || w <= 0 || w > 256 || h2 <= 0 || h2 > 512 || compression != 0)
        return false;
    // The header's height counts the colour rows and the mask rows together, so 64 there means a
    // 32-pixel image.
    const int h = h2 / 2;
    if (h <= 0) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
    *bits_out = bits;
    // A palette size of zero, or one too large for the depth, means the full palette: 16 entries
    // at 4 bits.
    const size_t colors = bits <= 8 ? (used && used <= (1u << bits) ? used : (1u << bits)) : 0;
    // Rows are padded to whole 32-bit words: 17 pixels at 4 bits are 68 bits, so 12 bytes.
    const size_t xor_stride = ((static_cast<size_t>(w) * bits + 31) / 32) * 4;
    const size_t and_stride = ((static_cast<size_t>(w) + 31) / 32) * 4;
    const size_t palette_at = header, xor_at = palette_at + colors * 4, and_at = xor_at + xor_stride * h;
    if (and_at > n) return false;
    // A mask cut short is tolerated; the image is then read as fully opaque.
    const bool has_mask = and_at + and_stride * h <= n;
    out->width = w;
    out->height = h;
    out->argb.assign(static_cast<size_t>(w) * h, 0);
    bool any_alpha = false;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = p + xor_at + xor_stride * (h - 1 - y);  // bottom-up
        for (int x = 0; x < w; ++x) {
            uint32_t rgb = 0, a = 0xFF;
            if (bits <= 8) {
                size_t bit = static_cast<size_t>(x) * bits;
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 1 gives bit 4 and a
                // shift of 0, the low half of the byte.
                uint32_t v = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                if (v < colors) {
                    const uint8_t* q = p + palette_at + v * 4;
                    rgb = (uint32_t(q[2]) << 16) | (uint32_t(q[1]) << 8) | q[0];
                }
            } else if (bits == 24) {
                const uint8_t* q = row + x * 3;
                rgb = (uint32_t(q[2]) << 16) | (uint32_t(q[1]) << 8) | q[0];
            } else {
                const uint8_t* q = row + x * 4;
                rgb = (uint32_t(q[2]) << 16) | (uint32_t(q[1]) << 8) | q[0];
                a = q[3];
                any_alpha |= a != 0;
            }
            out->argb[static_cast<size_t>(y) * w + x] = (a << 24) | rgb;
        }
    }
    if (bits == 32 && any_alpha) return true;  // the alpha channel decides
    for (int y = 0; y < h; ++y) {
        const uint8_t* mask = has_mask ? p + and_at + and_stride * (h - 1 - y) : nullptr;
        for (int x = 0; x < w; ++x) {
            uint32_t& px = out->argb[static_cast<size_t>(y) * w + x];
            const bool transparent = mask && ((mask[x / 8] >> (7 - x % 8)) & 1);
            px = transparent ? 0 : (0xFF000000u | (px & 0xFFFFFF));
        }
    }
    return true;
}

}  // namespace

std::vector<IconImage> ParseIcoFile(const uint8_t* data, size_t size) {
    std::vector<IconImage> images;
    std::vector<std::pair<uint32_t, IconImage>> read;
    if (!data || size < 6 || U16(data) != 0 || U16(data + 2) != 1) return images;
    const size_t count = U16(data + 4);
    if (6 + count * 16 > size) return images;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* e = data + 6 + i * 16;
        const size_t bytes = U32(e + 8), offset = U32(e + 12);
        // Comparing with size - offset, once offset is known to fit, keeps the test from
        // overflowing.
        if (offset > size || bytes > size - offset) continue;
        IconImage img;
        uint32_t bits = 0;
        if (ReadImage(data + offset, bytes, &img, &bits)) read.emplace_back(bits, std::move(img));
    }
    // The deepest colour first, as a true-colour screen chooses between two
    // images of one size.
    std::stable_sort(read.begin(), read.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [bits, img] : read) images.push_back(std::move(img));
    return images;
}

}  // namespace autorun::platform
