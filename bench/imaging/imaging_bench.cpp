// The per-picture costs of the canvas's full redraw and of a background
// change, each against a memcpy of the bytes it moves.
#include <afxwin.h>

#include <dibitmap.h>

#include <platform/headless.h>

#include <benchmark/benchmark.h>

#include <pictures/bmp.h>

#include "message_box_app.h"

#include <cstring>
#include <vector>

namespace {

autorun::test::MessageBoxApp theApp;

// Palettes and the identity step as on the 8-bit display the menu was made for.
void UsePaletteDisplay() {
    autorun::platform::HeadlessOptions options;
    options.display = autorun::platform::DisplayKind::Palette;
    autorun::platform::InstallHeadless(options);
}

const int kWidth = 640, kHeight = 480, kPixels = kWidth * kHeight;

// An 8-bit 640 x 480 BMP with 256 distinct colours and varied pixels;
// `reversed` stores the same colours in the opposite order.
std::vector<BYTE> PictureFile(bool reversed = false) {
    autorun::pictures::IndexedImage image(kWidth, kHeight);
    for (int k = 0; k < 256; ++k) {
        const int i = reversed ? 255 - k : k;
        image.colors.push_back(autorun::pictures::MakeColor(BYTE(i * 7 + 3), BYTE(255 - i), BYTE(i)));
    }
    // Scattered values in the order the rows are stored, bottom row first.
    for (int i = 0; i < kPixels; ++i)
        image.At(i % kWidth, kHeight - 1 - i / kWidth) = BYTE((i * 2654435761u) >> 24);
    return autorun::pictures::EncodeBmp8(image);
}

struct Picture {
    std::vector<BYTE> file;
    CDIBitmap bmp;
    explicit Picture(bool reversed = false) : file(PictureFile(reversed)) {
        CMemFile f(file.data(), UINT(file.size()));
        bmp.Read(&f);
    }
};

// A 640 x 480 buffer over memory it owns, like the canvas's DIB sections.
struct Buffer {
    std::vector<BYTE> memory = std::vector<BYTE>(kPixels);
    CDIBitmap bmp;
    explicit Buffer(const CDIBitmap& like) { bmp.AttachBits(like.GetInfo(), memory.data()); }
};

void BM_Read(benchmark::State& state) {
    UsePaletteDisplay();
    std::vector<BYTE> file = PictureFile();
    for (auto _ : state) {
        CMemFile f(file.data(), UINT(file.size()));
        CDIBitmap bmp;
        benchmark::DoNotOptimize(bmp.Read(&f));
    }
    state.SetBytesProcessed(state.iterations() * int64_t(file.size()));
}

void BM_ReadMemcpy(benchmark::State& state) {
    std::vector<BYTE> file = PictureFile();
    std::vector<BYTE> copy(file.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), file.data(), file.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(file.size()));
}

void BM_MapToPalette(benchmark::State& state) {
    UsePaletteDisplay();
    Picture p;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.bmp.MapToPalette(p.bmp.GetPalette()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kPixels);
}

// Every pixel renumbered: mapped to the reversed palette and back, so each
// call pays the per-pixel lookup as well as the 256 nearest-colour searches.
void BM_MapToPaletteRemap(benchmark::State& state) {
    UsePaletteDisplay();
    Picture p, reversed(true);
    bool flip = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.bmp.MapToPalette(flip ? p.bmp.GetPalette() : reversed.bmp.GetPalette()));
        flip = !flip;
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kPixels);
}

void BM_TileTo(benchmark::State& state) {
    UsePaletteDisplay();
    Picture p;
    Buffer dest(p.bmp);
    for (auto _ : state) {
        p.bmp.TileTo(NULL, &dest.bmp);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kPixels);
}

void BM_TileToSmallTiles(benchmark::State& state) {
    UsePaletteDisplay();
    Picture p;
    Buffer dest(p.bmp);
    const RECT tile = {0, 0, 64, 48};
    for (auto _ : state) {
        p.bmp.TileTo(&tile, &dest.bmp);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kPixels);
}

void BM_CopyRectTo(benchmark::State& state) {
    UsePaletteDisplay();
    Picture p;
    Buffer dest(p.bmp);
    for (auto _ : state) {
        p.bmp.CopyRectTo(NULL, &dest.bmp);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kPixels);
}

void BM_PixelsMemcpy(benchmark::State& state) {
    std::vector<BYTE> src(kPixels, 1), dest(kPixels);
    for (auto _ : state) {
        std::memcpy(dest.data(), src.data(), kPixels);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kPixels);
}

BENCHMARK(BM_Read);
BENCHMARK(BM_ReadMemcpy);
BENCHMARK(BM_MapToPalette);
BENCHMARK(BM_MapToPaletteRemap);
BENCHMARK(BM_TileTo);
BENCHMARK(BM_TileToSmallTiles);
BENCHMARK(BM_CopyRectTo);
BENCHMARK(BM_PixelsMemcpy);

}  // namespace

BENCHMARK_MAIN();
