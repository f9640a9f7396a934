// Draws the application icon, a compact disc, as a .ico file: 16, 24, 32,
// 48 and 256 px in 32-bit colour with soft edges (the 256 px one as PNG, as
// Windows Vista and later keep it), then 32 and 16 px in 16 colours with
// transparency in the AND mask, for 16-colour screens. The same artwork,
// sampled 8 x 8 times per pixel for the 32-bit images, so the file comes out
// the same at every run. The 32-bit 32 px image comes first: it is the one
// a true-colour screen shows on a window.
//   make_icon OUT.ico
#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The 16 colours of the standard VGA palette, as B, G, R.
const uint8_t kPalette[16][3] = {{0, 0, 0},       {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
                                 {128, 0, 0},     {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
                                 {128, 128, 128}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
                                 {255, 0, 0},     {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};
enum { kBlack = 0, kDarkGray = 8, kSilver = 7, kWhite = 15, kCyan = 11, kYellow = 14, kMagenta = 13 };

void Put16(std::vector<uint8_t>& v, unsigned x) {
    v.push_back(x & 0xFF);
    v.push_back((x >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& v, unsigned x) {
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}

// Colour index at (x, y), or -1 where the icon is transparent.
int Pixel(int size, int x, int y) {
    const double c = (size - 1) / 2.0, r = std::hypot(x - c, y - c) / (size / 2.0);
    if (r > 1.0 || r < 0.14) return -1;                        // outside, and the centre hole
    if (r > 0.90 || (r > 0.14 && r < 0.22)) return kDarkGray;  // rim and hole edge
    if (r < 0.36) return kWhite;                               // the clear hub
    // The recorded area: silver with a rainbow sheen along one diagonal.
    const double angle = std::atan2(y - c, x - c);
    const double d = std::fabs(std::remainder(angle - 0.8, M_PI));
    if (d < 0.18) return kCyan;
    if (d < 0.32) return kMagenta;
    if (d < 0.44) return kYellow;
    return kSilver;
}

// The 16-colour image, as the icon file stores it: a BITMAPINFOHEADER with
// twice the height, the palette, the colour rows and the AND mask.
std::vector<uint8_t> Image16(int size) {
    std::vector<uint8_t> v;
    Put32(v, 40);
    Put32(v, size);
    Put32(v, size * 2);  // colour bitmap and mask
    Put16(v, 1);
    Put16(v, 4);
    Put32(v, 0);
    const int xor_stride = ((size * 4 + 31) / 32) * 4, and_stride = ((size + 31) / 32) * 4;
    Put32(v, (xor_stride + and_stride) * size);
    Put32(v, 0);
    Put32(v, 0);
    Put32(v, 16);
    Put32(v, 0);
    for (const auto& c : kPalette) {
        v.push_back(c[0]);
        v.push_back(c[1]);
        v.push_back(c[2]);
        v.push_back(0);
    }
    for (int y = size - 1; y >= 0; --y) {  // bottom-up
        std::vector<uint8_t> row(xor_stride, 0);
        for (int x = 0; x < size; ++x) {
            const int p = Pixel(size, x, y);
            const int idx = p < 0 ? kBlack : p;
            row[x / 2] |= static_cast<uint8_t>(x % 2 ? idx : idx << 4);
        }
        v.insert(v.end(), row.begin(), row.end());
    }
    for (int y = size - 1; y >= 0; --y) {
        std::vector<uint8_t> row(and_stride, 0);
        for (int x = 0; x < size; ++x)
            if (Pixel(size, x, y) < 0) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        v.insert(v.end(), row.begin(), row.end());
    }
    return v;
}

// The artwork at `size` px in straight-alpha B, G, R, A, top row first:
// each pixel's colour is the average of its opaque samples, its alpha the
// share of them.
std::vector<uint8_t> TrueColourPixels(int size) {
    const int kSamples = 8;
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4, 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            unsigned sum[3] = {0, 0, 0}, covered = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // The artwork at a fine grid: a size*kSamples image, sampled at its pixel centres.
                    const int fine = size * kSamples;
                    const int p = Pixel(fine, x * kSamples + sx, y * kSamples + sy);
                    if (p < 0) continue;
                    for (int c = 0; c < 3; ++c) sum[c] += kPalette[p][c];
                    ++covered;
                }
            }
            uint8_t* out = &px[(static_cast<size_t>(y) * size + x) * 4];
            if (covered == 0) continue;
            for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>((sum[c] + covered / 2) / covered);
            out[3] = static_cast<uint8_t>((covered * 255 + kSamples * kSamples / 2) / (kSamples * kSamples));
        }
    }
    return px;
}

// A 32-bit image as the icon file stores it: bottom-up B, G, R, A rows and
// an AND mask that leaves out the wholly transparent pixels (what a system
// without alpha blending shows).
std::vector<uint8_t> Image32(int size) {
    const std::vector<uint8_t> px = TrueColourPixels(size);
    std::vector<uint8_t> v;
    const int and_stride = ((size + 31) / 32) * 4;
    Put32(v, 40);
    Put32(v, size);
    Put32(v, size * 2);
    Put16(v, 1);
    Put16(v, 32);
    Put32(v, 0);
    Put32(v, (size * 4 + and_stride) * size);
    for (int i = 0; i < 4; ++i) Put32(v, 0);
    for (int y = size - 1; y >= 0; --y)
        v.insert(v.end(), px.begin() + static_cast<long>(y) * size * 4,
                 px.begin() + static_cast<long>(y + 1) * size * 4);
    for (int y = size - 1; y >= 0; --y) {
        std::vector<uint8_t> row(and_stride, 0);
        for (int x = 0; x < size; ++x)
            if (px[(static_cast<size_t>(y) * size + x) * 4 + 3] == 0)
                row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        v.insert(v.end(), row.begin(), row.end());
    }
    return v;
}

// The 256 px image as a PNG file (RGBA).
std::vector<uint8_t> ImagePng(int size) {
    std::vector<uint8_t> px = TrueColourPixels(size);
    for (size_t i = 0; i < px.size(); i += 4) std::swap(px[i], px[i + 2]);  // B, G, R, A to R, G, B, A
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(size);
    png.height = static_cast<png_uint_32>(size);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t bytes = 0;
    if (!png_image_write_to_memory(&png, nullptr, &bytes, 0, px.data(), 0, nullptr)) return {};
    std::vector<uint8_t> v(bytes);
    if (!png_image_write_to_memory(&png, v.data(), &bytes, 0, px.data(), 0, nullptr)) return {};
    v.resize(bytes);
    return v;
}

struct Entry {
    int size;
    int bits;
    std::vector<uint8_t> data;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icon OUT.ico\n");
        return 2;
    }
    const std::vector<Entry> entries = {
        {32, 32, Image32(32)},    {16, 32, Image32(16)}, {24, 32, Image32(24)}, {48, 32, Image32(48)},
        {256, 32, ImagePng(256)}, {32, 4, Image16(32)},  {16, 4, Image16(16)},
    };
    std::vector<uint8_t> file;
    Put16(file, 0);
    Put16(file, 1);
    Put16(file, static_cast<unsigned>(entries.size()));
    unsigned offset = static_cast<unsigned>(6 + entries.size() * 16);
    for (const Entry& e : entries) {
        if (e.data.empty()) {
            std::fprintf(stderr, "make_icon: cannot draw the %d px image\n", e.size);
            return 1;
        }
        file.push_back(static_cast<uint8_t>(e.size & 0xFF));  // 256 is written as 0
        file.push_back(static_cast<uint8_t>(e.size & 0xFF));
        file.push_back(e.bits == 4 ? 16 : 0);  // colours in the palette, 0 for none
        file.push_back(0);
        Put16(file, 1);
        Put16(file, static_cast<unsigned>(e.bits));
        Put32(file, static_cast<unsigned>(e.data.size()));
        Put32(file, offset);
        offset += static_cast<unsigned>(e.data.size());
    }
    for (const Entry& e : entries) file.insert(file.end(), e.data.begin(), e.data.end());
    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f || std::fwrite(file.data(), 1, file.size(), f) != file.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
