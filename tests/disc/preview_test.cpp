// autorun-disc preview: every cell of its contact sheet is what the menu
// itself shows in that state, shot here by driving the menu directly on the
// headless backend's default screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "layout.h"
#include <pictures/png.h>
#include "preview.h"
#include "demo_disc_test.h"
#include "program_run.h"
#include "tool_run.h"

namespace fs = std::filesystem;
using autorun::pictures::RgbImage;

namespace {

// The 640x480 window centred on the default 1024x768 screen.
const int kWindowX = 192, kWindowY = 144, kWindowW = 640, kWindowH = 480;

// Ties a cell of the sheet to the menu's own shot of the same state.
struct State {
    const char* label;  // the sheet's label for it
    const char* shot;
};
// A sample of the states on the sheet, with at least one of each kind: main menu, hover, pressed,
// product screen and farewell. The labels must equal the plan's exactly, and the shot names must
// match those that Script writes.
const State kStates[] = {
    {"main menu", "main"},
    {"KAVRO_AL hover", "al-hover"},
    {"KAVRO_AL pressed", "al-pressed"},
    {"Exit hover", "exit-hover"},
    {"KAVRO_BE screen", "be-screen"},
    {"KAVRO_BE: Install hover", "be-install-hover"},
    {"KAVRO_BE: Product_Exit pressed", "be-product-exit-pressed"},
    {"TARNELWB screen", "tar-screen"},
    {"farewell", "farewell"},
};

// The same states, reached as a user would, with the menu's own button
// places (those the menu tests use).
std::vector<std::string> Script(const std::string& dir) {
    // Positions count from the window's corner, not the screen's: y 125 would lie above a window
    // that starts at 144. The pointer is parked at 5 5 between steps so that no button stays
    // hovered. A pressed button is shot while held, then left before the release, so it does not
    // act; down and up in one place is a click. The click at 513 459 leaves the KAVRO_BE screen,
    // so that the next can open TARNELWB from the main menu.
    auto shot = [&](const char* name) { return "shot " + dir + "/" + name + ".png"; };
    return {"move 5 5",
            "wait 200",
            shot("main"),
            "move 393 125",
            "wait 200",
            shot("al-hover"),
            "down",
            "wait 200",
            shot("al-pressed"),
            "move 5 5",
            "up",
            "move 596 461",
            "wait 200",
            shot("exit-hover"),
            "move 5 5",
            "move 398 173",
            "down",
            "up",
            "move 5 5",
            "wait 200",
            shot("be-screen"),
            "move 130 325",
            "wait 200",
            shot("be-install-hover"),
            "move 5 5",
            "move 599 459",
            "down",
            "wait 200",
            shot("be-product-exit-pressed"),
            "move 5 5",
            "up",
            "move 513 459",
            "down",
            "up",
            "move 5 5",
            "move 199 431",
            "down",
            "up",
            "move 5 5",
            "wait 200",
            shot("tar-screen"),
            "move 599 459",
            "down",
            "up",
            "move 5 5",
            "wait 200",
            shot("farewell")};
}

class Preview : public autorun::test::DemoDiscTest {
protected:
    Preview() : DemoDiscTest("preview") {}
    void SetUp() override {
        DemoDiscTest::SetUp();
        // The menu's shots go to this folder, apart from what the preview tool writes.
        fs::create_directories(work_ + "/own");
    }

    // Runs the menu over the disc itself and shoots kStates.
    void ShootOwn(const std::string& program,
                  const std::vector<std::pair<std::string, std::string>>& env = {}) {
        // One run of the menu goes through all the states, so the script's order matters: each
        // shot depends on the screen that the clicks before it reached.
        const autorun::test::ProgramRun run =
            autorun::test::RunProgram(program, work_, Script(work_ + "/own"), env);
        ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    }

    // Every state's cell on the sheet equals the window in the menu's own shot.
    void ExpectCellsEqualOwnShots(const std::string& sheet_path) {
        // Needs the shots of ShootOwn, so it must run after it.
        RgbImage sheet;
        ASSERT_TRUE(autorun::pictures::ReadPng(sheet_path, &sheet));
        // Plans the sheet again in this process to learn where each state's cell lies. It uses the
        // default layout, so it suits discs whose menu.ini does not change the buttons.
        const autorun::disc::PreviewPlan plan =
            autorun::disc::PlanPreview(autorun::disc::MenuLayout(), work_);
        const autorun::disc::SheetGeometry geometry =
            autorun::disc::PlanSheet(plan.states, kWindowW, kWindowH);
        // The sizes are checked before any pixel is read, so a cell's position in the plan is also
        // a position on the sheet.
        ASSERT_EQ(sheet.width, geometry.width);
        ASSERT_EQ(sheet.height, geometry.height);
        for (const State& s : kStates) {
            // Searches the plan by label; an index equal to the number of states means that the
            // label was not found.
            size_t index = 0;
            while (index < plan.states.size() && plan.states[index].label != s.label) ++index;
            ASSERT_LT(index, plan.states.size()) << s.label;
            RgbImage own;
            ASSERT_TRUE(autorun::pictures::ReadPng(work_ + "/own/" + s.shot + ".png", &own)) << s.shot;
            const autorun::disc::SheetCell& cell = geometry.cells[index];
            int differ = 0;
            // The cell's corner is added on the sheet's side and the window's corner on the shot's
            // side, so both point at the same pixel of the window.
            for (int y = 0; y < kWindowH; ++y)
                for (int x = 0; x < kWindowW; ++x)
                    differ += sheet.At(cell.x + x, cell.y + y) != own.At(kWindowX + x, kWindowY + y);
            EXPECT_EQ(differ, 0) << s.label;
        }
    }
};

TEST_F(Preview, SheetCellsAreTheMenusOwnShots) {
    const autorun::test::ToolRun run = autorun::test::RunDiscTool(
        {"preview", disc_, work_ + "/sheet.png", "--states", work_ + "/states"}, work_);
    ASSERT_EQ(run.status, 0) << run.err;
    ShootOwn(disc_ + "/autorun-menu");
    ExpectCellsEqualOwnShots(work_ + "/sheet.png");
    // 1 main menu + 9 buttons x 2, 8 screens x (1 + 3 buttons x 2), the farewell.
    int states = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(work_ + "/states"))
        states += e.path().extension() == ".png";
    // 1 + 18 + 56 + 1 makes 76 pictures, one for each state.
    EXPECT_EQ(states, 1 + 9 * 2 + 8 * 7 + 1);
    RgbImage first;
    ASSERT_TRUE(autorun::pictures::ReadPng(work_ + "/states/01-main-menu.png", &first));
    // A state's own file is the bare window, without the sheet's labels or margins.
    EXPECT_EQ(first.width, kWindowW);
    EXPECT_EQ(first.height, kWindowH);
}

TEST_F(Preview, PaletteDisplayShowsWhatTheMenuShowsOnOne) {
    const autorun::test::ToolRun run =
        autorun::test::RunDiscTool({"preview", disc_, work_ + "/sheet.png", "--display", "palette"}, work_);
    ASSERT_EQ(run.status, 0) << run.err;
    // The variable gives the directly driven menu the same kind of display that --display palette
    // asks of the tool.
    ShootOwn(disc_ + "/autorun-menu", {{"AUTORUN_DISPLAY", "palette"}});
    ExpectCellsEqualOwnShots(work_ + "/sheet.png");
}

TEST_F(Preview, DiscWithoutTheLinuxMenuRunsTheBuiltOne) {
    const std::string program = work_ + "/autorun-menu";
    // The program is kept outside the disc, so the tool can find it only through --program.
    fs::copy_file(disc_ + "/autorun-menu", program);
    fs::remove(disc_ + "/autorun-menu");
    const autorun::test::ToolRun run =
        autorun::test::RunDiscTool({"preview", disc_, work_ + "/sheet.png", "--program", program}, work_);
    ASSERT_EQ(run.status, 0) << run.err;
    // Has to come before the menu is copied back, or it would find that copy.
    EXPECT_FALSE(fs::exists(disc_ + "/autorun-menu")) << "the disc was changed";
    // The shots for comparison need the menu to run from within the disc, over the disc's
    // pictures.
    fs::copy_file(program, disc_ + "/autorun-menu");
    ShootOwn(disc_ + "/autorun-menu");
    ExpectCellsEqualOwnShots(work_ + "/sheet.png");
}

// A slot's Label= names it on the sheet; the menu's names stay out of sight.
TEST_F(Preview, LabelsNameTheStatesOfTheirButtonsAndScreens) {
    // One label is for a product and one for a button that the product screens share.
    std::ofstream(disc_ + "/autorun/menu.ini") << "[KAVRO_AL]\nLabel=Puzzle Pond\n[Install]\nLabel=Play\n";
    const autorun::disc::PreviewPlan plan =
        autorun::disc::PlanPreview(autorun::disc::LayoutOfDisc(disc_), work_);
    std::vector<std::string> labels;
    for (const autorun::disc::PreviewState& s : plan.states) labels.push_back(s.label);
    // KAVRO_BE has no label and keeps its name, while its Install button takes the shared one,
    // which gives KAVRO_BE: Play pressed.
    for (const char* wanted : {"Puzzle Pond hover", "Puzzle Pond pressed", "Puzzle Pond screen",
                               "Puzzle Pond: Play hover", "KAVRO_BE: Play pressed", "KAVRO_BE hover"})
        EXPECT_NE(std::find(labels.begin(), labels.end(), wanted), labels.end()) << wanted;
    // The name must not slip through in any state, including those not listed above.
    for (const std::string& label : labels) EXPECT_EQ(label.find("KAVRO_AL"), std::string::npos) << label;
}

}  // namespace
