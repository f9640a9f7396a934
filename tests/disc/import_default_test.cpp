// import's default, dithered or not, is the one with the smaller visible
// error on both kinds of artwork a disc has: the demo disc's own pictures
// (flat areas, lettering, soft shading) and a smooth gradient (where an
// undithered table bands). The visible error is the RMS difference of the
// two pictures after a Gaussian blur of one pixel, roughly what the eye
// merges at a normal distance from the screen; the figures are printed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include <pictures/bmp.h>

#include "art.h"
#include "catalogue.h"
#include "font.h"
#include "import.h"
#include "raster.h"
#include "temp_dir.h"

namespace fs = std::filesystem;
using autorun::disc::Artwork;
using autorun::pictures::Rgba;
using autorun::pictures::RgbaImage;

namespace {

using Plane = std::vector<float>;

// One channel of the picture, blurred (separable Gaussian, sigma 1 pixel).
Plane Blurred(const std::vector<float>& channel, int w, int h) {
    const float kernel[] = {0.0044f, 0.0540f, 0.2420f, 0.3991f, 0.2420f, 0.0540f, 0.0044f};
    Plane across(channel.size()), down(channel.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float sum = 0;
            for (int k = -3; k <= 3; ++k) sum += kernel[k + 3] * channel[y * w + std::clamp(x + k, 0, w - 1)];
            across[y * w + x] = sum;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float sum = 0;
            for (int k = -3; k <= 3; ++k) sum += kernel[k + 3] * across[std::clamp(y + k, 0, h - 1) * w + x];
            down[y * w + x] = sum;
        }
    return down;
}

struct Error {
    double visible = 0;  // after the blur
    double plain = 0;    // pixel by pixel
};

Error Compare(const RgbaImage& art, const autorun::pictures::IndexedImage& picture) {
    const int w = art.width, h = art.height;
    double visible = 0, plain = 0;
    for (int c = 0; c < 3; ++c) {
        std::vector<float> a(static_cast<size_t>(w) * h), b(a.size());
        for (size_t i = 0; i < a.size(); ++i) {
            const Rgba& p = art.pixels[i];
            const autorun::pictures::Color q = picture.colors[picture.pixels[i]];
            a[i] = c == 0 ? p.r : c == 1 ? p.g : p.b;
            b[i] = static_cast<float>((q >> (16 - 8 * c)) & 255);
            plain += (a[i] - b[i]) * (a[i] - b[i]);
        }
        const Plane ba = Blurred(a, w, h), bb = Blurred(b, w, h);
        for (size_t i = 0; i < a.size(); ++i) visible += (ba[i] - bb[i]) * (ba[i] - bb[i]);
    }
    const double n = 3.0 * w * h;
    return {std::sqrt(visible / n), std::sqrt(plain / n)};
}

RgbaImage FromDemo(const autorun::demodisc::Image& image) {
    RgbaImage out(image.width, image.height);
    const autorun::pictures::RgbImage rgb = image.ToRgb();
    for (size_t i = 0; i < rgb.pixels.size(); ++i)
        out.pixels[i] = Rgba{autorun::pictures::Red(rgb.pixels[i]), autorun::pictures::Green(rgb.pixels[i]),
                             autorun::pictures::Blue(rgb.pixels[i]), 255};
    return out;
}

// A sky-like sweep: hue across, brightness down, no two neighbours alike.
RgbaImage Gradient() {
    RgbaImage image(640, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const float t = x / 639.0f, v = 0.35f + 0.65f * (1 - y / 479.0f);
            image.At(x, y) = Rgba{static_cast<std::uint8_t>(std::lround(255 * v * (0.15f + 0.7f * t))),
                                  static_cast<std::uint8_t>(std::lround(255 * v * (0.35f + 0.4f * t))),
                                  static_cast<std::uint8_t>(std::lround(255 * v * (0.95f - 0.5f * t)))};
        }
    return image;
}

// The mean visible and plain error of the set, imported with or without dithering.
Error Import(const std::vector<Artwork>& art, bool dither, const std::string& disc) {
    const autorun::disc::ImportResult result =
        autorun::disc::WritePictures(art, autorun::disc::MenuLayout(), disc, dither);
    EXPECT_TRUE(result.ok) << result.error;
    Error sum;
    for (const Artwork& a : art) {
        autorun::pictures::IndexedImage picture;
        EXPECT_TRUE(autorun::pictures::ReadBmp8(disc + "/" + a.disc_path, &picture)) << a.disc_path;
        if (picture.pixels.size() != a.image.pixels.size()) return {1e9, 1e9};
        const Error e = Compare(a.image, picture);
        sum.visible += e.visible / art.size();
        sum.plain += e.plain / art.size();
    }
    return sum;
}

TEST(ImportDefault, IsTheSmallerVisibleErrorOnTheDemoArtAndOnAGradient) {
    const std::string bold = autorun::demodisc::FindFont(autorun::demodisc::Weight::Bold, "");
    const std::string regular = autorun::demodisc::FindFont(autorun::demodisc::Weight::Regular, "");
    ASSERT_FALSE(bold.empty() || regular.empty()) << "the demo disc's fonts (fonts-dejavu-core)";
    const autorun::demodisc::Font bold_font(bold), regular_font(regular);
    const autorun::demodisc::Fonts fonts{bold_font, regular_font};
    std::vector<Artwork> demo = {
        {"autorun/bmps/MAIN_MEN.bmp", FromDemo(autorun::demodisc::MainMenu(fonts)), false}};
    for (const autorun::demodisc::Product& p : autorun::demodisc::Products())
        demo.push_back({std::string("autorun/bmps/") + p.screen + ".bmp",
                        FromDemo(autorun::demodisc::ProductScreen(fonts, p)), false});
    demo.push_back({"autorun/bmps/final1.bmp", FromDemo(autorun::demodisc::Farewell(fonts)), false});
    const std::vector<Artwork> gradient = {{"autorun/bmps/MAIN_MEN.bmp", Gradient(), false}};

    autorun::test::TempDir dir("import-default");
    struct Set {
        const char* name;
        const std::vector<Artwork>& art;
    };
    for (const Set& set : {Set{"demo art", demo}, Set{"gradient", gradient}}) {
        const Error plain = Import(set.art, false, dir.File("plain"));
        const Error dithered = Import(set.art, true, dir.File("dithered"));
        std::printf("%s: visible error %.3f undithered, %.3f dithered (pixel by pixel %.3f, %.3f)\n",
                    set.name, plain.visible, dithered.visible, plain.plain, dithered.plain);
        const Error& chosen = autorun::disc::kDitherByDefault ? dithered : plain;
        const Error& other = autorun::disc::kDitherByDefault ? plain : dithered;
        EXPECT_LE(chosen.visible, other.visible) << set.name;
    }
}

}  // namespace
