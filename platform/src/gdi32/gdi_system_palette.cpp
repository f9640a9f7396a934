// The display's system palette: selecting and realising logical palettes,
// the static colours and reading the system palette back.
#include "gdi32/gdi_state.h"
#include "shared/session.h"

#include <algorithm>
#include <cstring>

using namespace autorun::platform::gdi;

namespace {

// Entries the current use keeps for the static colours.
bool IsReserved(UINT use, int i) {
    switch (use) {
    case SYSPAL_NOSTATIC256:
        return false;
    case SYSPAL_NOSTATIC:
        return i == 0 || i == 255;
    default:
        return i < 10 || i >= 246;
    }
}

bool SameColour(const PALETTEENTRY& a, const PALETTEENTRY& b) {
    return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
}

Palette* SelectedPalette(const Dc& dc) {
    Palette* p = FindPalette(dc.palette);
    return p ? p : FindPalette(StockObject(DEFAULT_PALETTE));
}

}  // namespace

HPALETTE WINAPI SelectPalette(HDC hdc, HPALETTE hPal, BOOL bForceBkgd) {
    Dc* dc = FindDc(hdc);
    if (!dc || !FindPalette(hPal)) return nullptr;
    HPALETTE previous = FindPalette(dc->palette) ? dc->palette : StockObject(DEFAULT_PALETTE);
    dc->palette = hPal;
    dc->palette_background = bForceBkgd != FALSE;
    return previous;
}

// A foreground realisation on a screen DC gives the palette every free
// entry of the system palette: colours that are already there exactly are
// shared (unless PC_NOCOLLAPSE or PC_RESERVED asks for an entry of its own),
// the others take free entries in ascending order while any are left, and
// the rest fall back to the nearest colour. Returns the entries placed.
UINT WINAPI RealizePalette(HDC hdc) {
    Dc* dc = FindDc(hdc);
    if (!dc) return GDI_ERROR;
    Palette* pal = SelectedPalette(*dc);
    if (!IsPaletteDisplay()) return UINT(pal->entries.size());
    if (dc->memory || dc->palette_background || pal->stock) return 0;

    State& s = GdiState();
    const Palette::Steady& steady = pal->steady;
    if (steady.system_serial == s.system_serial && steady.use == s.use &&
        steady.entries.size() == pal->entries.size() &&
        std::memcmp(steady.entries.data(), pal->entries.data(), pal->entries.size() * sizeof(PALETTEENTRY)) ==
            0)
        return steady.placed;
    bool taken[256];
    for (int i = 0; i < 256; ++i) taken[i] = IsReserved(s.use, i);
    int next_free = 0;
    UINT placed = 0;
    bool changed = false;
    for (const PALETTEENTRY& e : pal->entries) {
        if (e.peFlags & PC_EXPLICIT) continue;
        if (!(e.peFlags & (PC_NOCOLLAPSE | PC_RESERVED))) {
            bool shared = false;
            for (int i = 0; i < 256 && !shared; ++i) shared = taken[i] && SameColour(s.system[i], e);
            if (shared) continue;
        }
        while (next_free < 256 && taken[next_free]) ++next_free;
        if (next_free == 256) continue;
        PALETTEENTRY placed_entry{e.peRed, e.peGreen, e.peBlue, 0};
        if (!SameColour(s.system[next_free], placed_entry)) changed = true;
        s.system[next_free] = placed_entry;
        taken[next_free] = true;
        ++placed;
    }
    if (changed) {
        ++s.system_serial;
        PublishSystemPalette();
    } else {
        pal->steady = Palette::Steady{pal->entries, s.system_serial, s.use, placed};
    }
    return placed;
}

UINT WINAPI GetSystemPaletteEntries(HDC hdc, UINT iStart, UINT cEntries, LPPALETTEENTRY pPalEntries) {
    if (!FindDc(hdc) || !IsPaletteDisplay()) return 0;
    if (!pPalEntries) return 256;
    if (iStart >= 256) return 0;
    UINT n = std::min<UINT>(cEntries, 256 - iStart);
    std::memcpy(pPalEntries, GdiState().system + iStart, n * sizeof(PALETTEENTRY));
    return n;
}

UINT WINAPI SetSystemPaletteUse(HDC hdc, UINT use) {
    if (!FindDc(hdc) || !IsPaletteDisplay()) return SYSPAL_ERROR;
    if (use != SYSPAL_STATIC && use != SYSPAL_NOSTATIC && use != SYSPAL_NOSTATIC256) return SYSPAL_ERROR;
    State& s = GdiState();
    UINT previous = s.use;
    s.use = use;
    // Giving the static entries back restores their colours; the entries
    // freed by the other uses keep theirs until a palette is realised.
    if (use == SYSPAL_STATIC) {
        const PALETTEENTRY* statics = StaticColors();
        bool changed = false;
        for (int i = 0; i < 10; ++i) {
            for (int at : {i, 246 + i}) {
                const PALETTEENTRY& want = statics[at < 10 ? at : at - 236];
                if (!SameColour(s.system[at], want) || s.system[at].peFlags) changed = true;
                s.system[at] = want;
            }
        }
        if (changed) {
            ++s.system_serial;
            PublishSystemPalette();
        }
    }
    return previous;
}

UINT WINAPI GetSystemPaletteUse(HDC hdc) {
    if (!FindDc(hdc) || !IsPaletteDisplay()) return SYSPAL_ERROR;
    return GdiState().use;
}
