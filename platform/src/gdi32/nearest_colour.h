// The nearest entry of a palette to a colour: least squared distance in
// RGB, the lowest index winning a tie (GetNearestPaletteIndex's answer).
// Mapping a picture asks 256 of these at a time, most of them for colours
// the palette holds exactly or was asked for just before, so a palette
// keeps a NearestColourCache: its own copy of the entries it was built
// from, checked on every search (so no change of the entries can make it
// answer for an older palette), an exact-colour table and the answers
// already found.
#ifndef AUTORUN_PLATFORM_GDI32_NEAREST_COLOUR_H
#define AUTORUN_PLATFORM_GDI32_NEAREST_COLOUR_H

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace autorun::platform::gdi {

// The plain search over n entries (n at most 256); 0 for no entries.
UINT NearestColourScan(const PALETTEENTRY* entries, size_t n, BYTE r, BYTE g, BYTE b);

class NearestColourCache {
public:
    // Same answer as NearestColourScan(entries, n, r, g, b).
    UINT Find(const PALETTEENTRY* entries, size_t n, BYTE r, BYTE g, BYTE b);

private:
    static constexpr size_t kSlots = 1024;  // a power of two
    static constexpr uint32_t kEmpty = 0xFFFFFFFF;

    void Rebuild(const PALETTEENTRY* entries, size_t n);
    void ResetAnswers();
    size_t Slot(uint32_t rgb) const;

    std::vector<PALETTEENTRY> built_from_;  // flags too: a change of them only rebuilds
    std::vector<uint32_t> keys_;            // 0x00RRGGBB, or kEmpty
    std::vector<uint8_t> values_;
    size_t used_ = 0;
    bool built_ = false;
};

}  // namespace autorun::platform::gdi

#endif
