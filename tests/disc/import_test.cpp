// autorun-disc import, round trip: artwork drawn here (smooth gradients of
// far more than 256 colours, buttons with soft alpha edges, given both as
// strips and as three pictures) becomes a disc that check passes and that
// the real menu shows like the artwork, within the quantiser's error, with
// no key red showing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <map>

#include "pictures/bmp.h"
#include "disc_fixture.h"
#include <pictures/png.h>
#include "program_run.h"
#include "roster.h"
#include "temp_dir.h"
#include "tool_run.h"

namespace fs = std::filesystem;
using autorun::pictures::Rgba;
using autorun::pictures::RgbImage;

namespace {

// Artwork with soft alpha, written as RGBA PNG files.
using Art = autorun::pictures::RgbaImage;

// The menu's buttons.
using Slot = autorun::test::RosterButton;
const std::vector<Slot>& kSlots = autorun::test::Roster();
// The place in this list is the n given to Background, so MAIN_MEN is drawn with 0 and final1 with
// 9.
const char* const kBackgrounds[] = {"MAIN_MEN", "KAVRO_AL", "KAVRO_BE", "KAVRO_CI", "KAVRO_DO",
                                    "KAVRO_EU", "KAVRO_FY", "KAVRO_GA", "TARNELWB", "final1"};

// A smooth diagonal gradient, different for every background.
Art Background(int n) {
    // No channel wraps for n from 0 to 9. At the far corner with n = 9, red is 20 + 59 + 72 = 151,
    // green is 30 + 89 = 119 and blue is 90 + 99 + 36 = 225. Red thus stays under the 200 from
    // which Compare takes a pixel for key red.
    Art art(640, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            art.At(x, y) = Rgba{static_cast<std::uint8_t>(20 + x * 60 / 640 + n * 8),
                                static_cast<std::uint8_t>(30 + y * 90 / 480),
                                static_cast<std::uint8_t>(90 + (x + y) * 100 / 1120 + n * 4), 255};
    return art;
}

// A rounded button: opaque inside, alpha falling off over two pixels at
// its rim, a highlight gradient across, a tint per phase.
void DrawButtonCell(Art* art, int x0, int w, int h, int phase) {
    // The radii stop one pixel short of the cell's edge, so the outermost rows and columns come
    // out with alpha 0 and neighbouring cells of a strip never touch.
    const double rx = w / 2.0 - 1, ry = h / 2.0 - 1, cx = x0 + w / 2.0, cy = h / 2.0;
    for (int y = 0; y < h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            // The distance to the rim is scaled by the shorter radius and halved, so alpha reaches
            // 1 about two pixels inside along that axis. With a shorter radius of 20, a pixel at
            // 0.95 of the way out gets 0.05 * 20 / 2 = 0.5, stored as 127, which Expected already
            // counts as background.
            const double inside = (1 - std::sqrt(dx * dx + dy * dy)) * std::min(rx, ry) / 2;
            const double alpha = std::clamp(inside, 0.0, 1.0);
            // Counted from the cell's own left edge, so the three phases differ by their tint
            // alone. The largest value is 59 + 90 = 149, which gives green 219 and blue 224, still
            // within a byte.
            const int light = (x - x0) * 60 / w + phase * 45;
            art->At(x, y) =
                Rgba{static_cast<std::uint8_t>(30 + light / 2), static_cast<std::uint8_t>(70 + light),
                     static_cast<std::uint8_t>(150 + light / 2), static_cast<std::uint8_t>(alpha * 255)};
        }
}

// A pure red dot inside KAVRO_AL's normal cell: opaque red is a colour
// like any other and must show.
const int kDotX = 60, kDotY = 23;

// One import, one check and one run of the menu serve the whole suite. The tests read these shared
// results and make further discs in folders of their own under work_, so they don't depend on each
// other's order.
class ImportRoundTrip : public ::testing::Test {
protected:
    // The order matters: artwork first, then import, then check, then the menu on the finished
    // disc. The exit statuses are only stored here; the tests assert them.
    static void SetUpTestSuite() {
        dir_ = new autorun::test::TempDir("import");
        work_ = dir_->Path();
        art_dir_ = work_ + "/art";
        disc_ = work_ + "/disc";
        fs::create_directories(art_dir_);
        autorun::test::CopyDemoDisc(disc_);
        // Without the demo's pictures, whatever check and the menu find in this folder must come
        // from import.
        fs::remove_all(disc_ + "/autorun/bmps");
        autorun::test::GiveOwnTitle(disc_);
        int n = 0;
        for (const char* name : kBackgrounds) {
            backgrounds_[name] = Background(n++);
            autorun::pictures::WritePng(art_dir_ + "/" + name + ".png", backgrounds_.at(name), true);
        }
        n = 0;
        for (const Slot& s : kSlots) {
            // Three cells side by side, phase p starting at column p * s.w. Expected reads the
            // strip by the same rule.
            Art strip(3 * s.w, s.h);
            for (int phase = 0; phase < 3; ++phase) DrawButtonCell(&strip, phase * s.w, s.w, s.h, phase);
            // A 7x7 square, columns 57 to 63 and rows 20 to 26, in the first cell only, so the
            // hover and pressed phases have no red.
            if (std::string(s.strip) == "MAIN_ALD")
                for (int y = -3; y <= 3; ++y)
                    for (int x = -3; x <= 3; ++x) strip.At(kDotX + x, kDotY + y) = Rgba{255, 0, 0, 255};
            strips_[s.strip] = strip;
            // Entries 0, 2, 4 and so on are written as one strip, the others as three files. Later
            // tests count on the outcome: MAIN_ALD.png must exist as a strip to be converted, and
            // MAIN_BEN-hover.png as a single phase to be removed. A new order of the roster can
            // change both.
            if (n++ % 2 == 0) {
                autorun::pictures::WritePng(art_dir_ + "/" + s.strip + ".png", strip, true);
            } else {
                static const char* const kPhases[] = {"normal", "hover", "pressed"};
                for (int phase = 0; phase < 3; ++phase) {
                    Art cell(s.w, s.h);
                    for (int y = 0; y < s.h; ++y)
                        for (int x = 0; x < s.w; ++x) cell.At(x, y) = strip.At(phase * s.w + x, y);
                    autorun::pictures::WritePng(art_dir_ + "/" + s.strip + "-" + kPhases[phase] + ".png",
                                                cell, true);
                }
            }
        }
        import_ = autorun::test::RunDiscTool({"import", art_dir_, disc_}, work_);
        check_ = autorun::test::RunDiscTool({"check", disc_}, work_);
        // The pointer is parked at 5 5 for the shots that should show no button lit. After the
        // pressed shot it leaves the button before "up", so the release doesn't count as a click
        // and the main menu stays; the next press and release, at 398 173, opens KAVRO_BE. Each
        // wait gives the menu time to repaint before its shot.
        const std::vector<std::string> script = {
            "move 5 5",
            "wait 200",
            "shot " + work_ + "/main.png",
            "move 393 125",
            "wait 200",
            "shot " + work_ + "/hover.png",
            "down",
            "wait 200",
            "shot " + work_ + "/pressed.png",
            "move 5 5",
            "up",
            "move 398 173",
            "down",
            "up",
            "move 5 5",
            "wait 200",
            "shot " + work_ + "/product.png",
            "key esc",
        };
        menu_ = autorun::test::RunProgram(disc_ + "/autorun-menu", work_, script);
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }

    // What the menu should show at canvas pixel (x, y): the artwork of the
    // button in its phase where the artwork is opaque, else the screen's.
    static Rgba Expected(const std::string& screen, bool main_menu, const std::map<std::string, int>& phases,
                         int x, int y) {
        for (const Slot& s : kSlots) {
            // The rectangle excludes its right and bottom edge. Buttons of the other kind of
            // screen are skipped, even where they would cover the same pixel.
            if (s.main_menu != main_menu || x < s.x || y < s.y || x >= s.x + s.w || y >= s.y + s.h) continue;
            // A button not named in phases is in its normal cell, 0. With {"KAVRO_AL", 2} the
            // column read is 2 * s.w + x - s.x.
            const auto phase = phases.find(s.name);
            const Rgba a =
                strips_.at(s.strip).At((phase == phases.end() ? 0 : phase->second) * s.w + x - s.x, y - s.y);
            // Transparency is all or nothing on the screen: alpha 128 shows the button's full
            // colour, 127 lets the search go on and end at the background.
            if (a.a >= 128) return a;
        }
        return backgrounds_.at(screen).At(x, y);
    }

    struct Comparison {
        double mean_error = 0;    // per channel, over the whole client area
        double button_error = 0;  // likewise, over the buttons' opaque pixels only
        int red_where_art_is_not = 0;
        int transparent_not_background = 0;
    };
    // Judges a shot in two ways: against the artwork, where the colour table allows some error,
    // and against the imported BMP, where background pixels must match exactly.
    static Comparison Compare(const std::string& shot, const std::string& screen, bool main_menu,
                              const std::map<std::string, int>& phases) {
        RgbImage frame;
        EXPECT_TRUE(autorun::pictures::ReadPng(work_ + "/" + shot, &frame)) << shot;
        autorun::pictures::IndexedImage bmp;
        EXPECT_TRUE(autorun::pictures::ReadBmp8(disc_ + "/autorun/bmps/" + screen + ".bmp", &bmp));
        Comparison c;
        // A picture that was not read or has another width leaves the errors at 0, which the
        // caller's check for more than 0.0 turns into a failure.
        if (frame.width != 1024 || bmp.width != 640) return c;
        double sum = 0, button_sum = 0;
        long button_pixels = 0;
        for (int y = 0; y < kClientH; ++y)
            for (int x = 0; x < kClientW; ++x) {
                const std::uint32_t p = frame.At(kClientX + x, kClientY + y);
                const int r = p >> 16 & 255, g = p >> 8 & 255, b = p & 255;
                const Rgba e = Expected(screen, main_menu, phases, x, y);
                sum += std::abs(r - e.r) + std::abs(g - e.g) + std::abs(b - e.b);
                // The bounds are loose because the table may hold a nearby red instead of 255, 0,
                // 0. Red that the artwork itself has, such as the dot, is not counted.
                const bool red = r > 200 && g < 60 && b<60, art_red = e.r> 200 && e.g < 60 && e.b < 60;
                c.red_where_art_is_not += red && !art_red;
                // Where no button shows, the frame is the imported background.
                const Rgba shown = Expected(screen, main_menu, phases, x, y);
                const Rgba back = backgrounds_.at(screen).At(x, y);
                // Expected returns the background's own pixel where no button is opaque, so equal
                // bytes mean background.
                if (std::memcmp(&shown, &back, sizeof shown) == 0) {
                    if (p != bmp.ColorAt(x, y)) ++c.transparent_not_background;
                } else {
                    // Kept apart from the overall sum, where a fault confined to the buttons would
                    // be thinned out over 638 * 478 pixels.
                    button_sum += std::abs(r - e.r) + std::abs(g - e.g) + std::abs(b - e.b);
                    ++button_pixels;
                }
            }
        c.mean_error = sum / (3.0 * kClientW * kClientH);
        // With no button pixel found, the huge value fails the caller's limit instead of passing
        // on nothing.
        c.button_error = button_pixels > 0 ? button_sum / (3.0 * button_pixels) : 1e9;
        return c;
    }

    // The client area within the 1024 pixel wide shot, centred across: (1024 - 638) / 2 = 193. It
    // is two pixels smaller each way than the 640x480 pictures, so their last two columns and rows
    // are not compared.
    static constexpr int kClientX = 193, kClientY = 145, kClientW = 638, kClientH = 478;
    static autorun::test::TempDir* dir_;
    static std::string work_, art_dir_, disc_;
    // Keyed by picture name, for a button its strip (MAIN_ALD), not the button's name (KAVRO_AL).
    static std::map<std::string, Art> backgrounds_, strips_;
    static autorun::test::ToolRun import_, check_;
    static autorun::test::ProgramRun menu_;
};
autorun::test::TempDir* ImportRoundTrip::dir_ = nullptr;
std::string ImportRoundTrip::work_, ImportRoundTrip::art_dir_, ImportRoundTrip::disc_;
std::map<std::string, Art> ImportRoundTrip::backgrounds_, ImportRoundTrip::strips_;
autorun::test::ToolRun ImportRoundTrip::import_, ImportRoundTrip::check_;
autorun::test::ProgramRun ImportRoundTrip::menu_;

TEST_F(ImportRoundTrip, ArtworkOfManyColoursBecomesADiscThatCheckPasses) {
    ASSERT_EQ(import_.status, 0) << import_.out << import_.err;
    EXPECT_NE(import_.LineWith({"22 pictures on one colour table"}), "") << import_.out;
    EXPECT_EQ(check_.status, 0) << check_.out;
    // The whole output is compared, so a single warning fails the test whatever the exit status.
    EXPECT_EQ(check_.out, disc_ + ": 0 errors, 0 warnings (a disc for Linux)\n");
}

struct FrameCase {
    const char* shot;
    const char* screen;
    bool main_menu;
    std::map<std::string, int> phases;  // 0-based cell of each button not in phase 1
};

TEST_F(ImportRoundTrip, MenuShowsTheArtworkWithinTheQuantisersError) {
    ASSERT_EQ(menu_.exit_status, 0) << menu_.stderr_text;
    const FrameCase cases[] = {
        {"main.png", "MAIN_MEN", true, {}},
        {"hover.png", "MAIN_MEN", true, {{"KAVRO_AL", 1}}},
        {"pressed.png", "MAIN_MEN", true, {{"KAVRO_AL", 2}}},
        {"product.png", "KAVRO_BE", false, {}},
    };
    for (const FrameCase& f : cases) {
        const Comparison c = Compare(f.shot, f.screen, f.main_menu, f.phases);
        std::printf("%s: mean error %.2f per channel (of 255), %.2f on the buttons\n", f.shot, c.mean_error,
                    c.button_error);
        // The shot is part of the key because MAIN_MEN comes three times, and a repeated key would
        // overwrite the earlier figure.
        RecordProperty(std::string("mean_error_") + f.screen + "_" + f.shot, std::to_string(c.mean_error));
        EXPECT_GT(c.mean_error, 0.0) << f.shot << ": compared nothing";
        EXPECT_LT(c.mean_error, 4.0) << f.shot;
        EXPECT_LT(c.button_error, 6.0) << f.shot;
        EXPECT_EQ(c.red_where_art_is_not, 0) << f.shot << ": key red showing";
        EXPECT_EQ(c.transparent_not_background, 0) << f.shot;
    }
}

TEST_F(ImportRoundTrip, OpaqueRedInTheArtworkStaysVisible) {
    RgbImage frame;
    ASSERT_TRUE(autorun::pictures::ReadPng(work_ + "/main.png", &frame));
    const Slot& alder = autorun::test::RosterButtonNamed("KAVRO_AL");
    // The centre of the dot, moved from the cell to the button's place and then to the client
    // area's place in the shot.
    const std::uint32_t p = frame.At(kClientX + alder.x + kDotX, kClientY + alder.y + kDotY);
    EXPECT_GT(p >> 16 & 255, 200u);
    EXPECT_LT(p >> 8 & 255, 60u);
    EXPECT_LT(p & 255, 60u);
}

TEST_F(ImportRoundTrip, UnditheredImportPassesCheckToo) {
    const std::string disc = work_ + "/undithered";
    autorun::test::CopyDemoDisc(disc);
    fs::remove_all(disc + "/autorun/bmps");
    autorun::test::GiveOwnTitle(disc);
    const autorun::test::ToolRun run =
        autorun::test::RunDiscTool({"import", art_dir_, disc, "--no-dither"}, work_);
    ASSERT_EQ(run.status, 0) << run.err;
    const autorun::test::ToolRun check = autorun::test::RunDiscTool({"check", disc}, work_);
    EXPECT_EQ(check.out, disc + ": 0 errors, 0 warnings (a disc for Linux)\n");
    // Dithering (the default, as the fixture's disc was made) changes the
    // pixels, not the table.
    autorun::pictures::IndexedImage plain, dithered;
    ASSERT_TRUE(autorun::pictures::ReadBmp8(disc + "/autorun/bmps/MAIN_MEN.bmp", &plain));
    ASSERT_TRUE(autorun::pictures::ReadBmp8(disc_ + "/autorun/bmps/MAIN_MEN.bmp", &dithered));
    EXPECT_EQ(plain.colors, dithered.colors);
    // Shows that --no-dither had an effect; equal tables alone would not.
    EXPECT_NE(plain.pixels, dithered.pixels);
}

TEST_F(ImportRoundTrip, ArtworkOfAnyPngDepthAndKindIsRead) {
    const std::string art = work_ + "/kinds", disc = work_ + "/kinds-disc";
    fs::create_directories(art);
    // The conversions below overwrite their input, so they work on copies and leave the suite's
    // artwork as it was.
    for (const fs::directory_entry& e : fs::directory_iterator(art_dir_)) fs::copy(e.path(), art);
    struct Kind {
        const char* file;
        const char* format;  // ImageMagick's PNG flavour
    };
    const Kind kinds[] = {
        {"MAIN_MEN", "PNG48:"},  // 16-bit RGB
        {"KAVRO_AL", "PNG8:"},   // 8-bit palette
        {"final1", "PNG:"},      // 8-bit grey
        {"MAIN_ALD", "PNG64:"},  // 16-bit RGBA
    };
    for (const Kind& k : kinds) {
        const std::string png = art + "/" + k.file + ".png";
        std::vector<std::string> args = {png};
        // The plain "PNG:" prefix fixes no colour type, so grey has to be asked for; the other
        // prefixes carry their depth and kind.
        if (std::string(k.format) == "PNG:") args.insert(args.end(), {"-type", "Grayscale"});
        args.push_back(std::string(k.format) + png);
        ASSERT_TRUE(autorun::test::Convert(args, work_)) << k.file;
    }
    const autorun::test::ToolRun run = autorun::test::RunDiscTool({"import", art, disc}, work_);
    ASSERT_EQ(run.status, 0) << run.err;
    // This disc began as no folder at all and has just what import wrote, so the program, the
    // products and the sound are added before check can pass it.
    fs::copy(disc_ + "/autorun-menu", disc + "/autorun-menu");
    fs::copy(disc_ + "/Kavro", disc + "/Kavro");
    fs::copy(disc_ + "/Tarnel", disc + "/Tarnel");
    fs::copy(disc_ + "/autorun/swhoosh.wav", disc + "/autorun/swhoosh.wav");
    autorun::test::GiveOwnTitle(disc);
    const autorun::test::ToolRun check = autorun::test::RunDiscTool({"check", disc}, work_);
    EXPECT_EQ(check.out, disc + ": 0 errors, 0 warnings (a disc for Linux)\n");
}

TEST_F(ImportRoundTrip, MissingOrMisSizedArtworkIsRefusedAndNothingWritten) {
    const std::string art = work_ + "/partial", disc = work_ + "/partial-disc";
    fs::create_directories(art);
    for (const fs::directory_entry& e : fs::directory_iterator(art_dir_)) fs::copy(e.path(), art);
    // Three faults in one run: each must be reported, so import may not stop at the first.
    fs::remove(art + "/final1.png");
    fs::remove(art + "/MAIN_BEN-hover.png");
    autorun::pictures::WritePng(art + "/KAVRO_CI.png", Art(800, 600, Rgba{0, 0, 0, 0}), true);
    const autorun::test::ToolRun run = autorun::test::RunDiscTool({"import", art, disc}, work_);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.LineWith({"final1.png: missing"}), "") << run.err;
    // The message must also name MAIN_BEN.png, the single strip that could stand in for the three
    // phase files.
    EXPECT_NE(run.LineWith({"MAIN_BEN-hover.png: missing", "MAIN_BEN.png"}), "") << run.err;
    EXPECT_NE(run.LineWith({"KAVRO_CI.png: is 800x600, not 640x480"}), "") << run.err;
    // Not even the disc's folder may appear, so the artwork has to be judged before anything is
    // created.
    EXPECT_FALSE(fs::exists(disc));
}

}  // namespace
