// Our pipeline: the menu's canvas on a headless 1024 x 768 screen, ticked as
// the menu's timer does it (restore both buffers, draw the sprites, paint).
#include "pipelines.h"

#include <platform/headless.h>

#include "canvas_test_app.h"
#include "desktop.h"
#include "menucanvas.h"
#include "roster.h"

#include <vector>

namespace autorun::bench {

namespace {
std::vector<MenuButton> MenuButtons() {
    std::vector<MenuButton> buttons;
    for (const test::RosterButton& b : test::MainMenuRoster())
        buttons.push_back({b.strip + ".bmp", b.w, b.h, b.x, b.y});
    return buttons;
}
}  // namespace

// Filled during static initialisation by calling the roster, so another file's static initialiser
// must not rely on it being ready.
const std::vector<MenuButton> kMenuButtons = MenuButtons();

const char* const kDiscPictures[22] = {
    "MAIN_MEN.bmp", "KAVRO_AL.bmp", "KAVRO_BE.bmp", "KAVRO_CI.bmp", "KAVRO_DO.bmp", "KAVRO_EU.bmp",
    "KAVRO_FY.bmp", "KAVRO_GA.bmp", "TARNELWB.bmp", "final1.bmp",   "MAIN_ALD.bmp", "MAIN_BEN.bmp",
    "MAIN_CIM.bmp", "MAIN_DOV.bmp", "MAIN_EUK.bmp", "MAIN_FYR.bmp", "MAIN_GAT.bmp", "MAIN_TAR.bmp",
    "MAIN_EXI.bmp", "PRODUCT2.bmp", "PRODUCT3.bmp", "PRODUCT4.bmp",
};

namespace {

// Swaps every slash and adds a closing one, so "/disc/bmps" becomes "\disc\bmps\" and a file name
// can be appended directly. Pass the directory without a trailing slash, or the result ends in
// two.
std::string Win32Dir(const std::string& host) {
    std::string path = host;
    for (char& ch : path) {
        if (ch == '/') ch = '\\';
    }
    return path + "\\";
}

class OurPipeline final : public Pipeline {
public:
    OurPipeline(const std::string& bmps, bool palette) {
        // The only place the picture directory enters the canvas: the background below is given as
        // a bare file name and the strips are prefixed with m_strBaseDir. It therefore has to come
        // before the canvas is made.
        test::canvas::EnsureTestApp().SetHelpFilePath(Win32Dir(bmps) + "AUTORUN.HLP");
        desktop_ = std::make_unique<test::canvas::Desktop>(
            palette ? test::canvas::Display::Palette : test::canvas::Display::TrueColor, 1024, 768);
        parent_ = std::make_unique<test::canvas::CRecordingParent>();
        parent_->CreatePopup(640, 480);
        canvas_ = std::make_unique<CMenuCanvas>(parent_.get(), nullptr);
        canvas_->SetBackground(kMainMenu);
        for (const MenuButton& b : kMenuButtons) {
            CSprite* s =
                canvas_->AddSprite(canvas_->m_strBaseDir + b.strip.c_str(), b.width, b.height, 3, 1, 255);
            if (s != NULL) s->SetPosAndPhase(b.x, b.y, 1, 1);
            // Pushed even when NULL, so that an index means the same button here as in
            // kMenuButtons; Tick relies on this for entry 0.
            sprites_.push_back(s);
        }
        canvas_->ShowWindow(SW_SHOW);
        // The cast is unchecked and holds only while the current backend is the headless one, so
        // it is taken after the desktop exists.
        headless_ = static_cast<platform::HeadlessBackend*>(platform::CurrentBackend());
    }
    ~OurPipeline() override {
        // The canvas goes before the parent whose pointer it was given. The desktop, declared
        // first, is destroyed last, after this body.
        canvas_->DestroyWindow();
        canvas_.reset();
        parent_->DestroyWindow();
        parent_.reset();
    }

    void Tick(bool change) override {
        if (change && sprites_[0] != NULL) {
            // Alternates 1 and 2: 3 - 1 = 2, then 3 - 2 = 1. The start value matches the phase set
            // in the constructor, so the first changing tick already differs.
            phase_ = 3 - phase_;
            sprites_[0]->SetPosAndPhase(kMenuButtons[0].x, kMenuButtons[0].y, phase_, 1);
        }
        canvas_->RestoreBackground();
        canvas_->DrawSprites();
        canvas_->Paint();
        headless_->ClearPresented();
        // The parent's messages are recorded, not needed.
        parent_->m_received.clear();
    }

private:
    std::unique_ptr<test::canvas::Desktop> desktop_;
    std::unique_ptr<test::canvas::CRecordingParent> parent_;
    std::unique_ptr<CMenuCanvas> canvas_;
    std::vector<CSprite*> sprites_;
    platform::HeadlessBackend* headless_ = nullptr;
    int phase_ = 1;
};

}  // namespace

std::unique_ptr<Pipeline> MakeOurPipeline(const std::string& bmps, bool palette) {
    return std::make_unique<OurPipeline>(bmps, palette);
}

// As the menu does it: Win32 paths, a background made the identity palette
// (on a true-colour display: mapped to its own palette again), a button
// mapped to the background's palette with its key colour.
int LoadPicturesOurs(const std::string& bmps) {
    const std::string dir = Win32Dir(bmps);
    CDIBitmap main;
    if (!main.Load((dir + kMainMenu).c_str())) return 0;
    int loaded = 0;
    // The main menu is in this list too and is loaded a second time here, so a full run returns
    // 22, the count the benchmark insists on.
    for (const char* name : kDiscPictures) {
        CDIBitmap picture;
        if (!picture.Load((dir + name).c_str())) continue;
        // Width alone tells a button strip from a background: anything narrower than 640 counts as
        // a button.
        if (picture.GetWidth() < 640) {
            picture.MapToPalette(main.GetPalette());
            picture.MapKeyColor(main.GetPalette());
        } else {
            picture.MakeIdentityPalette(NULL);
        }
        ++loaded;
    }
    return loaded;
}

}  // namespace autorun::bench
