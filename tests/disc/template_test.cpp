// autorun-disc template: pictures at the menu's sizes with every button's
// slot where the menu places it, that import takes as they are.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <pictures/png.h>
#include "disc_fixture.h"
#include "program_run.h"
#include "roster.h"
#include "temp_dir.h"
#include "template.h"
#include "tool_run.h"

namespace fs = std::filesystem;
using autorun::pictures::RgbImage;

namespace {

// Runs the tool's template command into a folder below a temporary directory and examines the PNG
// files it writes, pixel by pixel, against the button positions and sizes of the roster. Further
// runs take a disc's menu.ini into account, meet files that were already painted, and pass the
// untouched templates on through import to check. The order matters there: template fills the art
// folder, import carries it to the disc, and check judges the result.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Buttons of the menu's roster, each with a background that shows it.
struct Slot {
    const char* name;
    // Name of the background picture without its extension; the test adds ".png".
    const char* shown_on;
};
// Covers the main menu and several product screens; a button is looked up in the roster by its
// name and its slot sought on the background beside it.
const Slot kSlots[] = {
    {"KAVRO_AL", "MAIN_MEN"}, {"TARNELWB", "MAIN_MEN"}, {"Exit", "MAIN_MEN"},
    {"Install", "KAVRO_AL"},  {"Main", "TARNELWB"},     {"Product_Exit", "KAVRO_GA"},
};

class Template : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::make_unique<autorun::test::TempDir>("template");
        work_ = dir_->Path();
    }
    void TearDown() override { dir_.reset(); }
    // Held by pointer so that SetUp can make a fresh directory for each test and TearDown can let
    // it go.
    std::unique_ptr<autorun::test::TempDir> dir_;
    std::string work_;
};

TEST_F(Template, SlotsSitWhereTheMenuPlacesThemAndStripsHaveThreeCells) {
    const autorun::test::ToolRun run = autorun::test::RunDiscTool({"template", work_ + "/art"}, work_);
    ASSERT_EQ(run.status, 0) << run.err;
    // Packs the three channels as 0xRRGGBB, the form in which the pixels from At are compared.
    const std::uint32_t slot = autorun::disc::TemplateColours::kSlotR << 16 |
                               autorun::disc::TemplateColours::kSlotG << 8 |
                               autorun::disc::TemplateColours::kSlotB;
    for (const Slot& slot_case : kSlots) {
        const autorun::test::RosterButton& s = autorun::test::RosterButtonNamed(slot_case.name);
        const char* const shown_on = slot_case.shown_on;
        RgbImage back, strip;
        ASSERT_TRUE(autorun::pictures::ReadPng(work_ + "/art/" + shown_on + ".png", &back)) << shown_on;
        ASSERT_EQ(back.width, 640);
        ASSERT_EQ(back.height, 480);
        // The slot covers x to x + w - 1 and y to y + h - 1. With x 100 and w 50, column 149 is
        // the last one of the outline and column 150 is already outside.
        EXPECT_EQ(back.At(s.x, s.y), slot) << s.strip;
        EXPECT_EQ(back.At(s.x + s.w - 1, s.y + s.h - 1), slot) << s.strip;
        EXPECT_NE(back.At(s.x + s.w, s.y + s.h / 2), slot) << s.strip;
        // The outline's last row and column, away from the corners, and
        // nothing of it just inside them.
        EXPECT_EQ(back.At(s.x + s.w / 2, s.y + s.h - 1), slot) << s.strip;
        EXPECT_EQ(back.At(s.x + s.w - 1, s.y + s.h / 2), slot) << s.strip;
        // One row, and below one column, further in: the slot must be an outline and not a filled
        // box.
        EXPECT_NE(back.At(s.x + s.w / 2, s.y + s.h - 2), slot) << s.strip;
        EXPECT_NE(back.At(s.x + s.w - 2, s.y + s.h / 2), slot) << s.strip;
        ASSERT_TRUE(autorun::pictures::ReadPng(work_ + "/art/" + s.strip + ".png", &strip)) << s.strip;
        // A strip holds three cells of the button's size side by side, so only its width is
        // tripled.
        EXPECT_EQ(strip.width, 3 * s.w) << s.strip;
        EXPECT_EQ(strip.height, s.h) << s.strip;
        // Each cell is outlined in one colour: its last row as its first, its
        // last column as its first, unlike the cell's inside.
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(std::string(s.strip) + " cell " + std::to_string(c));
            // With a button 87 wide, cell 1 starts at column 87, has its middle at 87 + 43 = 130
            // and ends at column 173.
            const int left = c * s.w, middle = left + s.w / 2;
            // The edge colour is read from the cell itself, so the three cells may differ in
            // colour as long as each outline is uniform.
            const std::uint32_t edge = strip.At(middle, 0);
            EXPECT_EQ(strip.At(middle, s.h - 1), edge);
            EXPECT_EQ(strip.At(left, s.h / 2), edge);
            EXPECT_EQ(strip.At(left + s.w - 1, s.h / 2), edge);
            EXPECT_NE(strip.At(middle, s.h - 2), edge);
            EXPECT_NE(strip.At(left + s.w - 2, s.h / 2), edge);
        }
    }
    RgbImage farewell;
    ASSERT_TRUE(autorun::pictures::ReadPng(work_ + "/art/final1.png", &farewell));
    EXPECT_NE(farewell.At(553, 442), slot);  // no button on the farewell
}

TEST_F(Template, FollowsTheDiscsMenuIni) {
    const std::string disc = work_ + "/disc";
    fs::create_directories(disc + "/autorun");
    // The ini renames the main background and moves the Exit button to the top edge, so both the
    // file name and the slot of the template must change. The doubled backslashes are single ones
    // in the file.
    std::ofstream(disc + "/autorun/menu.ini")
        << "[Menu]\nMain=autorun\\bmps\\ORV_MAIN.bmp\n[Exit]\nAt=553,0\n";
    const autorun::test::ToolRun run =
        autorun::test::RunDiscTool({"template", work_ + "/art", "--disc", disc}, work_);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::uint32_t slot = autorun::disc::TemplateColours::kSlotR << 16 |
                               autorun::disc::TemplateColours::kSlotG << 8 |
                               autorun::disc::TemplateColours::kSlotB;
    RgbImage back;
    ASSERT_TRUE(autorun::pictures::ReadPng(work_ + "/art/ORV_MAIN.png", &back));
    EXPECT_EQ(back.At(553, 0), slot);
    // The slot has moved; it is not drawn a second time at 553,442.
    EXPECT_NE(back.At(553, 442), slot);
    // Only the picture named in the ini is made, not one under the default name as well.
    EXPECT_FALSE(fs::exists(work_ + "/art/MAIN_MEN.png"));
}

// The artist paints over the templates in the folder they came in; a second
// template run must not undo that work unless told to.
TEST_F(Template, NeverReplacesAPaintedFileUnlessForced) {
    const std::string art = work_ + "/art";
    // The first run fills an empty place, so it needs no --force.
    ASSERT_EQ(autorun::test::RunDiscTool({"template", art}, work_).status, 0);
    // Painted under another case, as import would still find it.
    fs::remove(art + "/MAIN_EXI.png");
    const std::string painted = art + "/main_exi.png";
    std::ofstream(painted, std::ios::binary) << "painted";
    fs::remove(art + "/final1.png");  // one missing template changes nothing

    // The refusal covers the whole run: one file that is already there stops it before the missing
    // final1.png is written.
    const autorun::test::ToolRun refused = autorun::test::RunDiscTool({"template", art}, work_);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.LineWith({"--force"}), "") << refused.err;
    // Text that is not a PNG stands in for the artist's work, so any rewriting would show.
    EXPECT_EQ(Contents(painted), "painted");
    EXPECT_FALSE(fs::exists(art + "/final1.png"));

    const autorun::test::ToolRun forced = autorun::test::RunDiscTool({"template", art, "--force"}, work_);
    ASSERT_EQ(forced.status, 0) << forced.err;
    RgbImage strip;
    // The painted text was no picture, so a readable PNG here proves that the file was replaced;
    // its width is three cells of 87, which is 261.
    EXPECT_TRUE(autorun::pictures::ReadPng(painted, &strip));
    EXPECT_EQ(strip.width, 3 * 87);
    EXPECT_FALSE(fs::exists(art + "/MAIN_EXI.png")) << "replaced under its own name, not beside it";
    // The forced run also fills the gap that the refused one left.
    EXPECT_TRUE(fs::exists(art + "/final1.png"));
}

TEST_F(Template, ImportedAsItIsGivesADiscThatCheckPasses) {
    const std::string disc = work_ + "/disc";
    autorun::test::CopyDemoDisc(disc);
    // Without the demo's own pictures, the disc can pass check only with those that import brings.
    fs::remove_all(disc + "/autorun/bmps");
    autorun::test::GiveOwnTitle(disc);
    ASSERT_EQ(autorun::test::RunDiscTool({"template", work_ + "/art"}, work_).status, 0);
    const autorun::test::ToolRun import = autorun::test::RunDiscTool({"import", work_ + "/art", disc}, work_);
    ASSERT_EQ(import.status, 0) << import.err;
    const autorun::test::ToolRun check = autorun::test::RunDiscTool({"check", disc}, work_);
    EXPECT_EQ(check.status, 0) << check.out;
    // The full text is compared, so even a single warning fails the test although the status would
    // be 0.
    EXPECT_EQ(check.out, disc + ": 0 errors, 0 warnings (a disc for Linux)\n");
}

}  // namespace
