// The canvas composing scenes on the headless screen, on a palette and on a
// true-colour display. Every expectation comes from the fixture pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include <pictures/bmp.h>
#include "canvas_test_app.h"
#include "desktop.h"
#include "menucanvas.h"
#include <pictures/png.h>
#include "scene.h"

namespace autorun::test::canvas {
namespace {

using autorun::pictures::WriteBmp8;

// Held as 0x00RRGGBB, like the fixture palettes, while a COLORREF keeps red in its low byte;
// 0xFF0000 here and 255 below are therefore the same pure red.
const uint32_t kRed = 0xFF0000;  // the key colour, COLORREF 255
const COLORREF kKeyColor = 255;

// Colours of every fixture: none black or white, so that they never meet
// the screen's scribble; red only where it is to be transparent.
std::vector<uint32_t> FixtureColors() {
    // Red sits at index 0 and every entry is distinct, so a pixel drawn from the wrong index shows
    // up as a wrong colour.
    return {kRed,     0x2040A0, 0x30A050, 0xC08020, 0x6040C0, 0x20B0B0, 0xA03070, 0x708090,
            0x405010, 0xD0C040, 0x104060, 0x90E0A0, 0x5A2A0A, 0x3C3CF0, 0xE07050, 0x80C020};
}

// A background whose pattern repeats neither along its rows nor its columns.
IndexedImage Background(int width, int height, int seed) {
    IndexedImage p(width, height, FixtureColors());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The remainder runs from 0 to 14 and the 1 shifts it to 1 to 15, so index 0, the key
            // red, never occurs in a background. For x = 7, y = 5, seed 0: 7 / 3 = 2, 2 * (5 / 2)
            // = 4, and the index is 1 + 6 = 7.
            p.At(x, y) = static_cast<uint8_t>(1 + (x / 3 + 2 * (y / 2) + seed) % 15);
        }
    }
    return p;
}

// A strip of three cells, with its colours in another order than the
// background's (so mapping to the background's palette has work to do), a
// key-coloured frame and a checkered key pattern inside.
IndexedImage Strip(int cellW, int cellH, int seed) {
    std::vector<uint32_t> colors = FixtureColors();
    std::reverse(colors.begin(), colors.end());
    IndexedImage p(cellW * 3, cellH, colors);
    // Reversing the colours moved red from index 0 to the last entry, 15.
    const uint8_t red = static_cast<uint8_t>(colors.size() - 1);
    for (int y = 0; y < cellH; ++y) {
        for (int x = 0; x < cellW * 3; ++x) {
            const int cx = x % cellW;
            const bool key = cx == 0 || y == 0 || cx == cellW - 1 || y == cellH - 1 || (cx + y) % 5 == 0;
            // The remainder stays within 0 to 14, so a pixel that is not key never lands on red at
            // 15. The 4 per cell makes the phases differ: with seed 1, the pixel at cx = 1, y = 1
            // is 3 in the first cell, 7 in the second and 11 in the third, so drawing the wrong
            // phase is noticed.
            p.At(x, y) = key ? red : static_cast<uint8_t>((x / cellW * 4 + cx + y + seed) % 15);
        }
    }
    return p;
}

// Gives each test its own directory, headless desktop and 640 by 480 parent window. Tests write
// their pictures first, then call MakeCanvas, position sprites, scribble over the screen, draw and
// paint, and finally compare the screen with an ExpectedScene built from the same pictures.
class CanvasTest : public ::testing::TestWithParam<Display> {
protected:
    void SetUp() override {
        m_app = &EnsureTestApp();
        // The app object is not owned by the fixture, so entries from an earlier test are dropped
        // before this one checks that boxes is empty.
        m_app->boxes.clear();
        m_dir = std::make_unique<TempDir>(std::string("canvas-") + DisplayName(GetParam()));
        // The canvas takes its base directory from the help file path when it is constructed, so
        // the path has to point into the test's directory before MakeCanvas runs.
        m_app->SetHelpFilePath(m_dir->Win32() + "AUTORUN.HLP");
        m_desktop = std::make_unique<Desktop>(GetParam(), kScreenW, kScreenH);
        m_parent = std::make_unique<CRecordingParent>();
        // A fatal failure here skips the test body but still runs TearDown, which is why TearDown
        // checks the window pointers before using them.
        ASSERT_TRUE(m_parent->CreatePopup(640, 480));
    }
    // Takes things down in the reverse order of their making: the canvas before its parent, both
    // windows before the desktop. The canvas may already be gone, since some tests destroy it
    // themselves.
    void TearDown() override {
        if (m_canvas) {
            m_canvas->DestroyWindow();
            m_canvas.reset();
        }
        if (m_parent) {
            m_parent->DestroyWindow();
            m_parent.reset();
        }
        m_desktop.reset();
        // Has to come before the reset, so that the pictures named in a failure message are still
        // there to look at.
        if (HasFailure()) m_dir->Keep();
        m_dir.reset();
    }

    // A failed write marks the test as failed, but the assertion returns only from this helper and
    // the test body goes on.
    void Write(const std::string& name, const IndexedImage& p) {
        ASSERT_TRUE(WriteBmp8(m_dir->File(name), p));
    }
    // A test that needs a second canvas destroys the window and resets m_canvas first, so that no
    // live window is left behind when the pointer is replaced.
    void MakeCanvas() { m_canvas = std::make_unique<CMenuCanvas>(m_parent.get(), nullptr); }
    // Unlike SetBackground, which the tests give a bare file name, AddSprite gets the base
    // directory in front of the name. The 3 matches the three cells of Strip. The tests use the
    // returned pointer but never delete it.
    CSprite* Add(const std::string& name, int cellW, int cellH) {
        return m_canvas->AddSprite(m_canvas->m_strBaseDir + name.c_str(), cellW, cellH, 3, 1, kKeyColor);
    }

    // Compares the screen with the expectation inside `area`; on a mismatch
    // writes both pictures beside each other as PNG files and says where.
    void ExpectScreen(const ExpectedScene& scene, const RECT& area, uint32_t outside, const char* what) {
        int bad = 0;
        std::ostringstream first;
        for (int y = 0; y < scene.height(); ++y) {
            for (int x = 0; x < scene.width(); ++x) {
                const POINT pt = {x, y};
                // PtInRect leaves out the right and bottom edges, so an area of (0, 0, 160, 120)
                // ends at pixel (159, 119). With an empty area every pixel must still hold the
                // scribble, which is how tests assert that nothing was copied.
                const uint32_t want = PtInRect(&area, pt) ? scene.At(x, y) : outside;
                const uint32_t got = m_desktop->Pixel(x, y);
                // The count goes up on each mismatch, but only the first one, while bad is still
                // 0, is described.
                if (want != got && bad++ == 0) {
                    first << "first at (" << x << ", " << y << "): want " << std::hex << want << " got "
                          << got;
                }
            }
        }
        if (bad == 0) return;
        const std::string actual = m_dir->File(std::string(what) + "-actual.png");
        m_desktop->SavePng(actual);
        // This failure is not fatal, so the test carries on and can report later steps too.
        // SaveExpected writes its file while the message is being put together.
        ADD_FAILURE() << what << ": " << bad << " pixels differ, " << first.str() << "; actual screen in "
                      << actual << ", expected in " << SaveExpected(scene, area, outside, what);
    }
    std::string SaveExpected(const ExpectedScene& scene, const RECT& area, uint32_t outside,
                             const char* what);

    // Wider than the parent's 640, so pixels that the parent should clip away can still be read
    // from the screen.
    static constexpr int kScreenW = 1024, kScreenH = 768;
    CCanvasTestApp* m_app = nullptr;
    // The members are declared in the order SetUp creates them, so their default destruction also
    // runs from canvas to directory.
    std::unique_ptr<TempDir> m_dir;
    std::unique_ptr<Desktop> m_desktop;
    std::unique_ptr<CRecordingParent> m_parent;
    std::unique_ptr<CMenuCanvas> m_canvas;
};

// Written with the pictures library's PNG writer, from the expectation alone.
std::string CanvasTest::SaveExpected(const ExpectedScene& scene, const RECT& area, uint32_t outside,
                                     const char* what) {
    autorun::pictures::RgbImage image;
    image.width = scene.width();
    image.height = scene.height();
    std::vector<uint32_t>& rgb = image.pixels;
    rgb.resize(static_cast<size_t>(scene.width()) * scene.height());
    for (int y = 0; y < scene.height(); ++y) {
        for (int x = 0; x < scene.width(); ++x) {
            const POINT pt = {x, y};
            // The same choice between scene and scribble as in ExpectScreen; the two must stay
            // alike, or the saved picture would not show what was compared.
            rgb[static_cast<size_t>(y) * scene.width() + x] = PtInRect(&area, pt) ? scene.At(x, y) : outside;
        }
    }
    const std::string path = m_dir->File(std::string(what) + "-expected.png");
    autorun::pictures::WritePng(path, image);
    return path;
}

// Smaller than the 640 by 480 parent in both directions, so clipping by the parent plays no part
// in the tests that use this size.
const int kBgW = 160, kBgH = 120;
const RECT kWholeScene = {0, 0, kBgW, kBgH};

// The first two sprites overlap in (40, 26, 54, 34), where the later one must win except at its
// key pixels. The third starts at (150, 114), so only 10 by 6 of its 24 by 14 pixels lie within
// the background.
TEST_P(CanvasTest, ComposesBackgroundAndSpritesInDrawingOrder) {
    const IndexedImage bg = Background(kBgW, kBgH, 0);
    const IndexedImage a = Strip(24, 14, 1), b = Strip(20, 16, 5);
    Write("bg.bmp", bg);
    Write("a.bmp", a);
    Write("b.bmp", b);
    MakeCanvas();
    ASSERT_TRUE(m_canvas->SetBackground("bg.bmp"));
    CSprite* sa = Add("a.bmp", 24, 14);
    CSprite* sb = Add("b.bmp", 20, 16);
    CSprite* sc = Add("a.bmp", 24, 14);  // partly outside the scene, lower right
    sa->SetPosAndPhase(30, 20, 1, 1);
    sb->SetPosAndPhase(40, 26, 2, 1);  // over sa
    sc->SetPosAndPhase(kBgW - 10, kBgH - 6, 3, 1);
    // Scribbling comes after the setup and before the drawing, so any pixel that Paint does not
    // reach keeps this value.
    const uint32_t outside = m_desktop->Scribble();

    EXPECT_TRUE(m_canvas->RestoreBackground());
    m_canvas->DrawSprites();
    m_canvas->Paint();

    // Made 40 columns and 30 rows larger than the background, so the comparison also covers where
    // the third sprite, ending at (174, 128), would spill over if it were not clipped.
    ExpectedScene scene(kBgW + 40, kBgH + 30, bg);
    scene.Draw({&a, 24, 14, 30, 20, 1, 1}, kRed);
    scene.Draw({&b, 20, 16, 40, 26, 2, 1}, kRed);
    scene.Draw({&a, 24, 14, kBgW - 10, kBgH - 6, 3, 1}, kRed);
    ExpectScreen(scene, kWholeScene, outside, "composed");
    EXPECT_TRUE(m_app->boxes.empty());
}

// A full redraw starts both buffers afresh: a sprite turned off after it was
// drawn, without moving, is gone from the screen with the next one.
TEST_P(CanvasTest, ASpriteDisabledAfterItWasDrawnIsGoneAfterTheNextFullRedraw) {
    const IndexedImage bg = Background(kBgW, kBgH, 5);
    const IndexedImage a = Strip(24, 14, 1), b = Strip(20, 16, 5);
    Write("bg.bmp", bg);
    Write("a.bmp", a);
    Write("b.bmp", b);
    MakeCanvas();
    m_canvas->SetBackground("bg.bmp");
    CSprite* sa = Add("a.bmp", 24, 14);
    CSprite* sb = Add("b.bmp", 20, 16);
    sa->SetPosAndPhase(30, 20, 2, 1);
    sb->SetPosAndPhase(100, 60, 1, 1);
    m_canvas->RestoreBackground();
    m_canvas->DrawSprites();
    m_canvas->Paint();

    // No SetPosAndPhase follows, so the sprite does not erase its own old area; only
    // RestoreBackground can remove it from the scene.
    sa->Enable(FALSE);  // as a change of screen does
    const uint32_t outside = m_desktop->Scribble();
    m_canvas->RestoreBackground();
    m_canvas->DrawSprites();
    m_canvas->Paint();
    ExpectedScene scene(kBgW, kBgH, bg);
    scene.Draw({&b, 20, 16, 100, 60, 1, 1}, kRed);
    ExpectScreen(scene, kWholeScene, outside, "disabled-after-drawn");
}

// The buffers index the display's own palette: on a palette display the
// background is remapped to the system palette, so the copy to the screen
// moves the bytes unchanged; elsewhere they stay the picture's own indices.
TEST_P(CanvasTest, BufferBytesAreTheScreensPaletteIndicesOnAPaletteDisplay) {
    const IndexedImage bg = Background(kBgW, kBgH, 6);
    Write("bg.bmp", bg);
    MakeCanvas();
    m_canvas->SetBackground("bg.bmp");
    m_canvas->RestoreBackground();
    m_canvas->Paint();
    CDIBitmap* scene = m_canvas->GetSceneBuffer();
    ASSERT_NE(scene, nullptr);
    int bad = 0;
    for (int y = 0; y < kBgH; ++y) {
        for (int x = 0; x < kBgW; ++x) {
            const uint8_t byte = *scene->GetPixelAddress(x, y);
            // On the palette display the byte must equal the index the screen holds. On the
            // true-colour display it must equal the index in the fixture picture.
            const uint8_t want = GetParam() == Display::Palette ? m_desktop->Index(x, y) : bg.At(x, y);
            if (byte != want && bad++ == 0) ADD_FAILURE() << "first at " << x << ", " << y;
            // Equal indices alone would not prove that the remapping kept the colours, so the
            // colour on the screen is compared with the picture's own as well.
            ASSERT_EQ(bg.ColorAt(x, y), m_desktop->Pixel(x, y)) << x << ", " << y;
        }
    }
    EXPECT_EQ(bad, 0);
}

TEST_P(CanvasTest, PaintCopiesOnlyWhatWasInvalidated) {
    const IndexedImage bg = Background(kBgW, kBgH, 3);
    const IndexedImage a = Strip(24, 14, 2), b = Strip(20, 16, 7);
    Write("bg.bmp", bg);
    Write("a.bmp", a);
    Write("b.bmp", b);
    MakeCanvas();
    m_canvas->SetBackground("bg.bmp");
    CSprite* sa = Add("a.bmp", 24, 14);
    CSprite* sb = Add("b.bmp", 20, 16);
    sa->SetPosAndPhase(10, 10, 1, 1);
    sb->SetPosAndPhase(100, 60, 1, 1);
    m_canvas->RestoreBackground();
    m_canvas->DrawSprites();
    m_canvas->Paint();

    // Only sb moves and changes phase; sa stays.
    uint32_t outside = m_desktop->Scribble();
    // Moves from (100, 60, 120, 76) to (110, 70, 130, 86), whose union is (100, 60, 130, 86). The
    // part of the old area that is no longer covered must show background again.
    sb->SetPosAndPhase(110, 70, 2, 1);
    m_canvas->DrawSprites();
    m_canvas->Paint();
    ExpectedScene scene(kBgW, kBgH, bg);
    scene.Draw({&a, 24, 14, 10, 10, 1, 1}, kRed);
    scene.Draw({&b, 20, 16, 110, 70, 2, 1}, kRed);
    // Each sprite invalidates the union of the area computed at its last
    // positioning and its current one: sa still (0, 0, 24, 14) with (10, 10,
    // 34, 24), sb (100, 60, 130, 86). The screen changes in exactly those.
    for (int y = 0; y < kBgH; ++y) {
        for (int x = 0; x < kBgW; ++x) {
            const bool inA = x >= 0 && x < 34 && y >= 0 && y < 24;
            const bool inB = x >= 100 && x < 130 && y >= 60 && y < 86;
            ASSERT_EQ((inA || inB) ? scene.At(x, y) : outside, m_desktop->Pixel(x, y)) << x << ", " << y;
        }
    }

    // Nothing invalidated: nothing copied.
    outside = m_desktop->Scribble();
    // The latest Paint left no update area and nothing was drawn since, so the whole screen must
    // keep the new scribble.
    m_canvas->Paint();
    ExpectScreen(ExpectedScene(kBgW, kBgH, bg), RECT{0, 0, 0, 0}, outside, "nothing-invalidated");
}

// SetBackground returns TRUE even for a file that is missing; the failure shows in
// RestoreBackground returning FALSE and in Paint copying nothing. A later successful load must
// hand the new buffers to sprites that already exist.
TEST_P(CanvasTest, FailedBackgroundStopsPaintingUntilOneLoadsAndSpritesFollowTheNewBuffers) {
    const IndexedImage bg1 = Background(kBgW, kBgH, 0), bg2 = Background(kBgW, kBgH, 9);
    const IndexedImage a = Strip(24, 14, 4);
    Write("bg1.bmp", bg1);
    Write("bg2.bmp", bg2);
    Write("a.bmp", a);
    MakeCanvas();
    m_canvas->SetBackground("bg1.bmp");
    CSprite* sa = Add("a.bmp", 24, 14);
    sa->SetPosAndPhase(50, 40, 2, 1);
    m_canvas->DrawSprites();
    CDIBitmap* oldScene = m_canvas->GetSceneBuffer();

    EXPECT_TRUE(m_canvas->SetBackground("missing.bmp"));
    EXPECT_EQ(oldScene, m_canvas->GetSceneBuffer());  // the old buffers stay
    EXPECT_EQ(oldScene, sa->m_pSceneBuffer);
    EXPECT_FALSE(m_canvas->RestoreBackground());
    uint32_t outside = m_desktop->Scribble();
    // Marks the whole window as needing paint, so an untouched screen is due to the failed
    // background and not to an empty update area.
    m_canvas->InvalidateRect(NULL, FALSE);
    m_canvas->DrawSprites();  // still draws into the old scene buffer
    m_canvas->Paint();
    ExpectScreen(ExpectedScene(kBgW, kBgH, bg1), RECT{0, 0, 0, 0}, outside, "after-failed-load");
    RECT update;
    // An update area left in place would make Windows produce WM_PAINT again and again.
    EXPECT_FALSE(GetUpdateRect(m_canvas->GetSafeHwnd(), &update, FALSE));  // validated all the same

    ASSERT_TRUE(m_canvas->SetBackground("bg2.bmp"));
    // Sprites hold their own pointers to both buffers, so these must change together with the
    // canvas's, while position, phase and enabled state carry over.
    EXPECT_EQ(m_canvas->GetSceneBuffer(), sa->m_pSceneBuffer);
    EXPECT_EQ(m_canvas->GetBackgroundBuffer(), sa->m_pBackgroundBuffer);
    EXPECT_EQ(2, sa->m_nPhase);
    EXPECT_EQ(TRUE, sa->m_bEnabled);
    outside = m_desktop->Scribble();
    m_canvas->RestoreBackground();
    m_canvas->DrawSprites();
    m_canvas->Paint();
    ExpectedScene scene(kBgW, kBgH, bg2);
    scene.Draw({&a, 24, 14, 50, 40, 2, 1}, kRed);
    ExpectScreen(scene, kWholeScene, outside, "after-new-background");
}

TEST_P(CanvasTest, CanvasTakesTheBackgroundsSizeAndTheParentClipsIt) {
    struct Case {
        int width, height;
    };
    // 800 is wider than the parent's 640 and gets clipped on the screen; 64 by 48 fits whole.
    for (const Case c : {Case{800, 100}, Case{64, 48}}) {
        SCOPED_TRACE(c.width);
        const IndexedImage bg = Background(c.width, c.height, 1);
        Write("bg.bmp", bg);
        MakeCanvas();
        m_canvas->SetBackground("bg.bmp");
        RECT rc;
        m_canvas->GetWindowRect(&rc);
        // The window rectangle keeps the full 800, because clipping by the parent changes what is
        // visible and not the size of the child.
        EXPECT_EQ((RECT{0, 0, c.width, c.height}), rc);
        const uint32_t outside = m_desktop->Scribble();
        m_canvas->RestoreBackground();
        m_canvas->Paint();
        const RECT shown = {0, 0, std::min(c.width, 640), c.height};
        // Reaches 20 columns and 10 rows past the background. For the wide case that is 820
        // columns, of which 640 to 819 must still be scribble.
        ExpectedScene scene(std::min(c.width + 20, kScreenW), c.height + 10, bg);
        ExpectScreen(scene, shown, outside, c.width > 640 ? "wide" : "small");
        m_canvas->DestroyWindow();
        m_canvas.reset();
    }
}

TEST_P(CanvasTest, ErasesTheOldAreaAndInvalidatesOldAndNew) {
    Write("bg.bmp", Background(kBgW, kBgH, 2));
    Write("s.bmp", Strip(40, 20, 3));
    MakeCanvas();
    m_canvas->SetBackground("bg.bmp");
    CSprite* s = Add("s.bmp", 40, 20);
    const HWND hwnd = m_canvas->GetSafeHwnd();
    // Reads the update rectangle and then validates the window, so each call reports only what was
    // invalidated since the one before. Passing FALSE keeps the query from triggering an erase.
    auto update = [&] {
        RECT rc = {0, 0, 0, 0};
        GetUpdateRect(hwnd, &rc, FALSE);
        ValidateRect(hwnd, NULL);
        return rc;
    };
    // Compares the buffers byte by byte over a rectangle without its right and bottom edges; equal
    // bytes mean that no sprite is left there.
    auto sceneEqualsBackground = [&](const RECT& r) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (*m_canvas->GetSceneBuffer()->GetPixelAddress(x, y) !=
                    *m_canvas->GetBackgroundBuffer()->GetPixelAddress(x, y))
                    return false;
        return true;
    };
    // Clears whatever creating the canvas and loading the background left invalid, which would
    // otherwise hide the sprite's own rectangles.
    ValidateRect(hwnd, NULL);

    // First positioning: the area at the initial (0, 0) is erased; the first
    // Draw invalidates it together with the new area.
    s->SetPosAndPhase(100, 50, 1, 1);
    EXPECT_EQ((RECT{0, 0, 0, 0}), update());  // positioning invalidates nothing
    s->Draw();
    // The union of (0, 0, 40, 20) and (100, 50, 140, 70).
    EXPECT_EQ((RECT{0, 0, 140, 70}), update());

    s->SetPosAndPhase(10, 10, 1, 1);
    s->Draw();
    update();
    ASSERT_FALSE(sceneEqualsBackground(RECT{10, 10, 50, 30}));  // the sprite is there
    // The new area starts at x = 50, exactly where the old one ends, so the old area must equal
    // the background at once, before Draw is called.
    s->SetPosAndPhase(50, 10, 1, 1);
    EXPECT_TRUE(sceneEqualsBackground(RECT{10, 10, 50, 30}));
    s->Draw();
    EXPECT_EQ((RECT{10, 10, 90, 30}), update());
    s->Draw();  // again without positioning: the same union again
    EXPECT_EQ((RECT{10, 10, 90, 30}), update());

    // Disabled, or phase 0: nothing drawn, areas invalidated all the same.
    s->SetPosAndPhase(60, 60, 1, 1);
    s->Enable(FALSE);
    s->Draw();
    // The area before the last positioning, (50, 10, 90, 30), joined with the current one, (60,
    // 60, 100, 80).
    EXPECT_EQ((RECT{50, 10, 100, 80}), update());
    EXPECT_TRUE(sceneEqualsBackground(RECT{60, 60, 100, 80}));
    s->Enable(TRUE);
    s->SetPosAndPhase(20, 90, 0, 1);
    s->Draw();
    EXPECT_EQ((RECT{20, 60, 100, 110}), update());
    EXPECT_TRUE(sceneEqualsBackground(RECT{20, 90, 60, 110}));
}

TEST_P(CanvasTest, SpritesReachingOutOfASmallBackgroundStayInsideTheBuffers) {
    const IndexedImage bg = Background(30, 20, 4);
    const IndexedImage s = Strip(40, 20, 6);
    Write("bg.bmp", bg);
    Write("s.bmp", s);
    MakeCanvas();
    m_canvas->SetBackground("bg.bmp");
    CSprite* sprite = Add("s.bmp", 40, 20);
    // In turn: across the upper left corner, across the lower right, wholly to the left, wholly
    // below, far outside, and starting inside but running over the right and bottom edges. Each
    // move also erases the previous place, so erasing has to be clipped just as drawing is.
    const POINT places[] = {{-10, -5}, {20, 15}, {-50, 0}, {0, 40}, {200, 300}, {5, 5}};
    for (const POINT& pt : places) {
        sprite->SetPosAndPhase(pt.x, pt.y, 1, 1);
        m_canvas->DrawSprites();
    }
    const uint32_t outside = m_desktop->Scribble();
    m_canvas->RestoreBackground();
    m_canvas->DrawSprites();
    m_canvas->Paint();
    ExpectedScene scene(60, 40, bg);
    scene.Draw({&s, 40, 20, 5, 5, 1, 1}, kRed);
    ExpectScreen(scene, RECT{0, 0, 30, 20}, outside, "small-background");
}

// The sprite added first wins, although later ones are drawn over it. The test goes by bounds and
// not by pixels: (10, 10) lies on the key-coloured frame of the strip and still hits.
TEST_P(CanvasTest, HitTestFindsTheFirstEnabledSpriteContainingThePoint) {
    Write("bg.bmp", Background(kBgW, kBgH, 0));
    Write("s.bmp", Strip(12, 10, 0));
    MakeCanvas();
    m_canvas->SetBackground("bg.bmp");
    EXPECT_EQ(nullptr, m_canvas->HitTest(POINT{0, 0}));  // empty list
    CSprite* a = Add("s.bmp", 12, 10);
    CSprite* b = Add("s.bmp", 12, 10);
    CSprite* off = Add("s.bmp", 12, 10);
    a->SetPosAndPhase(10, 10, 1, 1);
    b->SetPosAndPhase(16, 14, 1, 1);
    off->SetPosAndPhase(20, 18, 1, 1);  // over b, disabled
    off->Enable(FALSE);
    m_canvas->DrawSprites();
    struct Case {
        POINT pt;
        CSprite* want;
    };
    // The bounds are (10, 10, 22, 20) for a, (16, 14, 28, 24) for b and (20, 18, 32, 28) for the
    // disabled one. So (21, 19) lies in all three and gives a, (27, 23) gives b, and (28, 23) lies
    // only in the disabled one and gives nothing.
    const Case cases[] = {
        {{10, 10}, a},       {{21, 19}, a},       {{22, 10}, nullptr}, {{10, 20}, nullptr},
        {{16, 14}, a},       {{22, 14}, b},       {{27, 23}, b},       {{28, 23}, nullptr},
        {{27, 24}, nullptr}, {{30, 26}, nullptr}, {{9, 10}, nullptr},  {{10, 9}, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.want, m_canvas->HitTest(c.pt)) << c.pt.x << ", " << c.pt.y;
    }
    a->Enable(FALSE);
    EXPECT_EQ(b, m_canvas->HitTest(POINT{16, 14}));  // falls through to the next one
    EXPECT_EQ(nullptr, m_canvas->HitTest(POINT{10, 10}));

    // The cell is larger than the 36 by 10 picture, which does not matter because only the bounds
    // are checked: 328 + 131 = 459 and 102 + 46 = 148.
    CSprite* roster = Add("s.bmp", 131, 46);
    roster->SetPosAndPhase(328, 102, 1, 1);
    EXPECT_EQ((RECT{328, 102, 459, 148}), static_cast<RECT>(roster->GetBounds()));
}

TEST_P(CanvasTest, ForwardsExactlyPointerMovesLeftButtonAndKeyDownToTheParent) {
    Write("bg.bmp", Background(64, 48, 0));
    MakeCanvas();
    m_canvas->SetBackground("bg.bmp");
    struct Case {
        UINT message;
        bool forwarded;
    };
    const Case cases[] = {
        {WM_MOUSEMOVE, true},      {WM_LBUTTONDOWN, true},  {WM_LBUTTONUP, true}, {WM_KEYDOWN, true},
        {WM_LBUTTONDBLCLK, false}, {WM_RBUTTONDOWN, false}, {WM_KEYUP, false},    {WM_CHAR, false},
    };
    for (const Case& c : cases) {
        m_parent->m_received.clear();
        MSG msg = {};
        msg.hwnd = m_canvas->GetSafeHwnd();
        msg.message = c.message;
        msg.wParam = 0x11;
        msg.lParam = MAKELPARAM(37, 21);
        // TRUE tells the message loop that the message is dealt with and must not be dispatched,
        // so the result has to agree with whether the parent got it.
        EXPECT_EQ(c.forwarded ? TRUE : FALSE, m_canvas->PreTranslateMessage(&msg)) << std::hex << c.message;
        int seen = 0;
        for (const auto& r : m_parent->m_received) {
            if (r.message == c.message) {
                ++seen;
                EXPECT_EQ(WPARAM(0x11), r.wParam);
                EXPECT_EQ(MAKELPARAM(37, 21), r.lParam);
            }
        }
        EXPECT_EQ(c.forwarded ? 1 : 0, seen) << std::hex << c.message;
    }

    // The same through the queue and the application's screening, as the
    // message loop runs it: what is forwarded never reaches the canvas.
    m_parent->m_received.clear();
    for (const Case& c : cases) {
        // The wParam 0x22 marks these messages, so that others reaching the parent during the loop
        // can be left out below.
        PostMessage(m_canvas->GetSafeHwnd(), c.message, 0x22, MAKELPARAM(5, 6));
    }
    std::vector<UINT> dispatchedToCanvas;
    MSG msg;
    while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
        if (!AfxGetApp()->PreTranslateMessage(&msg)) {
            // WM_PAINT is left out because the new canvas may have a paint pending, which
            // PeekMessage hands over once the posted messages are gone.
            if (msg.hwnd == m_canvas->GetSafeHwnd() && msg.message != WM_PAINT) {
                dispatchedToCanvas.push_back(msg.message);
            }
            DispatchMessage(&msg);
        }
    }
    std::vector<UINT> forwarded;
    for (const auto& r : m_parent->m_received) {
        for (const Case& c : cases) {
            if (r.message == c.message && r.wParam == 0x22) forwarded.push_back(r.message);
        }
    }
    // Both lists are compared in order, so messages must arrive in the sequence they were posted
    // as well as at the right window.
    EXPECT_EQ((std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KEYDOWN}), forwarded);
    EXPECT_EQ((std::vector<UINT>{WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_KEYUP, WM_CHAR}), dispatchedToCanvas);
}

TEST_P(CanvasTest, WindowIsTheNamedChildAndTheBaseDirectoryEndsInABackslash) {
    MakeCanvas();
    CString text;
    m_canvas->GetWindowText(text);
    EXPECT_STREQ("Sprite Canvas", text);
    EXPECT_EQ(m_parent.get(), m_canvas->GetParent());
    const LONG style = GetWindowLong(m_canvas->GetSafeHwnd(), GWL_STYLE);
    // WS_POPUP is part of the mask so that the comparison also fails if that style is set.
    EXPECT_EQ(WS_CHILD | WS_VISIBLE, style & (WS_CHILD | WS_VISIBLE | WS_POPUP));
    EXPECT_EQ(0, GetDlgCtrlID(m_canvas->GetSafeHwnd()));
    EXPECT_FALSE(m_canvas->RestoreBackground());  // no background yet
    // A sprite added before any background keeps its own colours, takes its
    // key from its own palette (red is the strip's last entry) and has no
    // area to be found in.
    Write("s.bmp", Strip(12, 10, 0));
    CSprite* early = Add("s.bmp", 12, 10);
    EXPECT_EQ(FixtureColors().size() - 1, early->m_nKeyIndex);
    early->SetPosAndPhase(0, 0, 1, 1);
    EXPECT_EQ(nullptr, m_canvas->HitTest(POINT{5, 5}));
    m_canvas->DestroyWindow();
    m_canvas.reset();

    struct Case {
        const char* help;
        const char* base;
    };
    // The base is everything up to and including the last backslash: a bare file name gives an
    // empty base, and a path that ends in a backslash is kept whole.
    for (const Case c : {Case{"D:\\MENU\\SETUP.HLP", "D:\\MENU\\"}, Case{"SETUP.HLP", ""},
                         Case{"C:\\A\\B\\", "C:\\A\\B\\"}, Case{"\\X.HLP", "\\"}}) {
        m_app->SetHelpFilePath(c.help);
        MakeCanvas();
        EXPECT_STREQ(c.base, m_canvas->m_strBaseDir) << c.help;
        m_canvas->DestroyWindow();
        m_canvas.reset();
    }
}

TEST_P(CanvasTest, WithoutAWindowThereAreNoBuffersAndNothingIsDrawn) {
    Write("bg.bmp", Background(64, 48, 0));
    Write("s.bmp", Strip(12, 10, 0));
    // Windows refuses to create a child window without a parent, so the object exists with no
    // window handle, and each call below has to cope with that.
    m_canvas = std::make_unique<CMenuCanvas>(nullptr, nullptr);  // a child without a parent
    ASSERT_EQ(NULL, m_canvas->GetSafeHwnd());
    EXPECT_TRUE(m_canvas->SetBackground("bg.bmp"));
    EXPECT_EQ(nullptr, m_canvas->GetSceneBuffer());
    EXPECT_EQ(nullptr, m_canvas->GetBackgroundBuffer());
    EXPECT_FALSE(m_canvas->RestoreBackground());
    CSprite* s = Add("s.bmp", 12, 10);
    EXPECT_EQ(nullptr, s->m_pSceneBuffer);
    s->SetPosAndPhase(5, 5, 1, 1);
    m_canvas->DrawSprites();
    m_canvas->Paint();
    // The point lies inside (5, 5, 17, 15), where the sprite was placed, so the miss comes from
    // the missing buffers.
    EXPECT_EQ(nullptr, m_canvas->HitTest(POINT{6, 6}));
}

// Erase requests that reached the canvas window, counted by a subclass.
int g_erases = 0;
WNDPROC g_canvasProc = nullptr;
// Counts the erase requests and passes every message on to the window procedure it replaced, so
// the canvas behaves as before.
LRESULT CALLBACK CountErases(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND) ++g_erases;
    return CallWindowProc(g_canvasProc, hwnd, message, wParam, lParam);
}

TEST_P(CanvasTest, RestoringInvalidatesWithEraseAndSpritesWithout) {
    Write("bg.bmp", Background(kBgW, kBgH, 1));
    Write("s.bmp", Strip(20, 12, 3));
    MakeCanvas();
    m_canvas->SetBackground("bg.bmp");
    CSprite* s = Add("s.bmp", 20, 12);
    s->SetPosAndPhase(30, 30, 1, 1);
    m_canvas->Paint();  // the creation's own pending paint out of the way
    // The counter is global and this test runs once for each display, so it must start from 0
    // again.
    g_erases = 0;
    g_canvasProc = (WNDPROC)SetWindowLongPtr(m_canvas->GetSafeHwnd(), GWLP_WNDPROC, (LONG_PTR)CountErases);

    m_canvas->RestoreBackground();
    m_canvas->DrawSprites();
    m_canvas->Paint();
    EXPECT_EQ(1, g_erases) << "a full redraw asks for an erase";

    s->SetPosAndPhase(40, 35, 2, 1);
    m_canvas->DrawSprites();
    m_canvas->Paint();
    // The counter was not reset in between, so still being 1 means that the second paint added no
    // erase.
    EXPECT_EQ(1, g_erases) << "a sprite change asks for none";

    // The canvas gets its own procedure back before TearDown destroys the window.
    SetWindowLongPtr(m_canvas->GetSafeHwnd(), GWLP_WNDPROC, (LONG_PTR)g_canvasProc);
}

// Runs every CanvasTest once for each display, with the display's name as the suffix of the test
// name.
INSTANTIATE_TEST_SUITE_P(Displays, CanvasTest, ::testing::Values(Display::TrueColor, Display::Palette),
                         [](const ::testing::TestParamInfo<Display>& info) {
                             return std::string(DisplayName(info.param));
                         });

}  // namespace
}  // namespace autorun::test::canvas
