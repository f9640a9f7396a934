// The PNG writer without libpng: stored deflate blocks, checksums of our own.
#include <platform/headless_shots.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace autorun::platform {

namespace {

using Bytes = std::vector<uint8_t>;

// Works a byte at a time through a table built on the first call. The complement on the way in and
// out lets an earlier result be passed as crc to carry on over more data; no data at all gives 0.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Most significant byte first, as PNG wants its integers: 1024 becomes 00 00 04 00.
void PutBig32(Bytes* out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<uint8_t>(v >> shift));
}

// One chunk: length, type, data, and the CRC of type and data.
void PutChunk(Bytes* out, const char type[4], const Bytes& data) {
    PutBig32(out, static_cast<uint32_t>(data.size()));
    // An index, not a pointer, because the inserts below may move the buffer. It lies after the
    // length, which the CRC leaves out.
    const size_t start = out->size();
    out->insert(out->end(), type, type + 4);
    out->insert(out->end(), data.begin(), data.end());
    PutBig32(out, Crc32(out->data() + start, out->size() - start));
}

// A zlib stream of stored blocks (at most 65535 bytes each) and the Adler-32
// of what they hold.
Bytes ZlibStored(const Bytes& raw) {
    // The zlib header: deflate with a 32K window, then a check byte that makes 0x7801 a multiple
    // of 31.
    Bytes z = {0x78, 0x01};
    size_t at = 0;
    // The body runs at least once, so empty input still gets its one final block. 70000 bytes make
    // two: 65535 marked 0, then 4465 marked 1 as the last.
    do {
        const size_t n = std::min<size_t>(raw.size() - at, 65535);
        const bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        // The length is followed by its complement, both low byte first: 4465 is written 71 11 8E
        // EE.
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
        at += n;
    } while (at < raw.size());
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        // Reducing at every byte keeps both sums below 65521, so neither overflows and b fits the
        // upper 16 bits of the result.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(&z, (b << 16) | a);
    return z;
}

}  // namespace

// Builds the whole file in memory before opening the path, so after the open only the write and
// the close can fail.
bool WriteStoredPng(const Screen& screen, const std::string& path, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = std::string(why) + ": " + path;
        return false;
    };
    if (screen.width <= 0 || screen.height <= 0) return fail("empty screen");
    // Each row: filter type 0 (none), then R, G, B for every pixel.
    Bytes raw;
    // Widened to size_t before multiplying, so the product is not computed in int. 640x480 takes
    // 480 * 1921 = 922080 bytes.
    raw.reserve(static_cast<size_t>(screen.height) * (1 + 3 * static_cast<size_t>(screen.width)));
    for (int y = 0; y < screen.height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < screen.width; ++x) {
            const uint32_t c = screen.PixelRGB(x, y);
            raw.insert(raw.end(), {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                                   static_cast<uint8_t>(c)});
        }
    }
    Bytes header;
    PutBig32(&header, static_cast<uint32_t>(screen.width));
    PutBig32(&header, static_cast<uint32_t>(screen.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits a sample, RGB, deflate, no interlace
    Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(&file, "IHDR", header);
    PutChunk(&file, "IDAT", ZlibStored(raw));
    PutChunk(&file, "IEND", {});

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return fail("cannot write");
    const bool written = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    // Closed whether or not the write succeeded, and its result counts too, since buffered bytes
    // may fail only now.
    const bool closed = std::fclose(f) == 0;
    return written && closed ? true : fail("cannot write");
}

}  // namespace autorun::platform
