// The SDL window on SDL's offscreen driver: what reaches its framebuffer is
// the screen under the window, for every changed rectangle (their edges
// included) and for nothing that was not marked changed.
#include <gtest/gtest.h>

#include "sdl_window.h"

#include <SDL.h>

#include <vector>

namespace {

using autorun::platform::DisplayKind;
using autorun::platform::Screen;
using autorun::platform::TopLevelState;
using autorun::platform::sdl::SdlWindow;

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override {
        window_.reset();
        SDL_Quit();
    }

    void Show(DisplayKind kind, RECT rect) {
        screen_.Resize(64, 48, kind);
        for (int i = 0; i < 256; ++i) screen_.system_palette[i] = {BYTE(i), BYTE(255 - i), BYTE(i * 7), 0};
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) Put(x, y, uint32_t(x * 4 + y * 1000 + 1));
        window_ = std::make_unique<SdlWindow>();
        TopLevelState state;
        state.hwnd = reinterpret_cast<HWND>(uintptr_t{1});
        state.rect = rect;
        state.visible = true;
        state.title = "test";
        window_->Update(state);
        ASSERT_NE(window_->sdl_id(), 0u) << SDL_GetError();
        window_->Flush(screen_);
        rect_ = rect;
    }

    void Put(int x, int y, uint32_t v) {
        const size_t at = size_t(y) * 64 + size_t(x);
        if (screen_.kind == DisplayKind::Palette)
            screen_.index[at] = uint8_t(v);
        else
            screen_.rgb[at] = v & 0xFFFFFF;
    }

    // The framebuffer's pixel at screen (x, y), as 0x00RRGGBB.
    uint32_t Shown(int x, int y) {
        SDL_Surface* fb = SDL_GetWindowSurface(SDL_GetWindowFromID(window_->sdl_id()));
        EXPECT_NE(fb, nullptr);
        if (fb == nullptr) return 0xFFFFFFFF;
        Uint8 r, g, b;
        const auto* row = static_cast<const uint8_t*>(fb->pixels) + size_t(y - rect_.top) * fb->pitch;
        SDL_GetRGB(reinterpret_cast<const uint32_t*>(row)[x - rect_.left], fb->format, &r, &g, &b);
        return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
    }

    // Every pixel of the window shows the screen, black where the window is off it.
    void ExpectWindowShowsScreen() {
        for (int y = rect_.top; y < rect_.bottom; ++y)
            for (int x = rect_.left; x < rect_.right; ++x) {
                const bool on = x < 64 && y < 48;
                ASSERT_EQ(Shown(x, y), on ? screen_.PixelRGB(x, y) : 0u) << x << "," << y;
            }
    }

    Screen screen_;
    std::unique_ptr<SdlWindow> window_;
    RECT rect_{};
};

TEST_F(SdlWindowTest, ChangedRectanglesReachTheFramebufferEdgesIncludedAndNothingElse) {
    for (DisplayKind kind : {DisplayKind::TrueColor, DisplayKind::Palette}) {
        Show(kind, {10, 5, 42, 29});
        ExpectWindowShowsScreen();
        if (HasFatalFailure()) return;
        // Corners and edges of the window and of each rectangle, two rectangles
        // far apart, two that touch (merged), and one pixel never marked.
        const RECT marked[] = {
            {10, 5, 11, 6}, {41, 28, 42, 29}, {15, 7, 20, 9}, {20, 7, 22, 12}, {30, 20, 42, 21}};
        for (const RECT& r : marked) {
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) Put(x, y, uint32_t(7 + x + y));
            window_->MarkDirty(r);
        }
        const uint32_t before = Shown(25, 15);
        Put(25, 15, 99);
        window_->Flush(screen_);
        EXPECT_EQ(Shown(25, 15), before) << "an unmarked pixel was sent";
        Put(25, 15, uint32_t(4 * 25 + 15 * 1000 + 1));  // as the window still shows it
        ExpectWindowShowsScreen();
        if (HasFatalFailure()) return;
    }
}

TEST_F(SdlWindowTest, ManyRectanglesAndAWindowPartlyOffTheScreen) {
    Show(DisplayKind::TrueColor, {40, 30, 72, 54});  // runs off the 64 x 48 screen
    ExpectWindowShowsScreen();
    if (HasFatalFailure()) return;
    // More rectangles than the window keeps apart: presented as one.
    for (int i = 0; i < 20; ++i) {
        const int x = 40 + (i * 5) % 24, y = 30 + (i * 3) % 18;
        Put(x, y, uint32_t(0x10203 * (i + 1)));
        window_->MarkDirty({x, y, x + 1, y + 1});
    }
    window_->MarkDirty({60, 44, 80, 60});  // partly off the screen
    window_->Flush(screen_);
    ExpectWindowShowsScreen();
}

// A screen that keeps only the window's pixels lends them to its
// framebuffer; they come back whole when the window changes size or goes.
TEST_F(SdlWindowTest, PixelsLentToTheFramebufferComeBackOnResizeAndDestroy) {
    screen_.Resize(64, 48, DisplayKind::TrueColor, /*sparse_screen=*/true);
    rect_ = {8, 4, 40, 28};
    screen_.Store(rect_);
    auto paint = [&](uint32_t base) {
        for (int y = rect_.top; y < rect_.bottom; ++y)
            for (int x = rect_.left; x < rect_.right; ++x) screen_.rgb[screen_.At(x, y)] = base + x + y * 64;
    };
    paint(0x10000);
    window_ = std::make_unique<SdlWindow>();
    TopLevelState state;
    state.hwnd = reinterpret_cast<HWND>(uintptr_t{1});
    state.rect = rect_;
    state.visible = true;
    state.title = "test";
    window_->Update(state);
    window_->Flush(screen_);
    ASSERT_TRUE(screen_.rgb.lent());
    ExpectWindowShowsScreen();
    if (HasFatalFailure()) return;
    paint(0x20000);
    window_->MarkDirty(rect_);
    window_->Flush(screen_);
    ExpectWindowShowsScreen();
    if (HasFatalFailure()) return;

    // Wider: the layer keeps the new area first, then the window follows.
    rect_ = {8, 4, 56, 28};
    screen_.Store(rect_);
    EXPECT_EQ(screen_.PixelRGB(39, 27), 0x20000u + 39 + 27 * 64);
    state.rect = rect_;
    window_->Update(state);
    paint(0x30000);
    window_->Flush(screen_);
    EXPECT_TRUE(screen_.rgb.lent());
    ExpectWindowShowsScreen();
    if (HasFatalFailure()) return;

    // A size the layer has not stored: the framebuffer is SDL's to replace.
    state.rect = {8, 4, 30, 20};
    window_->Update(state);
    EXPECT_FALSE(screen_.rgb.lent());
    EXPECT_EQ(screen_.PixelRGB(55, 27), 0x30000u + 55 + 27 * 64);
    window_->Flush(screen_);
    window_.reset();
    EXPECT_FALSE(screen_.rgb.lent());
    EXPECT_EQ(screen_.PixelRGB(8, 4), 0x30000u + 8 + 4 * 64);
}

}  // namespace
