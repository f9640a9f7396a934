// The disc's shared palette: the twenty static colours of an 8-bit display
// at 0-9 and 246-255, and 236 colours of our own in between, chosen from the
// pictures themselves. Pure red (entry 249) is reserved for transparent
// pixels of button strips and is never chosen for a visible pixel.
#ifndef AUTORUN_TOOLS_DISKIT_DISKIT_PALETTE_H
#define AUTORUN_TOOLS_DISKIT_DISKIT_PALETTE_H

#include <array>
#include <cstdint>
#include <vector>

#include <pictures/image.h>

namespace autorun::diskit {

// A colour taken apart for the palette arithmetic; pictures hold packed
// 0x00RRGGBB colours (autorun::pictures::Color).
struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
    friend bool operator!=(Rgb a, Rgb b) { return !(a == b); }
};
inline Rgb ToRgb(autorun::pictures::Color c) {
    return Rgb{autorun::pictures::Red(c), autorun::pictures::Green(c), autorun::pictures::Blue(c)};
}
inline autorun::pictures::Color ToColor(Rgb c) {
    return autorun::pictures::MakeColor(c.r, c.g, c.b);
}

using Palette = std::array<Rgb, 256>;

constexpr int kFirstFreeEntry = 10;
constexpr int kFreeEntries = 236;
constexpr std::uint8_t kKeyIndex = 249;
constexpr Rgb kKeyColour{255, 0, 0};

// The twenty static colours, in palette order (entries 0-9, then 246-255).
const std::array<Rgb, 20>& StaticColours();
bool IsStaticEntry(int index);

// Counts of each colour over every picture that will share the palette.
class ColourHistogram {
public:
    // weight lets small but important pictures (buttons) claim colours.
    void Add(const autorun::pictures::RgbImage& image, std::uint32_t weight = 1);
    void Add(Rgb colour, std::uint32_t weight);
    struct Entry {
        Rgb colour;
        std::uint64_t count;
    };
    // Sorted by colour, so results never depend on insertion order.
    std::vector<Entry> Entries() const;

private:
    std::vector<std::uint64_t> counts_ = std::vector<std::uint64_t>(1u << 24, 0);
};

// Median cut plus a few refinement passes; the 236 free entries come out
// distinct from each other and from the statics, and the result is the same
// for the same histogram.
Palette BuildSharedPalette(const ColourHistogram& histogram);

// Nearest-colour quantiser over the palette, skipping the key entry, with an
// optional 4x4 ordered dither of the given amplitude (0 = none) for the
// colours the palette does not hold exactly. The images it gives carry the
// palette as their colour table.
class Quantiser {
public:
    explicit Quantiser(const Palette& palette);
    std::uint8_t Nearest(Rgb colour) const;
    autorun::pictures::IndexedImage Quantise(const autorun::pictures::RgbImage& image,
                                             int ditherAmplitude = 0) const;

private:
    Palette palette_;
    mutable std::vector<std::int16_t> cache_;  // 24-bit colour -> index, -1 unknown
};

}  // namespace autorun::diskit

#endif
