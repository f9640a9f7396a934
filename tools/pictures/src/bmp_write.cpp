// Lays out BMP files byte by byte, little-endian, from their fields.
#include <cerrno>
#include <cstdio>

#include "pictures/bmp.h"

namespace autorun::pictures {

namespace {

// Builds BMP files in memory and saves the 8-bit kind to disk. EncodeBmp lays out the fields it is
// given without checking that they agree, so contradictory fields come out as they stand.
// EncodeBmp8 checks an indexed image, turns and pads its rows and passes them to EncodeBmp;
// WriteBmp8 saves the result and takes an empty vector to mean that the image was refused.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void Set32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const BmpFields& f) {
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, 0);  // bfSize, set below
    Put32(out, 0);  // reserved
    Put32(out, 0);  // bfOffBits, set below
    const std::size_t header_start = out.size();
    // The size is written as given, and zeros after the fields fill the header up to it; a size
    // smaller than the fields cuts nothing off.
    Put32(out, f.header_size);
    // The core form has 16-bit dimensions and ends at the bit count; its palette entries below
    // take 3 bytes, not 4.
    if (f.core) {
        Put16(out, static_cast<std::uint32_t>(f.width));
        Put16(out, static_cast<std::uint32_t>(f.height));
        Put16(out, f.planes);
        Put16(out, f.bit_count);
    } else {
        Put32(out, static_cast<std::uint32_t>(f.width));
        Put32(out, static_cast<std::uint32_t>(f.height));
        Put16(out, f.planes);
        Put16(out, f.bit_count);
        Put32(out, f.compression);
        Put32(out, f.size_image);
        Put32(out, 2835);  // 72 dpi
        Put32(out, 2835);
        Put32(out, f.clr_used);
        Put32(out, 0);  // all colours important
    }
    while (out.size() < header_start + f.header_size) out.push_back(0);
    for (Color c : f.colors) {
        out.push_back(Blue(c));
        out.push_back(Green(c));
        out.push_back(Red(c));
        if (!f.core) out.push_back(0);
    }
    out.insert(out.end(), f.gap, 0xEE);
    const std::size_t bits_at = out.size();
    out.insert(out.end(), f.bits.begin(), f.bits.end());
    // A negative file_size or bits_offset asks for the true value; zero or more is stored even if
    // it does not match the layout.
    Set32(out, 2,
          static_cast<std::uint32_t>(f.file_size >= 0 ? f.file_size : static_cast<std::int64_t>(out.size())));
    Set32(
        out, 10,
        static_cast<std::uint32_t>(f.bits_offset >= 0 ? f.bits_offset : static_cast<std::int64_t>(bits_at)));
    return out;
}

std::vector<std::uint8_t> EncodeBmp8(const IndexedImage& image) {
    if (image.width <= 0 || image.height <= 0 || image.colors.empty() || image.colors.size() > 256 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
        return {};
    }
    const std::size_t stride = static_cast<std::size_t>(BmpStride(image.width));
    BmpFields f;
    f.width = image.width;
    f.height = image.height;
    f.size_image = static_cast<std::uint32_t>(stride * image.height);
    f.clr_used = static_cast<std::uint32_t>(image.colors.size());
    f.colors = image.colors;
    f.bits.reserve(stride * image.height);
    for (int y = image.height - 1; y >= 0; --y) {
        const auto row = image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width;
        f.bits.insert(f.bits.end(), row, row + image.width);
        f.bits.insert(f.bits.end(), stride - image.width, 0);
    }
    return EncodeBmp(f);
}

bool WriteBmp8(const std::string& path, const IndexedImage& image) {
    const std::vector<std::uint8_t> bytes = EncodeBmp8(image);
    if (bytes.empty()) {
        // No system call has failed at this point, so errno is set by hand for callers that report
        // it.
        errno = EINVAL;
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so that it runs even after a short write. Its result counts because
    // buffered bytes may reach the disk only then.
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

}  // namespace autorun::pictures
