// The PNG writer without libpng (a menu built with AUTORUN_LIBPNG=OFF takes
// its headless shots with it): libpng reads its files back, pixel for pixel,
// its checksums checked, over screens large enough for several stored blocks.
#include <gtest/gtest.h>
#include <png.h>

#include <platform/headless_shots.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace {

using autorun::platform::DisplayKind;
using autorun::platform::Screen;

// Fills a Screen with a computed pattern, writes it with WriteStoredPng and has libpng decode the
// file, then compares each pixel with what the screen itself reports. Colours are compared as
// packed RGB through PixelRGB, so true colour and palette screens share one check. A second test
// covers the two refusals and their error texts.
TEST(StoredPng, LibpngReadsBackEveryPixel) {
    const struct {
        // A stored block holds at most 65,535 bytes. At 300 by 250 the rows take (1 + 300 * 3) *
        // 250 = 225,250 bytes, which needs four blocks.
        int width, height;
        DisplayKind kind;
    } cases[] = {
        {1, 1, DisplayKind::TrueColor},
        {40, 30, DisplayKind::TrueColor},
        {300, 250, DisplayKind::TrueColor},  // 225 KB of rows: four stored blocks
        {64, 48, DisplayKind::Palette},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen screen;
        screen.Resize(c.width, c.height, c.kind);
        for (int i = 0; i < 256; ++i)
            screen.system_palette[i] = {static_cast<BYTE>(i), static_cast<BYTE>(255 - i),
                                        static_cast<BYTE>(i * 7), 0};
        // Red follows x, green follows y and blue mixes both, so swapped channels, swapped axes or
        // a shifted row change the picture.
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const size_t at = static_cast<size_t>(y) * c.width + x;
                if (c.kind == DisplayKind::Palette)
                    screen.index[at] = static_cast<uint8_t>(x * 3 + y);
                else
                    screen.rgb[at] = (static_cast<uint32_t>(x * 5) & 0xFF) << 16 |
                                     (static_cast<uint32_t>(y * 3) & 0xFF) << 8 |
                                     static_cast<uint32_t>((x ^ y) & 0xFF);
            }
        }
        const autorun::test::TempDir scratch("platform-stored-png");
        const std::string path = scratch.File("stored.png");
        std::string error;
        ASSERT_TRUE(autorun::platform::WriteStoredPng(screen, path, &error)) << error;

        png_image image = {};
        // libpng's simplified reader wants the structure zeroed and the version set before the
        // first call.
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
        EXPECT_EQ(image.width, static_cast<png_uint_32>(c.width));
        EXPECT_EQ(image.height, static_cast<png_uint_32>(c.height));
        // Must be set between the two read calls: PNG_IMAGE_SIZE and the decoder both go by it,
        // here with 3 bytes a pixel.
        image.format = PNG_FORMAT_RGB;
        std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << image.message;
        // Differences are counted so that a broken file gives one failure, not up to 75,000.
        int differ = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const png_byte* p = &pixels[(static_cast<size_t>(y) * c.width + x) * 3];
                differ += ((uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]) != screen.PixelRGB(x, y);
            }
        }
        EXPECT_EQ(differ, 0);
    }
}

TEST(StoredPng, SaysWhatItCouldNotWrite) {
    Screen screen;
    std::string error;
    EXPECT_FALSE(autorun::platform::WriteStoredPng(screen, "/tmp/never.png", &error));
    EXPECT_NE(error.find("empty screen"), std::string::npos) << error;
    // The screen needs a size now, or the empty-screen error would come again in place of the one
    // about the path.
    screen.Resize(4, 4, DisplayKind::TrueColor);
    EXPECT_FALSE(autorun::platform::WriteStoredPng(screen, "/nonexistent-dir/x.png", &error));
    EXPECT_NE(error.find("cannot write: /nonexistent-dir/x.png"), std::string::npos) << error;
}

}  // namespace
