// Small fixtures shared by the GDI tests: a fresh display of either kind,
// window DCs with chosen clip lists, palettes and 8-bit sections.
#ifndef AUTORUN_TESTS_GDI_GDI_FIXTURE_H
#define AUTORUN_TESTS_GDI_GDI_FIXTURE_H

#include <windows.h>

#include <platform/backend.h>

#include "gdi32/gdi_internal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace autorun::test::gdi {

using autorun::platform::DisplayKind;
using autorun::platform::Screen;

// Installs a fresh headless display of the given kind and size.
Screen& InstallDisplay(DisplayKind kind, int width, int height);

// What the screen holds before a test draws: a colour no test draws with.
constexpr uint32_t kUntouchedRgb = 0x123456;
constexpr uint8_t kUntouchedIndex = 3;

inline std::vector<PALETTEENTRY> Entries(std::initializer_list<COLORREF> colours, BYTE flags = 0) {
    std::vector<PALETTEENTRY> out;
    for (COLORREF c : colours) out.push_back({GetRValue(c), GetGValue(c), GetBValue(c), flags});
    return out;
}

inline HPALETTE MakePalette(const std::vector<PALETTEENTRY>& entries) {
    std::vector<uint8_t> block(sizeof(LOGPALETTE) + entries.size() * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = WORD(entries.size());
    if (!entries.empty()) std::memcpy(lp->palPalEntry, entries.data(), entries.size() * sizeof(PALETTEENTRY));
    return CreatePalette(lp);
}

// A BITMAPINFO with room for 256 colour entries (RGBQUADs or WORD indices).
struct SectionInfo {
    BITMAPINFOHEADER header{};
    uint8_t table[256 * sizeof(RGBQUAD)] = {};

    SectionInfo(LONG width, LONG height) {
        header.biSize = sizeof(BITMAPINFOHEADER);
        header.biWidth = width;
        header.biHeight = height;
        header.biPlanes = 1;
        header.biBitCount = 8;
        header.biCompression = BI_RGB;
    }
    const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(this); }
    void SetRgb(int i, COLORREF c) {
        reinterpret_cast<RGBQUAD*>(table)[i] = RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0};
    }
    void SetIndex(int i, WORD index) { reinterpret_cast<WORD*>(table)[i] = index; }
    void OneToOne() {
        for (int i = 0; i < 256; ++i) SetIndex(i, WORD(i));
    }
};

// The name of a case that runs on one kind of display.
inline std::string DisplayName(DisplayKind kind) {
    return kind == DisplayKind::TrueColor ? "TrueColor" : "Palette";
}
inline std::string DisplayCaseName(const ::testing::TestParamInfo<DisplayKind>& info) {
    return DisplayName(info.param);
}

inline uint32_t Rgb(COLORREF c) {
    return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

class GdiTest : public ::testing::Test {
protected:
    Screen& Start(DisplayKind kind, int width = 64, int height = 48) {
        screen_ = &InstallDisplay(kind, width, height);
        ClearScreen();
        return *screen_;
    }
    // Puts the untouched colour back everywhere, keeping every GDI object.
    void ClearScreen() {
        std::fill(screen_->rgb.begin(), screen_->rgb.end(), kUntouchedRgb);
        std::fill(screen_->index.begin(), screen_->index.end(), kUntouchedIndex);
        ++screen_->generation;  // written behind the window system's back
    }
    // A window DC whose (0, 0) is at origin, clipped to clip (screen coordinates).
    HDC WindowDc(POINT origin, std::vector<RECT> clip) {
        autorun::platform::DrawTarget t;
        t.origin = origin;
        t.clip = std::move(clip);
        HDC dc = autorun::platform::CreateWindowDC(t);
        dcs_.push_back(dc);
        return dc;
    }
    void TearDown() override {
        for (HDC dc : dcs_) autorun::platform::DestroyWindowDC(dc);
    }
    bool Untouched(int x, int y) const {
        size_t at = size_t(y) * size_t(screen_->width) + size_t(x);
        return screen_->kind == DisplayKind::TrueColor ? screen_->rgb[at] == kUntouchedRgb
                                                       : screen_->index[at] == kUntouchedIndex;
    }
    Screen* screen_ = nullptr;
    std::vector<HDC> dcs_;
};

}  // namespace autorun::test::gdi

#endif
