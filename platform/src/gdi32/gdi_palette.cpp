// Logical palettes: creation, resizing, entry access and nearest-colour search.
#include "gdi32/gdi_state.h"

#include <algorithm>

using namespace autorun::platform::gdi;

namespace {

// Keeps logical palettes as objects behind handles; each call resolves its handle first and
// reports failure through its return value. Creation and resizing both hold the entry count
// between 1 and 256, and the entry calls cut their ranges to that count. Stock palettes can be
// read and searched but not changed.
constexpr UINT kMaxPaletteEntries = 256;

}  // namespace

HPALETTE WINAPI CreatePalette(const LOGPALETTE* plpal) {
    if (!plpal || plpal->palVersion != 0x300 || plpal->palNumEntries < 1 ||
        plpal->palNumEntries > kMaxPaletteEntries)
        return nullptr;
    auto p = std::make_unique<Palette>();
    p->entries.assign(plpal->palPalEntry, plpal->palPalEntry + plpal->palNumEntries);
    return Register(std::move(p));
}

BOOL WINAPI ResizePalette(HPALETTE hpal, UINT n) {
    Palette* p = FindPalette(hpal);
    if (!p || p->stock || n < 1 || n > kMaxPaletteEntries) return FALSE;
    // Growing adds black entries at the end; shrinking drops the last ones.
    p->entries.resize(n, PALETTEENTRY{0, 0, 0, 0});
    return TRUE;
}

UINT WINAPI SetPaletteEntries(HPALETTE hpal, UINT iStart, UINT cEntries, const PALETTEENTRY* pPalEntries) {
    Palette* p = FindPalette(hpal);
    if (!p || p->stock || !pPalEntries || iStart >= p->entries.size()) return 0;
    // The start is already known to lie below the size, so the subtraction cannot wrap. With 256
    // entries, a start of 250 and 20 requested, 6 are written.
    UINT n = std::min<UINT>(cEntries, UINT(p->entries.size()) - iStart);
    std::copy(pPalEntries, pPalEntries + n, p->entries.begin() + iStart);
    return n;
}

UINT WINAPI GetPaletteEntries(HPALETTE hpal, UINT iStart, UINT cEntries, LPPALETTEENTRY pPalEntries) {
    Palette* p = FindPalette(hpal);
    if (!p) return 0;
    // A null buffer asks for the entry count, whatever the start and count arguments are.
    if (!pPalEntries) return UINT(p->entries.size());
    if (iStart >= p->entries.size()) return 0;
    UINT n = std::min<UINT>(cEntries, UINT(p->entries.size()) - iStart);
    std::copy(p->entries.begin() + iStart, p->entries.begin() + iStart + n, pPalEntries);
    return n;
}

UINT WINAPI GetNearestPaletteIndex(HPALETTE h, COLORREF color) {
    Palette* p = FindPalette(h);
    if (!p) return CLR_INVALID;
    return p->nearest.Find(p->entries.data(), p->entries.size(), GetRValue(color), GetGValue(color),
                           GetBValue(color));
}
