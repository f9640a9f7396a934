// Draws the application icon, a compact disc, as a two-image .ico file:
// 32x32 and 16x16, 16 colours each, with transparency in the AND mask.
//   make_icon OUT.ico
#include <cmath>
#include <cstdint>
#include <cstdio>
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

std::vector<uint8_t> Image(int size) {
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icon OUT.ico\n");
        return 2;
    }
    const std::vector<uint8_t> images[2] = {Image(32), Image(16)};
    std::vector<uint8_t> file;
    Put16(file, 0);
    Put16(file, 1);
    Put16(file, 2);
    unsigned offset = 6 + 2 * 16;
    const int sizes[2] = {32, 16};
    for (int i = 0; i < 2; ++i) {
        file.push_back(static_cast<uint8_t>(sizes[i]));
        file.push_back(static_cast<uint8_t>(sizes[i]));
        file.push_back(16);
        file.push_back(0);
        Put16(file, 1);
        Put16(file, 4);
        Put32(file, static_cast<unsigned>(images[i].size()));
        Put32(file, offset);
        offset += static_cast<unsigned>(images[i].size());
    }
    for (const auto& img : images) file.insert(file.end(), img.begin(), img.end());
    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f || std::fwrite(file.data(), 1, file.size(), f) != file.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
