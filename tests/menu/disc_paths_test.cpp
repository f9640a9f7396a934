// The whole program on discs that lie where real discs lie: below a
// directory whose host name holds a backslash, below a path longer than
// MAX_PATH, and with FIFOs where its pictures and its sound should be.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <pictures/bmp.h>

#include <pictures/png.h>
#include "demo_disc_test.h"
#include "menu_screen.h"
#include "program_run.h"
#include "temp_dir.h"

namespace fs = std::filesystem;
using autorun::pictures::IndexedImage;
using autorun::pictures::RgbImage;
using autorun::test::ProgramRun;

namespace {

using autorun::test::kClientX;
using autorun::test::kClientY;

// The first product button on the main menu.
const autorun::test::ButtonPlace kAlder = autorun::test::RosterPlace("KAVRO_AL");

// The centre is given in the menu's own coordinates, so kClientX and kClientY are not added here
// as they are for the screenshot reads below.
std::string MoveToAlder() {
    return "move " + std::to_string(kAlder.x + kAlder.w / 2) + " " + std::to_string(kAlder.y + kAlder.h / 2);
}

struct Location {
    const char* name;
    // Relative, and may have several components. A backslash is an ordinary character in a Linux
    // file name, so "cd\\drive/disc" is a directory cd\drive holding disc.
    std::string below;  // the disc's directory below the test's own
    // googletest finds this by argument-dependent lookup and prints the case's name in failure
    // messages.
    friend void PrintTo(const Location& l, std::ostream* os) { *os << l.name; }
};

// Each component is 60 equal letters and a slash, so Long(5) gives 5 * 61 = 305 characters, beyond
// MAX_PATH (260), while each name stays under the usual limit of 255 bytes. The trailing slash
// lets callers append the next name directly.
std::string Long(int components) {
    std::string path;
    for (int i = 0; i < components; ++i) path += std::string(60, char('a' + i)) + "/";
    return path;
}

class DiscLocation : public ::testing::TestWithParam<Location> {
protected:
    void SetUp() override {
        temp_ = std::make_unique<autorun::test::TempDir>("discpath");
        work_ = temp_->Path();
    }
    std::unique_ptr<autorun::test::TempDir> temp_;
    std::string work_;
};

TEST_P(DiscLocation, ShowsTheMainMenuAndPlaysTheSound) {
    const std::string disc = work_ + "/" + GetParam().below;
    // Only the parent is made here; the disc's own directory is left to CopyDemoDisc. For "disc"
    // the parent is work_ itself, and create_directories accepts one that exists.
    fs::create_directories(fs::path(disc).parent_path());
    autorun::test::CopyDemoDisc(disc);
    const std::string shot = work_ + "/hover.png";
    ProgramRun run = autorun::test::RunProgram(
        disc + "/autorun-menu", work_, {"wait 200", MoveToAlder(), "wait 100", "shot " + shot, "key esc"});
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    // The slash picks out sounds played from a file by absolute path and leaves out "sound stop"
    // and "sound default".
    const auto sounds = run.Events("sound /");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].event, "sound " + disc + "/autorun/swhoosh.wav");

    RgbImage screen;
    ASSERT_TRUE(autorun::pictures::ReadPng(shot, &screen));
    IndexedImage back, strip;
    ASSERT_TRUE(autorun::pictures::ReadBmp8(disc + "/autorun/bmps/MAIN_MEN.bmp", &back));
    ASSERT_TRUE(autorun::pictures::ReadBmp8(disc + "/autorun/bmps/MAIN_ALD.bmp", &strip));
    // Differences are summed and checked once at the end, so a wrong picture gives one count and
    // not up to 30000 separate failures.
    int mismatches = 0;
    for (int y = 0; y < 100; ++y)  // the background, above the buttons
        for (int x = 0; x < 300; ++x)
            mismatches += screen.At(kClientX + x, kClientY + y) != back.ColorAt(x, y);
    // The button, highlighted.
    mismatches +=
        autorun::test::CellMismatches(screen, strip, back, 2, kAlder.x, kAlder.y, kAlder.w, kAlder.h);
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Discs, DiscLocation,
                         ::testing::Values(Location{"Plain", "disc"},
                                           Location{"BackslashInAParent", "cd\\drive/disc"},
                                           Location{"BackslashInTheDisc", "disc\\1"},
                                           Location{"BackslashesInARow", "a\\b\\c/d\\e"},
                                           Location{"BeyondMaxPath", Long(5) + "disc"},
                                           Location{"BeyondMaxPathWithBackslash", Long(5) + "x\\y/disc"}),
                         [](const ::testing::TestParamInfo<Location>& info) {
                             return std::string(info.param.name);
                         });

struct SpecialFile {
    const char* name;
    const char* path;   // below the disc
    const char* sound;  // what the hover over the first button plays: "default", "wave", or NULL: not asked
    friend void PrintTo(const SpecialFile& f, std::ostream* os) { *os << f.name; }
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside DemoDiscTest's.
class SpecialFileOnDisc : public autorun::test::DemoDiscTest,
                          public ::testing::WithParamInterface<SpecialFile> {
protected:
    SpecialFileOnDisc() : DemoDiscTest("special") {}
};

// A FIFO is a file that cannot be opened: the menu carries on without it,
// and ends as always.
TEST_P(SpecialFileOnDisc, NeverBlocksTheMenu) {
    const std::string& disc = disc_;
    const std::string fifo = disc + "/" + GetParam().path;
    // mkfifo fails with EEXIST on a name that is taken, so the disc's regular file must go first.
    fs::remove(fifo);
    // Nothing here ever opens the FIFO for writing, so a plain blocking open for reading in the
    // menu would wait forever.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    ProgramRun run = autorun::test::RunProgram(disc + "/autorun-menu", work_,
                                               {"wait 200", MoveToAlder(), "wait 100", "key esc"});
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    ASSERT_EQ(run.Events("quit").size(), 1u);
    if (!GetParam().sound) return;
    std::vector<std::string> played;
    // Dropping the stops leaves only what was played, in order; comparing the whole list also
    // catches a missing or an extra sound.
    for (const auto& s : run.Events("sound "))
        if (s.event != "sound stop") played.push_back(s.event);
    const std::string wave = "sound " + disc + "/autorun/swhoosh.wav";
    // The std::string makes this a comparison of text, not of pointers. Any value but "wave"
    // expects "sound default".
    EXPECT_EQ(played,
              std::vector<std::string>{std::string(GetParam().sound) == "wave" ? wave : "sound default"});
}

// The strip replaced is not the hovered button's, so that hover must still play the wave.
INSTANTIATE_TEST_SUITE_P(Fifos, SpecialFileOnDisc,
                         ::testing::Values(SpecialFile{"Background", "autorun/bmps/MAIN_MEN.bmp", nullptr},
                                           SpecialFile{"Sound", "autorun/swhoosh.wav", "default"},
                                           SpecialFile{"Strip", "autorun/bmps/MAIN_BEN.bmp", "wave"},
                                           SpecialFile{"FarewellPicture", "autorun/bmps/final1.bmp", "wave"}),
                         [](const ::testing::TestParamInfo<SpecialFile>& info) {
                             // This becomes the end of the test's name, so it must be unique in
                             // the suite and hold only letters and digits.
                             return std::string(info.param.name);
                         });

}  // namespace
