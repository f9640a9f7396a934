// The cost of one full redraw as the menu's timer does it, and of the
// transparent blit alone, each beside a memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <pictures/bmp.h>
#include "canvas_test_app.h"
#include "desktop.h"
#include "menucanvas.h"
#include "roster.h"

namespace {

using autorun::pictures::IndexedImage;

// The main menu's nine buttons: cell size and place.
using Button = autorun::test::RosterButton;
const std::vector<Button> kButtons = autorun::test::MainMenuRoster();

std::vector<uint32_t> Colors() {
    std::vector<uint32_t> c = {0xFF0000};
    for (uint32_t i = 1; i < 200; ++i) c.push_back(0x030507u * i + 0x102030u);
    return c;
}

IndexedImage BackgroundPicture() {
    IndexedImage p(640, 480, Colors());
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) p.At(x, y) = static_cast<uint8_t>(1 + (x * 3 + y * 7) % 199);
    return p;
}

// Three cells; about a quarter of every cell is key red, as around the
// lettering of a real button.
IndexedImage StripPicture(int w, int h) {
    IndexedImage p(w * 3, h, Colors());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * 3; ++x) {
            const int cx = x % w;
            const bool key = cx < w / 8 || cx >= w - w / 8 || (cx * 5 + y * 3) % 9 == 0;
            p.At(x, y) = key ? 0 : static_cast<uint8_t>(1 + (x + y) % 199);
        }
    return p;
}

struct Fixture {
    autorun::test::TempDir dir{"canvas-bench"};
    std::unique_ptr<autorun::test::canvas::Desktop> desktop;
    std::unique_ptr<autorun::test::canvas::CRecordingParent> parent;
    std::unique_ptr<CMenuCanvas> canvas;
    size_t cellBytes = 0;

    Fixture() {
        autorun::test::canvas::EnsureTestApp().SetHelpFilePath(dir.Win32() + "AUTORUN.HLP");
        desktop = std::make_unique<autorun::test::canvas::Desktop>(autorun::test::canvas::Display::TrueColor,
                                                                   640, 480);
        parent = std::make_unique<autorun::test::canvas::CRecordingParent>();
        parent->CreatePopup(640, 480);
        autorun::pictures::WriteBmp8(dir.File("bg.bmp"), BackgroundPicture());
        canvas = std::make_unique<CMenuCanvas>(parent.get(), nullptr);
        canvas->SetBackground("bg.bmp");
        int i = 0;
        for (const Button& b : kButtons) {
            const std::string name = "b" + std::to_string(i++) + ".bmp";
            autorun::pictures::WriteBmp8(dir.File(name), StripPicture(b.w, b.h));
            CSprite* s = canvas->AddSprite(canvas->m_strBaseDir + name.c_str(), b.w, b.h, 3, 1, 255);
            s->SetPosAndPhase(b.x, b.y, 1, 1);
            cellBytes += static_cast<size_t>(b.w) * b.h;
        }
    }
    ~Fixture() {
        canvas->DestroyWindow();
        canvas.reset();
        parent->DestroyWindow();
    }
};

// Bytes a full redraw moves: the background into both buffers, every cell,
// and the scene to the screen.
size_t RedrawBytes(const Fixture& f) {
    return 3 * size_t{640} * 480 + f.cellBytes;
}

void BM_FullRedraw(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        f.canvas->RestoreBackground();
        f.canvas->DrawSprites();
        f.canvas->Paint();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * RedrawBytes(f)));
}
BENCHMARK(BM_FullRedraw);

// The three stages of the redraw on their own, to tell where time goes.
void BM_RedrawStage(benchmark::State& state) {
    Fixture f;
    const int stage = static_cast<int>(state.range(0));
    for (auto _ : state) {
        if (stage == 0) {
            f.canvas->RestoreBackground();
        } else if (stage == 1) {
            f.canvas->DrawSprites();
        } else {
            f.canvas->InvalidateRect(NULL, FALSE);
            f.canvas->Paint();
        }
        benchmark::ClobberMemory();
    }
    state.SetLabel(stage == 0 ? "RestoreBackground" : stage == 1 ? "DrawSprites" : "Paint");
}
BENCHMARK(BM_RedrawStage)->Arg(0)->Arg(1)->Arg(2);

// Arg 0: the bytes read from the 8-bit buffers and strips; arg 1: the
// bytes written, the true-colour screen taking four per pixel.
void BM_FullRedrawMemcpy(benchmark::State& state) {
    Fixture f;
    const size_t n = RedrawBytes(f) + (state.range(0) == 1 ? 3 * size_t{640} * 480 : 0);
    std::vector<uint8_t> src(n, 1), dst(n);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), n);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * n));
}
BENCHMARK(BM_FullRedrawMemcpy)->Arg(0)->Arg(1);

CSprite* Nth(CPtrList& list, int n) {
    POSITION pos = list.GetHeadPosition();
    void* p = nullptr;
    for (int i = 0; i <= n && pos != NULL; ++i) p = list.GetNext(pos);
    return static_cast<CSprite*>(p);
}

// The widest button's cell into the scene buffer, and the same rows copied
// with memcpy between the same bitmaps.
void BM_TransparentBlit255x46(benchmark::State& state) {
    Fixture f;
    CSprite* s = Nth(f.canvas->m_SpriteList, 6);
    CDIBitmap* scene = f.canvas->GetSceneBuffer();
    for (auto _ : state) {
        s->TransparentBlit(scene, 343, 392, 255, 46, 255, 0);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * 255 * 46));
}
BENCHMARK(BM_TransparentBlit255x46);

void BM_Memcpy255x46(benchmark::State& state) {
    Fixture f;
    CSprite* s = Nth(f.canvas->m_SpriteList, 6);
    CDIBitmap* scene = f.canvas->GetSceneBuffer();
    for (auto _ : state) {
        BYTE* d = scene->GetPixelAddress(343, 392 + 45);
        const BYTE* src = s->GetPixelAddress(255, 45);
        for (int j = 0; j < 46; ++j) {
            std::memcpy(d, src, 255);
            d += scene->GetStride();
            src += s->GetStride();
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * 255 * 46));
}
BENCHMARK(BM_Memcpy255x46);

}  // namespace

BENCHMARK_MAIN();
