// The whole program, driven as a user would drive it, on the headless
// backend: hover, press, release, screens, installers, the farewell.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <pictures/bmp.h>

#include <pictures/png.h>
#include "demo_disc_test.h"
#include "menu_screen.h"
#include "program_run.h"
#include "roster.h"

namespace fs = std::filesystem;
using autorun::pictures::IndexedImage;
using autorun::pictures::RgbImage;
using autorun::test::LogLine;
using autorun::test::ProgramRun;

namespace {

using autorun::test::kClientX;
using autorun::test::kClientY;

struct Button {
    // This and the strip point into the roster's own strings, so a Button is good for as long as
    // the roster stands unchanged.
    const char* name;
    const char* strip;
    int w, h, x, y;
    // The middle of the button, rounded down: for one 87 by 38, that is 43 to the right of its
    // corner and 19 below it.
    int cx() const { return x + w / 2; }
    int cy() const { return y + h / 2; }
};

// A button of the built-in roster.
Button FromRoster(const char* name) {
    // Has to be a reference. The Button returned keeps pointers into this entry's strings, and
    // with a local copy they would dangle as soon as the function returned.
    const autorun::test::RosterButton& r = autorun::test::RosterButtonNamed(name);
    return {r.name.c_str(), r.strip.c_str(), r.w, r.h, r.x, r.y};
}
const Button kAlder = FromRoster("KAVRO_AL");
const Button kBentley = FromRoster("KAVRO_BE");
const Button kPartner = FromRoster("TARNELWB");
const Button kExit = FromRoster("Exit");
const Button kInstall = FromRoster("Install");
const Button kMain = FromRoster("Main");
const Button kProductExit = FromRoster("Product_Exit");

// The script takes positions within the client area, the same as the layout's. Only reading a
// pixel from a shot needs kClientX and kClientY added.
std::string Move(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y);
}
std::string MoveTo(const Button& b) {
    return Move(b.cx(), b.cy());
}

class MenuScenario : public autorun::test::MenuRunTest {
protected:
    MenuScenario() : MenuRunTest("menu") {}

    // Compares the button's cell of `phase`, composed over `background`
    // where the strip is pure red, with the screenshot.
    void ExpectButton(const RgbImage& shot, const Button& b, int phase, const std::string& background) {
        IndexedImage strip = Picture(b.strip);
        IndexedImage back = Picture(background);
        // The strip must be three cells of the button's width; if not, the helper stops here, as
        // the cell for a phase could not be found by its width.
        ASSERT_EQ(strip.width, 3 * b.w);
        EXPECT_EQ(autorun::test::CellMismatches(shot, strip, back, phase, b.x, b.y, b.w, b.h), 0)
            << b.name << " phase " << phase << " over " << background;
    }

    // The client area shows `background` outside the given buttons.
    void ExpectBackgroundAt(const RgbImage& shot, const std::string& background, int x, int y) {
        // Looks at one pixel. The caller picks a point with no button on it or, to prove that a
        // button is not drawn, the middle of that button.
        IndexedImage back = Picture(background);
        EXPECT_EQ(shot.At(kClientX + x, kClientY + y), back.ColorAt(x, y))
            << background << " at " << x << "," << y;
    }
};

// Gives -1 unless there was exactly one quit. As no test expects a quit before time 0, a missing
// or a second quit fails the time checks as well.
long QuitTime(const ProgramRun& run) {
    auto quits = run.Events("quit");
    return quits.size() == 1 ? quits[0].time_ms : -1;
}

TEST_F(MenuScenario, StartsOnTheMainMenuWithNineButtonsInTheirFirstPhase) {
    ProgramRun run = Run({"wait 200", Shot("start"), "key esc"});
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    RgbImage shot = LoadShot("start");
    // The frame's numbers follow from this size: (1024 - 640) / 2 = 192 and (768 - 480) / 2 = 144
    // for the first column and row, 192 + 639 = 831 and 144 + 479 = 623 for the last.
    ASSERT_EQ(shot.width, 1024);
    ASSERT_EQ(shot.height, 768);
    // 640x480 centred: a one-pixel black frame from (192, 144) to (831, 623).
    for (int x = 192; x <= 831; ++x) {
        ASSERT_EQ(shot.At(x, 144), 0u) << x;
        ASSERT_EQ(shot.At(x, 623), 0u) << x;
    }
    for (int y = 144; y <= 623; ++y) {
        ASSERT_EQ(shot.At(192, y), 0u) << y;
        ASSERT_EQ(shot.At(831, y), 0u) << y;
    }
    EXPECT_NE(shot.At(191, 143), 0u);  // the desktop around it
    EXPECT_NE(shot.At(832, 624), 0u);
    for (const Button& b : {kAlder, kBentley, kPartner, kExit}) {
        ExpectButton(shot, b, 1, "MAIN_MEN");
    }
    ExpectBackgroundAt(shot, "MAIN_MEN", 10, 10);
    ExpectBackgroundAt(shot, "MAIN_MEN", kInstall.cx(), kInstall.cy());  // disabled: not drawn
    EXPECT_TRUE(run.Events("msgbox").empty());
}

TEST_F(MenuScenario, HoverPlaysTheWhooshOnceAndHighlights) {
    // The second move stays inside Alder, five pixels from his corner. It must not play the sound
    // again, so the two events below are from the first move alone.
    ProgramRun run = Run({"wait 200", MoveTo(kAlder), "wait 100", Shot("hover"),
                          Move(kAlder.x + 5, kAlder.y + 5), "wait 100", "key esc"});
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    // Whatever still plays is stopped first, at the same moment.
    auto sounds = run.Events("sound");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].event, "sound stop");
    EXPECT_EQ(sounds[1].event, "sound " + disc_ + "/autorun/swhoosh.wav");
    EXPECT_EQ(sounds[0].time_ms, sounds[1].time_ms);
    ExpectButton(LoadShot("hover"), kAlder, 2, "MAIN_MEN");
}

// The pointer enters a button three times: Alder, Bentley, and Bentley again after a stop on the
// bare background. Each entry logs a stop and a whoosh, six events in all, and the move to 10,10
// adds none.
TEST_F(MenuScenario, NeighbourPlaysAgainLeavingIsSilentAndReentryPlaysAgain) {
    ProgramRun run = Run({"wait 200", MoveTo(kAlder), "wait 100", MoveTo(kBentley), "wait 100", Shot("moved"),
                          Move(10, 10), "wait 100", Shot("left"), MoveTo(kBentley), "wait 100", "key esc"});
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    std::vector<std::string> sounds;
    for (const LogLine& line : run.Events("sound")) sounds.push_back(line.event);
    const std::string whoosh = "sound " + disc_ + "/autorun/swhoosh.wav";
    EXPECT_EQ(sounds,
              (std::vector<std::string>{"sound stop", whoosh, "sound stop", whoosh, "sound stop", whoosh}));
    // Alder must be back in his first phase by now, since moving straight to a neighbour has to
    // undo the old highlight as well as draw the new one.
    RgbImage moved = LoadShot("moved");
    ExpectButton(moved, kBentley, 2, "MAIN_MEN");
    ExpectButton(moved, kAlder, 1, "MAIN_MEN");
    ExpectButton(LoadShot("left"), kBentley, 1, "MAIN_MEN");
}

TEST_F(MenuScenario, PressIsPaintedAtOnce) {
    // There is no wait between the press and the shot. The pressed cell has to be drawn while the
    // press is handled; drawn at some later moment, it would be missing here.
    ProgramRun run = Run({"wait 200", MoveTo(kAlder), "wait 100", "down", Shot("pressed"), "key esc"});
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    ExpectButton(LoadShot("pressed"), kAlder, 3, "MAIN_MEN");
}

TEST_F(MenuScenario, ReleaseOnAProductOpensItsScreen) {
    ProgramRun run =
        Run({"wait 200", MoveTo(kBentley), "down", "up", "wait 100", Shot("product"), "key esc"});
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    RgbImage shot = LoadShot("product");
    ExpectBackgroundAt(shot, "KAVRO_BE", 10, 10);
    // The strips' pure red lets the background through, so these buttons are compared over the
    // product's own picture and not over the main menu.
    ExpectButton(shot, kInstall, 1, "KAVRO_BE");
    ExpectButton(shot, kMain, 1, "KAVRO_BE");
    ExpectButton(shot, kProductExit, 1, "KAVRO_BE");
}

TEST_F(MenuScenario, MainReturnsToTheMainMenu) {
    // The script goes to the product's screen and back. The pointer ends on Main's place, away
    // from Alder, who is therefore expected in his first phase.
    ProgramRun run = Run({"wait 200", MoveTo(kBentley), "down", "up", "wait 100", MoveTo(kMain), "down", "up",
                          "wait 100", Shot("back"), "key esc"});
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    RgbImage shot = LoadShot("back");
    ExpectBackgroundAt(shot, "MAIN_MEN", 10, 10);
    ExpectButton(shot, kAlder, 1, "MAIN_MEN");
}

struct InstallCase {
    const char* name;
    // The button to click on the main menu; its name is also the section that the case's menu.ini
    // gets.
    Button product;
    const char* file;
    // The folder below the disc's root, with forward slashes whatever the installer's value uses,
    // because the log names it that way.
    const char* dir;
    const char* installer;  // the product's Installer= in menu.ini; NULL: the disc's own
    friend void PrintTo(const InstallCase& c, std::ostream* os) { *os << c.name; }
};

// MenuScenario is already a test fixture, so the cases come through WithParamInterface, which adds
// no second one.
class InstallScenario : public MenuScenario, public ::testing::WithParamInterface<InstallCase> {};

TEST_P(InstallScenario, StartsTheRightInstallerAndEndsWithoutFarewell) {
    const InstallCase& c = GetParam();
    // The file written here has just the product's section and replaces any menu.ini on the disc;
    // what it leaves out stays built-in. The demo installer is copied to the new place, since the
    // menu does not start an installer that is not there.
    if (c.installer) {
        std::ofstream(disc_ + "/autorun/menu.ini")
            << "[" << c.product.name << "]\nInstaller=" << c.installer << "\n";
        fs::create_directories(disc_ + "/" + c.dir);
        fs::copy_file(disc_ + "/Kavro/install.exe", disc_ + "/" + c.dir + "/" + c.file);
    }
    ProgramRun run = Run({"wait 200", MoveTo(c.product), "down", "up", "wait 300", MoveTo(kInstall), "down",
                          "up", "wait 500"});
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    auto starts = run.Events("start");
    ASSERT_EQ(starts.size(), 1u);
    // For the case BothSlashes, Web\Tools/x86\go.exe has to come out as "start go.exe", then the
    // disc's path and /Web/Tools/x86/.
    EXPECT_EQ(starts[0].event, std::string("start ") + c.file + " " + disc_ + "/" + c.dir + "/");
    // The quit follows the release at once: no ten-second farewell.
    EXPECT_EQ(QuitTime(run), starts[0].time_ms);
}

INSTANTIATE_TEST_SUITE_P(Products, InstallScenario,
                         ::testing::Values(InstallCase{"KAVRO_AL", kAlder, "install.exe", "Kavro", nullptr},
                                           InstallCase{"KAVRO_BE", kBentley, "install.exe", "Kavro", nullptr},
                                           InstallCase{"TARNELWB", kPartner, "setup.exe", "Tarnel", nullptr},
                                           // Folders named with '/', as Windows takes them too.
                                           InstallCase{"ForwardSlashes", kBentley, "setup.exe", "Setup/bin",
                                                       "Setup/bin/setup.exe"},
                                           InstallCase{"BothSlashes", kPartner, "go.exe", "Web/Tools/x86",
                                                       "Web\\Tools/x86\\go.exe"}),
                         [](const ::testing::TestParamInfo<InstallCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MenuScenario, ExitShowsTheFarewellForTenSeconds) {
    ProgramRun run = Run({"wait 200", MoveTo(kExit), "down", "up", "wait 500", Shot("farewell")});
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    // Moves and clicks take no time on the script's clock, so the release falls at the end of the
    // first wait. Ten seconds later is 10200, and a quit from 10100 to 10300 is accepted.
    const long release_at = 200;
    long quit = QuitTime(run);
    EXPECT_GE(quit, release_at + 9900);
    EXPECT_LE(quit, release_at + 10100);
    ExpectBackgroundAt(LoadShot("farewell"), "final1", 320, 240);
}

TEST_F(MenuScenario, ProductExitShowsTheFarewellForTenSeconds) {
    ProgramRun run = Run({"wait 200", MoveTo(kPartner), "down", "up", "wait 300", MoveTo(kProductExit),
                          "down", "up", "wait 500", Shot("farewell")});
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    // Two waits come before this release, 200 and 300, so the quit is expected near 10500.
    const long release_at = 500;
    long quit = QuitTime(run);
    EXPECT_GE(quit, release_at + 9900);
    EXPECT_LE(quit, release_at + 10100);
    // Leaving from a product's screen must not start that product's installer.
    EXPECT_TRUE(run.Events("start").empty());
    RgbImage shot = LoadShot("farewell");
    ExpectBackgroundAt(shot, "final1", 320, 240);
    ExpectBackgroundAt(shot, "final1", kProductExit.cx(), kProductExit.cy());  // no button on the farewell
}

TEST_F(MenuScenario, AClickDuringTheFarewellEndsAtOnce) {
    ProgramRun run =
        Run({"wait 200", MoveTo(kExit), "down", "up", "wait 2000", Move(320, 240), "down", "up"});
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    // The second click comes at 200 + 2000. The time is compared exactly, as the click has to end
    // the farewell itself; left alone, it would last until about 10200.
    EXPECT_EQ(QuitTime(run), 2200);
}

// What counts is the button under the pointer at the release. Alder, who was pressed, must not
// open his screen, and Exit acts although the press was elsewhere.
TEST_F(MenuScenario, PressOnOneButtonReleaseOnAnotherActsOnTheSecond) {
    ProgramRun run =
        Run({"wait 200", MoveTo(kAlder), "down", MoveTo(kExit), "up", "wait 500", Shot("farewell")});
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    // The lower bound is what tells the farewell from an end without one, which would quit close
    // to 200.
    EXPECT_GE(QuitTime(run), 200 + 9900);
    ExpectBackgroundAt(LoadShot("farewell"), "final1", 320, 240);
}

// The second click falls on the product's screen, which is already open, at the place where Alder
// was on the main menu. Nothing there may react, so the screen stays open with Install in its
// first phase.
TEST_F(MenuScenario, DoubleClickOpensTheProductOnceAndTheSecondReleaseFindsNothing) {
    ProgramRun run = Run({"wait 200", MoveTo(kAlder), "dblclick", "wait 200", Shot("after"), "key esc"});
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    RgbImage shot = LoadShot("after");
    ExpectBackgroundAt(shot, "KAVRO_AL", 10, 10);
    ExpectButton(shot, kInstall, 1, "KAVRO_AL");
}

TEST_F(MenuScenario, EscOnEachScreenStartsOneCountdown) {
    struct Case {
        std::vector<std::string> before;
        // The sum of the waits in `before`, the moment of the first Esc. It is 500 in both cases,
        // once on the main menu and once on a product's screen.
        long esc_at;
    };
    const std::vector<Case> cases = {
        {{"wait 500"}, 500},
        {{"wait 200", MoveTo(kAlder), "down", "up", "wait 300"}, 500},
    };
    for (const Case& c : cases) {
        std::vector<std::string> script = c.before;
        // The second Esc comes at 3500. If it began the ten seconds anew, the quit would come near
        // 13500, far past the upper limit of 10600; a second quit would make QuitTime return -1.
        script.push_back("key esc");
        script.push_back("wait 3000");
        script.push_back("key esc");  // during the farewell: not restarted
        ProgramRun run = Run(script);
        ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
        long quit = QuitTime(run);
        EXPECT_GE(quit, c.esc_at + 9900);
        EXPECT_LE(quit, c.esc_at + 10100);
    }
}

// Neither key ends anything or opens anything: the menu is still there,
// and Esc afterwards still starts its farewell. (A menu window destroyed
// by Enter would also never quit, so the first half alone shows nothing.)
TEST_F(MenuScenario, HelpAndEnterKeysChangeNothing) {
    // This script runs out with the menu still open. The run then ends with status 3 and no quit
    // in the log, where a menu that has ended gives 0.
    ProgramRun idle = Run({"key f1", "key enter", "wait 1000"});
    EXPECT_EQ(idle.exit_status, 3);
    EXPECT_TRUE(idle.Events("quit").empty());

    ProgramRun run = Run({"wait 200", "key f1", "key enter", "wait 300", Shot("after-keys"), "key esc"});
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    EXPECT_TRUE(run.Events("msgbox").empty());
    EXPECT_TRUE(run.Events("start").empty());
    const RgbImage shot = LoadShot("after-keys");
    ExpectBackgroundAt(shot, "MAIN_MEN", 10, 10);
    ExpectButton(shot, kAlder, 1, "MAIN_MEN");
    const long quit = QuitTime(run);
    // Esc is pressed after the waits of 200 and 300, so the ten seconds count from 500. An end
    // begun by F1 or Enter at 200 would come too early for this.
    EXPECT_GE(quit, 500 + 9900);
    EXPECT_LE(quit, 500 + 10100);
}

TEST_F(MenuScenario, CarriesOnWithoutItsPictures) {
    // The folder is made again empty, so that just the pictures are missing and not the place they
    // are looked for.
    fs::remove_all(disc_ + "/autorun/bmps");
    fs::create_directory(disc_ + "/autorun/bmps");
    // Clicks on Alder and Exit and then Esc go through the usual steps with nothing to draw.
    // Though both Exit and Esc ask for the end, just one quit may be logged.
    ProgramRun run = Run({"wait 200", MoveTo(kAlder), "down", "up", "wait 300", MoveTo(kExit), "down", "up",
                          "key esc", "wait 500", Shot("empty")});
    EXPECT_EQ(run.exit_status, 0) << run.stderr_text;
    EXPECT_EQ(run.Events("quit").size(), 1u);
    EXPECT_TRUE(run.Events("msgbox").empty());
    // No picture at all: the dialog's own white shows inside the border.
    RgbImage shot = LoadShot("empty");
    EXPECT_EQ(shot.At(kClientX + 320, kClientY + 240), 0xFFFFFFu);
}

// The shell is not asked for a file that is not there (it would search the
// system's folders for the name); the menu ends all the same.
TEST_F(MenuScenario, MissingInstallerIsNotStartedAndTheMenuEnds) {
    // Takes away the folder with Alder's install.exe. His screen still opens and Install can still
    // be clicked, so the missing file first matters when the installer is to be started.
    fs::remove_all(disc_ + "/Kavro");
    ProgramRun run = Run(
        {"wait 200", MoveTo(kAlder), "down", "up", "wait 300", MoveTo(kInstall), "down", "up", "wait 500"});
    EXPECT_EQ(run.exit_status, 0) << run.stderr_text;
    EXPECT_EQ(run.Events("start").size(), 0u);
    EXPECT_EQ(run.Events("quit").size(), 1u);
}

TEST_F(MenuScenario, MissingSoundPlaysTheDefault) {
    fs::remove(disc_ + "/autorun/swhoosh.wav");
    ProgramRun run = Run({"wait 200", MoveTo(kAlder), "wait 100", "key esc"});
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    // One hover gives one default sound, so the missing file does not leave the hover silent.
    EXPECT_EQ(run.Events("sound default").size(), 1u);
}

TEST_F(MenuScenario, DamagedPictureIsSilent) {
    // The two letters are a bitmap's signature, so the file looks right at first, but its 10 bytes
    // are fewer than the 14 of a bitmap's file header.
    std::ofstream(disc_ + "/autorun/bmps/MAIN_MEN.bmp", std::ios::binary | std::ios::trunc) << "BM garbage";
    ProgramRun run = Run({"wait 200", "key esc"});
    EXPECT_EQ(run.exit_status, 0) << run.stderr_text;
    // A picture that cannot be read must not stop the user with a message; Esc still brings the
    // menu to its normal end.
    EXPECT_TRUE(run.Events("msgbox").empty());
}

}  // namespace
