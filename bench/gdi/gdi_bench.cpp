// BitBlt of a 640x480 8-bit section to the screen, against memcpy of the
// bytes the screen receives.
#include <windows.h>

#include <platform/backend.h>

#include "gdi32/gdi_internal.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace autorun::platform;

constexpr int kW = 640, kH = 480;

// A backend that only holds a screen: the cost measured is the GDI's.
class ScreenOnly : public Backend {
public:
    explicit ScreenOnly(DisplayKind kind) { screen_.Resize(kW, kH, kind); }
    Screen& screen() override { return screen_; }
    void Present(const RECT&) override {}
    uint64_t NowMs() override { return 0; }
    bool PollEvent(InputEvent*) override { return false; }
    bool WaitForEvent(uint64_t, InputEvent*) override { return false; }
    void PlayWave(const std::string&, const Wave&) override {}
    void PlayDefaultSound() override {}
    void StopSound() override {}
    bool StartProgram(const StartRequest&) override { return false; }
    void SetCursorShape(CursorShape) override {}
    void TopLevelChanged(const TopLevelState&) override {}
    void MessageBoxShown(const std::string&, const std::string&) override {}
    void QuitPosted(int) override {}

private:
    Screen screen_;
};

struct Scene {
    HDC screen_dc = nullptr;
    HDC mem = nullptr;
    HBITMAP section = nullptr;
    uint8_t* pixels = nullptr;

    // identity: on the palette display, a section whose colours are the
    // system palette's (the program's case); otherwise arbitrary colours.
    Scene(DisplayKind kind, bool identity) {
        InstallBackend(std::make_unique<ScreenOnly>(kind));
        DrawTarget target;
        target.clip = {{0, 0, kW, kH}};
        screen_dc = CreateWindowDC(target);
        struct {
            BITMAPINFOHEADER h;
            RGBQUAD colors[256];
        } info = {};
        info.h = {sizeof(BITMAPINFOHEADER), kW, kH, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
        PALETTEENTRY sys[256];
        bool have_sys = GetSystemPaletteEntries(screen_dc, 0, 256, sys) == 256;
        for (int i = 0; i < 256; ++i) {
            if (identity && have_sys)
                info.colors[i] = {sys[i].peBlue, sys[i].peGreen, sys[i].peRed, 0};
            else
                info.colors[i] = {BYTE(i), BYTE(255 - i), BYTE(i * 3), 0};
        }
        void* bits = nullptr;
        section = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits,
                                   nullptr, 0);
        auto* px = static_cast<uint8_t*>(bits);
        pixels = px;
        for (int i = 0; i < kW * kH; ++i) px[i] = uint8_t(i * 7);
        mem = CreateCompatibleDC(screen_dc);
        SelectObject(mem, section);
    }
    ~Scene() {
        DeleteDC(mem);
        DeleteObject(section);
        DestroyWindowDC(screen_dc);
        UninstallBackend();
    }
};

// changing: every row of the picture differs from the last copy, so nothing
// can be skipped (the menu's own ticks copy the same picture again).
void Blit(benchmark::State& state, DisplayKind kind, bool identity, size_t bytes_per_pixel,
          bool changing = false) {
    Scene scene(kind, identity);
    for (auto _ : state) {
        if (changing) {
            for (int y = 0; y < kH; ++y) ++scene.pixels[size_t(y) * kW];
        }
        BitBlt(scene.screen_dc, 0, 0, kW, kH, scene.mem, 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * int64_t(bytes_per_pixel));
}

void BM_BitBltTrueColour(benchmark::State& state) {
    Blit(state, DisplayKind::TrueColor, false, 4);
}
void BM_BitBltTrueColourChanging(benchmark::State& state) {
    Blit(state, DisplayKind::TrueColor, false, 4, true);
}
void BM_BitBltPaletteIdentity(benchmark::State& state) {
    Blit(state, DisplayKind::Palette, true, 1);
}
void BM_BitBltPaletteTranslated(benchmark::State& state) {
    Blit(state, DisplayKind::Palette, false, 1);
}

void Memcpy(benchmark::State& state, size_t bytes) {
    std::vector<uint8_t> src(bytes, 1), dst(bytes);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), bytes);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

// The bytes the true-colour screen receives, and those of the palette screen.
void BM_Memcpy640x480x4(benchmark::State& state) {
    Memcpy(state, size_t(kW) * kH * 4);
}
void BM_Memcpy640x480(benchmark::State& state) {
    Memcpy(state, size_t(kW) * kH);
}

BENCHMARK(BM_BitBltTrueColour);
BENCHMARK(BM_BitBltTrueColourChanging);
BENCHMARK(BM_Memcpy640x480x4);
BENCHMARK(BM_BitBltPaletteIdentity);
BENCHMARK(BM_BitBltPaletteTranslated);
BENCHMARK(BM_Memcpy640x480);

}  // namespace

BENCHMARK_MAIN();
