#include "gdi32/nearest_colour.h"

#include <cstring>

namespace autorun::platform::gdi {

namespace {

uint32_t Rgb(BYTE r, BYTE g, BYTE b) {
    return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}

}  // namespace

UINT NearestColourScan(const PALETTEENTRY* entries, size_t n, BYTE r, BYTE g, BYTE b) {
    // Every distance first, in a loop without branches the compiler can
    // vectorise; then the lowest index with the least one.
    int32_t d[256];
    if (n > 256) n = 256;
    for (size_t i = 0; i < n; ++i) {
        const int32_t dr = int32_t(entries[i].peRed) - r;
        const int32_t dg = int32_t(entries[i].peGreen) - g;
        const int32_t db = int32_t(entries[i].peBlue) - b;
        d[i] = dr * dr + dg * dg + db * db;
    }
    int32_t least = INT32_MAX;
    for (size_t i = 0; i < n; ++i) least = d[i] < least ? d[i] : least;
    for (size_t i = 0; i < n; ++i) {
        if (d[i] == least) return UINT(i);
    }
    return 0;
}

size_t NearestColourCache::Slot(uint32_t rgb) const {
    return (rgb * 2654435761u >> 16) & (kSlots - 1);
}

void NearestColourCache::ResetAnswers() {
    keys_.assign(kSlots, kEmpty);
    values_.assign(kSlots, 0);
    used_ = 0;
    // The first entry of each colour is its own nearest: distance 0 at the
    // lowest index.
    for (size_t i = 0; i < built_from_.size(); ++i) {
        const PALETTEENTRY& e = built_from_[i];
        const uint32_t key = Rgb(e.peRed, e.peGreen, e.peBlue);
        size_t s = Slot(key);
        while (keys_[s] != kEmpty && keys_[s] != key) s = (s + 1) & (kSlots - 1);
        if (keys_[s] == kEmpty) {
            keys_[s] = key;
            values_[s] = uint8_t(i);
            ++used_;
        }
    }
}

void NearestColourCache::Rebuild(const PALETTEENTRY* entries, size_t n) {
    built_from_.assign(entries, entries + n);
    ResetAnswers();
    built_ = true;
}

UINT NearestColourCache::Find(const PALETTEENTRY* entries, size_t n, BYTE r, BYTE g, BYTE b) {
    if (n == 0) return 0;
    if (n > 256) n = 256;
    if (!built_ || built_from_.size() != n ||
        std::memcmp(built_from_.data(), entries, n * sizeof *entries) != 0)
        Rebuild(entries, n);
    const uint32_t key = Rgb(r, g, b);
    size_t s = Slot(key);
    while (keys_[s] != kEmpty) {
        if (keys_[s] == key) return values_[s];
        s = (s + 1) & (kSlots - 1);
    }
    const UINT found = NearestColourScan(built_from_.data(), n, r, g, b);
    // Half full at most, so that probes stay short; then only the
    // palette's own colours are kept.
    if (used_ >= kSlots / 2) {
        ResetAnswers();
        if (used_ >= kSlots / 2) return found;
        s = Slot(key);
        while (keys_[s] != kEmpty) s = (s + 1) & (kSlots - 1);
    }
    keys_[s] = key;
    values_[s] = uint8_t(found);
    ++used_;
    return found;
}

}  // namespace autorun::platform::gdi
