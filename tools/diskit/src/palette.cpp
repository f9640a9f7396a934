/*
 * Builds one 256-entry palette for a set of pictures and maps true-colour pixels onto it. Pixel
 * counts gathered in a histogram feed BuildSharedPalette, which places the fixed colours, fills
 * the free entries by splitting the colours into boxes, refines them and finally separates them.
 * That order matters, because refining can make entries equal again. Quantiser then takes the
 * finished palette and looks up the nearest entry per pixel, remembering each answer. Both the
 * refinement and the quantiser search through NearestIndex, so neither assigns a colour to the key
 * entry.
 */
#include "diskit/palette.h"

#include <algorithm>
#include <limits>

namespace autorun::diskit {
namespace {

// The order is part of the palette layout: StaticSlot sends low palette indices to the front of
// this table and high ones to its second half.
const std::array<Rgb, 20> kStatics = {{
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
}};

// Meant for indices that IsStaticEntry accepts. The high end of the palette continues the table:
// index 246 gives slot 10 and 255 gives slot 19.
int StaticSlot(int paletteIndex) {
    return paletteIndex < kFirstFreeEntry ? paletteIndex : paletteIndex - 246 + 10;
}

// Green weighs most, blue least: closer to how different colours look.
inline std::int64_t Distance(int r1, int g1, int b1, Rgb c) {
    const int dr = r1 - c.r, dg = g1 - c.g, db = b1 - c.b;
    // A difference of 10 costs 300 in red, 400 in green and 200 in blue. No root is taken, as the
    // result is only compared.
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

// Red goes in the top byte, so {1, 2, 3} gives 0x010203. The value indexes both the histogram
// counts and the quantiser cache, and Entries() unpacks it again, so these must change together.
inline std::uint32_t Pack(Rgb c) {
    return (c.r << 16) | (c.g << 8) | c.b;
}

// The ranges are half-open, and together the boxes cover the entry vector without overlap.
struct Box {
    size_t begin, end;  // range in the working entry vector
    double error;       // weighted squared spread, the splitting priority
};

using Entries = std::vector<ColourHistogram::Entry>;

// Gets the spread in one pass as the sum of squares less the squared sum over the count. Values 10
// and 20, once each, give 500 - 900 / 2 = 50. The factors 3, 4 and 2 match Distance.
double BoxError(const Entries& e, size_t begin, size_t end) {
    double n = 0, s[3] = {0, 0, 0}, q[3] = {0, 0, 0};
    for (size_t i = begin; i < end; ++i) {
        const double w = static_cast<double>(e[i].count);
        const double v[3] = {double(e[i].colour.r), double(e[i].colour.g), double(e[i].colour.b)};
        n += w;
        for (int k = 0; k < 3; ++k) {
            s[k] += w * v[k];
            q[k] += w * v[k] * v[k];
        }
    }
    if (n == 0) return 0;
    return (q[0] - s[0] * s[0] / n) * 3 + (q[1] - s[1] * s[1] / n) * 4 + (q[2] - s[2] * s[2] / n) * 2;
}

Rgb BoxMean(const Entries& e, size_t begin, size_t end) {
    double n = 0, s[3] = {0, 0, 0};
    for (size_t i = begin; i < end; ++i) {
        const double w = static_cast<double>(e[i].count);
        n += w;
        s[0] += w * e[i].colour.r;
        s[1] += w * e[i].colour.g;
        s[2] += w * e[i].colour.b;
    }
    // Adding 0.5 before the cast rounds to nearest, so 12.5 becomes 13. The total n must not be
    // zero, which holds because Entries() leaves out unused colours.
    auto ch = [n](double v) { return static_cast<std::uint8_t>(std::min(255.0, v / n + 0.5)); };
    return Rgb{ch(s[0]), ch(s[1]), ch(s[2])};
}

// Splits the box with the largest error until there are enough boxes or nothing is left to split,
// so it can return fewer colours than wanted. The entries are taken by value because the sort
// reorders them.
std::vector<Rgb> MedianCut(Entries e, size_t wanted) {
    std::vector<Box> boxes;
    if (e.empty()) return {};
    boxes.push_back({0, e.size(), BoxError(e, 0, e.size())});
    while (boxes.size() < wanted) {
        auto worst = std::max_element(boxes.begin(), boxes.end(),
                                      [](const Box& a, const Box& b) { return a.error < b.error; });
        // A box with one colour has no spread, but rounding may leave a tiny positive error, hence
        // the size test as well.
        if (worst->error <= 0 || worst->end - worst->begin < 2) break;
        // Copied because *worst is overwritten below while box.end is still needed for the second
        // half.
        Box box = *worst;
        int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
        for (size_t i = box.begin; i < box.end; ++i) {
            const int v[3] = {e[i].colour.r, e[i].colour.g, e[i].colour.b};
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], v[k]);
                hi[k] = std::max(hi[k], v[k]);
            }
        }
        // Ranges are compared with the channel weights applied: a red range of 40 counts 120 and
        // loses to a green range of 32, which counts 128. On a tie the earlier channel stays.
        const int weights[3] = {3, 4, 2};
        int axis = 0;
        for (int k = 1; k < 3; ++k)
            if ((hi[k] - lo[k]) * weights[k] > (hi[axis] - lo[axis]) * weights[axis]) axis = k;
        auto key = [axis](const ColourHistogram::Entry& x) {
            const int v[3] = {x.colour.r, x.colour.g, x.colour.b};
            return (v[axis] << 24) | static_cast<int>(Pack(x.colour));
        };
        std::sort(e.begin() + box.begin, e.begin() + box.end,
                  [&](const auto& a, const auto& b) { return key(a) < key(b); });
        std::uint64_t total = 0, run = 0;
        for (size_t i = box.begin; i < box.end; ++i) total += e[i].count;
        size_t cut = box.begin + 1;
        // Cuts after the entry where the running count reaches half the total: counts 5, 1, 1 cut
        // after the first. Stopping before the last entry leaves at least one colour on each side.
        for (size_t i = box.begin; i < box.end - 1; ++i) {
            run += e[i].count;
            cut = i + 1;
            if (run * 2 >= total) break;
        }
        *worst = {box.begin, cut, BoxError(e, box.begin, cut)};
        // push_back may move the boxes and invalidate worst, so the first half has to be stored
        // before this.
        boxes.push_back({cut, box.end, BoxError(e, cut, box.end)});
    }
    std::vector<Rgb> out;
    for (const Box& b : boxes) out.push_back(BoxMean(e, b.begin, b.end));
    return out;
}

int NearestIndex(const Palette& p, int r, int g, int b) {
    int best = 0;
    std::int64_t bestD = std::numeric_limits<std::int64_t>::max();
    for (int i = 0; i < 256; ++i) {
        // Skipping the key index keeps ordinary pixels from being given the key entry. On equal
        // distances the lowest index wins, as the comparison below is strict.
        if (i == kKeyIndex) continue;
        const std::int64_t d = Distance(r, g, b, p[i]);
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

// Lloyd refinement: move each free entry to the mean of the colours nearest
// to it; the statics stay put but still take their share of the colours.
void Refine(Palette& p, const Entries& entries, int passes) {
    for (int pass = 0; pass < passes; ++pass) {
        std::array<double, 256> n{}, sr{}, sg{}, sb{};
        // Each colour is assigned using the palette as it stood when the pass began; entries move
        // only after the sums are complete.
        for (const auto& e : entries) {
            const int i = NearestIndex(p, e.colour.r, e.colour.g, e.colour.b);
            const double w = static_cast<double>(e.count);
            n[i] += w;
            sr[i] += w * e.colour.r;
            sg[i] += w * e.colour.g;
            sb[i] += w * e.colour.b;
        }
        for (int i = kFirstFreeEntry; i < kFirstFreeEntry + kFreeEntries; ++i) {
            // An entry that attracted no colours keeps its old value, which also avoids dividing
            // by zero.
            if (n[i] == 0) continue;
            auto ch = [&](double s) { return static_cast<std::uint8_t>(std::min(255.0, s / n[i] + 0.5)); };
            p[i] = Rgb{ch(sr[i]), ch(sg[i]), ch(sb[i])};
        }
    }
}

// Free entries must differ from each other and the statics, and keep clear
// of the key colour so no display maps them onto it.
void MakeDistinct(Palette& p) {
    auto clash = [&p](int upTo, Rgb c) {
        // The bound is 1728, a red difference of 24 on its own. Green alone needs 21 (1764) and
        // blue alone needs 30 (1800) to clear it.
        if (Distance(c.r, c.g, c.b, kKeyColour) < 3 * 24 * 24) return true;
        for (const Rgb& s : kStatics)
            if (s == c) return true;
        for (int j = kFirstFreeEntry; j < upTo; ++j)
            if (p[j] == c) return true;
        return false;
    };
    // Entries are settled in ascending order and compared with the free entries below them, so on
    // a duplicate the later one moves.
    for (int i = kFirstFreeEntry; i < kFirstFreeEntry + kFreeEntries; ++i) {
        Rgb c = p[i];
        for (int step = 0; clash(i, c); ++step) {
            // Walk outwards along a fixed, deterministic sequence of nudges.
            const int d = step / 6 + 1;
            // Steps 0 and 1 try blue +1 and -1, steps 2 and 3 red, steps 4 and 5 green; step 6
            // starts again with blue +2.
            const int s = (step % 2) ? -d : d;
            // Each try starts from the original colour, so nudges do not pile up.
            Rgb t = p[i];
            auto nudge = [s](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(v + s, 0, 255)); };
            switch ((step / 2) % 3) {
            case 0:
                t.b = nudge(t.b);
                break;
            case 1:
                t.r = nudge(t.r);
                break;
            default:
                t.g = nudge(t.g);
                break;
            }
            // A try still too near the key has its green raised to at least 40; the loop condition
            // then judges the result again.
            if (Distance(t.r, t.g, t.b, kKeyColour) < 3 * 24 * 24) t.g = std::max<std::uint8_t>(t.g, 40);
            c = t;
        }
        p[i] = c;
    }
}

}  // namespace

const std::array<Rgb, 20>& StaticColours() {
    return kStatics;
}

bool IsStaticEntry(int index) {
    return index < kFirstFreeEntry || index >= kFirstFreeEntry + kFreeEntries;
}

// Counts add up over calls, and weight multiplies each pixel, so a small picture can be given more
// say in the palette.
void ColourHistogram::Add(const autorun::pictures::RgbImage& image, std::uint32_t weight) {
    for (autorun::pictures::Color c : image.pixels) counts_[Pack(ToRgb(c))] += weight;
}

void ColourHistogram::Add(Rgb colour, std::uint32_t weight) {
    counts_[Pack(colour)] += weight;
}

// Scans the table in packed order and skips zero counts, so the result does not depend on the
// order in which pictures were added.
std::vector<ColourHistogram::Entry> ColourHistogram::Entries() const {
    std::vector<Entry> out;
    for (std::uint32_t i = 0; i < counts_.size(); ++i)
        if (counts_[i])
            out.push_back({Rgb{std::uint8_t(i >> 16), std::uint8_t(i >> 8), std::uint8_t(i)}, counts_[i]});
    return out;
}

Palette BuildSharedPalette(const ColourHistogram& histogram) {
    Palette p{};
    for (int i = 0; i < 256; ++i)
        if (IsStaticEntry(i)) p[i] = kStatics[StaticSlot(i)];

    const Entries all = histogram.Entries();
    // Colours a static already shows exactly need no entry of their own.
    Entries rest;
    for (const auto& e : all)
        if (std::none_of(kStatics.begin(), kStatics.end(), [&](Rgb s) { return s == e.colour; }))
            rest.push_back(e);

    std::vector<Rgb> chosen = MedianCut(rest, kFreeEntries);
    // Too few colours in the pictures: fill the rest with an even grey ramp.
    for (size_t i = chosen.size(); i < static_cast<size_t>(kFreeEntries); ++i) {
        // The ramp goes on from the number of colours already chosen. With none chosen, the first
        // entry is {8, 8, 11}.
        const auto v = static_cast<std::uint8_t>(8 + (i * 239) / kFreeEntries);
        chosen.push_back(Rgb{v, v, static_cast<std::uint8_t>(std::min(255, v + 3))});
    }
    for (int i = 0; i < kFreeEntries; ++i) p[kFirstFreeEntry + i] = chosen[i];
    // Refinement gets the full list, including colours equal to a static, so those colours can be
    // drawn to the statics.
    Refine(p, all, 4);
    // Has to come last, since the means from Refine may coincide or land near the key colour.
    MakeDistinct(p);
    return p;
}

// One slot per 24-bit colour, with -1 for not looked up yet. Slots are 16 bits wide so that -1 and
// indices 0 to 255 both fit, which makes the cache 32 MiB per object.
Quantiser::Quantiser(const Palette& palette) : palette_(palette), cache_(1u << 24, -1) {}

// Fills the cache although it is const, so threads must not share one object without locking.
std::uint8_t Quantiser::Nearest(Rgb c) const {
    std::int16_t& slot = cache_[Pack(c)];
    if (slot < 0) slot = static_cast<std::int16_t>(NearestIndex(palette_, c.r, c.g, c.b));
    return static_cast<std::uint8_t>(slot);
}

autorun::pictures::IndexedImage Quantiser::Quantise(const autorun::pictures::RgbImage& image,
                                                    int amplitude) const {
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    std::vector<autorun::pictures::Color> table;
    for (const Rgb& c : palette_) table.push_back(ToColor(c));
    autorun::pictures::IndexedImage out(image.width, image.height, std::move(table));
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            Rgb c = ToRgb(image.At(x, y));
            // Colours the palette holds exactly stay flat; only the rest are dithered.
            if (amplitude > 0 && palette_[Nearest(c)] != c) {
                // Turns the 4x4 threshold into an offset centred on zero: with amplitude 8,
                // thresholds 0 and 15 give -4 and +4. The same offset goes to all three channels,
                // so it changes brightness rather than one colour.
                const int off = ((2 * bayer[y & 3][x & 3] - 15) * amplitude) / 30;
                auto d = [off](std::uint8_t v) {
                    return static_cast<std::uint8_t>(std::clamp(v + off, 0, 255));
                };
                c = Rgb{d(c.r), d(c.g), d(c.b)};
            }
            out.At(x, y) = Nearest(c);
        }
    }
    return out;
}

}  // namespace autorun::diskit
