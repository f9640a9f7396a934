// The headless backend's shots through libpng.
#include <platform/headless_shots.h>

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace autorun::platform {

// Converts the screen to a PNG file through libpng, one row at a time, reusing a single row
// buffer. The empty-screen check comes before the open, so such a call creates no file. Once the
// file is open, each way out destroys the libpng structs and closes it.
bool WriteScreenPng(const Screen& screen, const std::string& path, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = std::string(why) + ": " + path;
        return false;
    };
    if (screen.width <= 0 || screen.height <= 0) return fail("empty screen");
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return fail("cannot write");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(f);
        return fail("out of memory");
    }
    // Built before setjmp, so a jump back to it leaves the vector alive and the early return frees
    // it.
    std::vector<png_byte> row(static_cast<size_t>(screen.width) * 3);
    // No error handler was given at creation, so libpng reports an error in the calls below by
    // jumping here, where setjmp then returns nonzero.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return fail("PNG write failed");
    }
    png_init_io(png, f);
    // Shots are read back by tests and tools at once: speed over size.
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, screen.width, screen.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            // 0x00112233 becomes the bytes 0x11, 0x22, 0x33.
            const uint32_t c = screen.PixelRGB(x, y);
            row[x * 3] = static_cast<png_byte>(c >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(c >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(c);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes what stdio still holds, so a full disk may show only here.
    const bool closed = std::fclose(f) == 0;
    return closed ? true : fail("cannot write");
}

}  // namespace autorun::platform
