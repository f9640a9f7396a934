// Builds the whole demo disc into a directory of this test process's own
// (ctest runs the cases as parallel processes) and checks it against what
// the menu program needs of its files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>

#include <pictures/bmp.h>

#include "disc.h"
#include "diskit/palette.h"
#include "font.h"
#include "roster.h"
#include "shifted_clock.h"
#include "temp_dir.h"

namespace {

using autorun::pictures::IndexedImage;

// A file that cannot be opened gives an empty vector, so callers test the size or the content
// before they index into it.
std::vector<std::uint8_t> slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The menu's roster of button strips.
using StripCase = autorun::test::RosterButton;
const std::vector<StripCase>& kStrips = autorun::test::Roster();
const char* const kBackgrounds[] = {"MAIN_MEN", "KAVRO_AL", "KAVRO_BE", "KAVRO_CI", "KAVRO_DO",
                                    "KAVRO_EU", "KAVRO_FY", "KAVRO_GA", "TARNELWB", "final1"};

// One disc is built for the whole suite and shared through static members; a test that changes the
// disc has to put it back as it was.
class DemoDisc : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Without a font nothing is built and dir_ stays empty, which is the sign SetUp skips on.
        // A build that was tried and failed leaves dir_ set and is reported as a failure instead.
        if (autorun::demodisc::FindFont(autorun::demodisc::Weight::Bold, "").empty()) return;
        work_ = std::make_unique<autorun::test::TempDir>("demodisc");
        dir_ = work_->File("disc");
        result_ = autorun::demodisc::BuildDisc({dir_, "", ""});
    }
    static void TearDownTestSuite() { work_.reset(); }
    void SetUp() override {
        if (dir_.empty()) GTEST_SKIP() << "no DejaVu Sans font installed";
        ASSERT_TRUE(result_.ok) << result_.error;
    }
    // Reads one picture of the disc and, if asked, turns its colour table into a Palette for
    // comparison.
    static IndexedImage bitmap(const std::string& name, autorun::diskit::Palette* palette = nullptr) {
        IndexedImage img;
        // EXPECT and not ASSERT, because gtest's fatal checks return without a value and cannot
        // stand in a function that returns one. After a failed read the test goes on with whatever
        // img holds.
        EXPECT_TRUE(autorun::pictures::ReadBmp8(dir_ + "/autorun/bmps/" + name + ".bmp", &img)) << name;
        EXPECT_EQ(img.colors.size(), 256u) << name;
        if (palette) {
            *palette = autorun::diskit::Palette{};
            // Bounded by both sizes, so a colour table of unexpected length neither reads nor
            // writes past an end.
            for (size_t i = 0; i < img.colors.size() && i < palette->size(); ++i)
                (*palette)[i] = autorun::diskit::ToRgb(img.colors[i]);
        }
        return img;
    }
    static std::unique_ptr<autorun::test::TempDir> work_;
    static std::string dir_;
    static autorun::demodisc::DiscResult result_;
};
std::unique_ptr<autorun::test::TempDir> DemoDisc::work_;
std::string DemoDisc::dir_;
autorun::demodisc::DiscResult DemoDisc::result_;

TEST_F(DemoDisc, BackgroundsAre640By480WithNoKeyColourShowing) {
    for (const char* name : kBackgrounds) {
        const IndexedImage img = bitmap(name);
        EXPECT_EQ(img.width, 640) << name;
        EXPECT_EQ(img.height, 480) << name;
        // ASSERT stops at the first offending pixel; EXPECT could print a message for each of the
        // 307,200 pixels of a picture.
        for (std::uint8_t v : img.pixels) ASSERT_NE(v, autorun::diskit::kKeyIndex) << name;
    }
}

TEST_F(DemoDisc, StripsHoldThreeDifferentCellsWithTransparentCorners) {
    for (const StripCase& s : kStrips) {
        const IndexedImage img = bitmap(s.strip);
        // A fatal check, because the pixel loops below index the picture by the roster's sizes and
        // would read past a smaller one.
        ASSERT_EQ(img.width, 3 * s.w) << s.strip;
        ASSERT_EQ(img.height, s.h) << s.strip;
        std::vector<std::vector<std::uint8_t>> cells(3);
        for (int c = 0; c < 3; ++c) {
            // Cells lie side by side: with w = 131 and h = 46, cell 1 spans x 131 to 261 and y 0
            // to 45.
            const int x0 = c * s.w, x1 = x0 + s.w - 1, y1 = s.h - 1;
            // Rounded buttons leave their corners to the background.
            for (auto [x, y] : {std::pair{x0, 0}, {x1, 0}, {x0, y1}, {x1, y1}})
                EXPECT_EQ(img.At(x, y), autorun::diskit::kKeyIndex)
                    << s.strip << " cell " << c << " at " << x << "," << y;
            int opaque = 0;
            for (int y = 0; y < s.h; ++y)
                for (int x = x0; x <= x1; ++x) {
                    cells[c].push_back(img.At(x, y));
                    // The comparison adds 1 for a visible pixel. A 131 x 46 cell has 6026 pixels,
                    // so more than 3013 of them must be visible.
                    opaque += img.At(x, y) != autorun::diskit::kKeyIndex;
                }
            EXPECT_GT(opaque, s.w * s.h / 2) << s.strip << " cell " << c;
        }
        EXPECT_NE(cells[0], cells[1]) << s.strip;
        EXPECT_NE(cells[1], cells[2]) << s.strip;
        EXPECT_NE(cells[0], cells[2]) << s.strip;
    }
}

TEST_F(DemoDisc, EveryPictureSharesOnePaletteWithTheStaticsAtBothEnds) {
    autorun::diskit::Palette first{};
    bitmap("MAIN_MEN", &first);
    const auto& statics = autorun::diskit::StaticColours();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(first[i], statics[i]) << i;
    // The statics are one list of 20 split in two: entries 0 to 9 take the first ten, and entry
    // 246 takes number 10, up to entry 255 with number 19.
    for (int i = 246; i < 256; ++i) EXPECT_EQ(first[i], statics[i - 236]) << i;
    std::set<std::uint32_t> distinct;
    for (const autorun::diskit::Rgb& c : first) distinct.insert((c.r << 16) | (c.g << 8) | c.b);
    // 256 different packed values in 256 entries means that no colour is stored twice.
    EXPECT_EQ(distinct.size(), 256u);

    std::vector<std::string> all(std::begin(kBackgrounds), std::end(kBackgrounds));
    for (const StripCase& s : kStrips) all.push_back(s.strip);
    for (const std::string& name : all) {
        autorun::diskit::Palette p{};
        bitmap(name, &p);
        EXPECT_EQ(p, first) << name;
    }
}

TEST_F(DemoDisc, WhooshIsAShortMonoPcmWave) {
    const auto wav = slurp(dir_ + "/autorun/swhoosh.wav");
    // Must be fatal: the header fields below are read at fixed offsets inside the first 44 bytes.
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 12), "WAVE");
    // Little-endian. Three of the field's four bytes are enough for values below 16,777,216; the
    // size check below would expose a larger data length.
    const std::uint32_t rate = wav[24] | (wav[25] << 8) | (wav[26] << 16);
    const std::uint32_t data = wav[40] | (wav[41] << 8) | (wav[42] << 16);
    EXPECT_EQ(rate, 22050u);
    EXPECT_EQ(data + 44, wav.size());
    // Two bytes a sample, one channel: at 22050 samples a second the limits of 0.3 and 0.5 seconds
    // stand for 13,230 and 22,050 bytes.
    const double seconds = data / 2.0 / rate;
    EXPECT_GE(seconds, 0.3);
    EXPECT_LE(seconds, 0.5);
    int loud = 0;
    for (size_t i = 44; i + 1 < wav.size(); i += 2) {
        // The cast restores the sign: bytes 0x00 0x80 become -32768. The loop's bound i + 1 keeps
        // the second byte inside the file.
        const auto s = static_cast<std::int16_t>(wav[i] | (wav[i + 1] << 8));
        loud += s > 8000 || s < -8000;
    }
    EXPECT_GT(loud, 100) << "the whoosh is audible";
}

TEST_F(DemoDisc, InstallersAreExecutableScriptsThatSayWhereTheyRan) {
    const struct {
        const char* file;
        const char* says;
    } cases[] = {
        {"Kavro/install.exe", "Kavro Selvantis suite installer started in "},
        {"Tarnel/setup.exe", "Tarnel WebBuilder setup started in "},
    };
    for (const auto& c : cases) {
        const std::string path = dir_ + "/" + c.file;
        struct stat st;
        ASSERT_EQ(stat(path.c_str(), &st), 0) << path;
        EXPECT_EQ(st.st_mode & 0777, 0755u) << path;
        const auto text = slurp(path);
        EXPECT_EQ(std::string(text.begin(), text.begin() + 10), "#!/bin/sh\n");
        // Started from the disc's root by a relative path, so the working directory and the
        // installer's folder differ and the output can show which one it names. Without the
        // display variables the script has no desktop to open a window on.
        const std::string command =
            "cd '" + dir_ + "' && env -u DISPLAY -u WAYLAND_DISPLAY ./" + c.file + " 2>/dev/null";
        std::FILE* p = popen(command.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string out;
        char buf[256];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        // The output is read to its end first; closing the pipe early could kill a script that is
        // still writing. pclose then waits and gives the exit status.
        EXPECT_EQ(pclose(p), 0) << c.file;
        EXPECT_NE(out.find(std::string(c.says) + dir_), std::string::npos) << out;
        const std::string folder = path.substr(0, path.rfind('/'));
        const auto record = slurp(folder + "/STARTED.TXT");
        EXPECT_EQ(std::string(record.begin(), record.end()),
                  "program " + path + "\ndirectory " + dir_ + "\n");
        // Takes the script's record away again, so the shared disc is as it was built when other
        // tests run in the same process.
        std::remove((folder + "/STARTED.TXT").c_str());
    }
}

// The whole file in one read, to compare as one string.
std::string Contents(const std::string& path) {
    std::ifstream f(path, std::ios::binary | std::ios::ate);
    // The file was opened at its end, so tellg is its size. It is -1 if the open failed, which max
    // turns into 0.
    std::string bytes(static_cast<size_t>(std::max<std::streamoff>(f.tellg(), 0)), '\0');
    f.seekg(0);
    f.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A short read sets the stream's fail state and gives an empty string, so half a file is not
    // compared as if it were whole.
    return f ? bytes : std::string();
}

// Two discs built at the same time, in a folder of this test's own (its
// process builds no other), are the same byte for byte; the second is built
// a year and a second later by its clock, as if one run followed the other.
TEST(DemoDiscRuns, SameBytesOnEveryRun) {
    if (autorun::demodisc::FindFont(autorun::demodisc::Weight::Bold, "").empty())
        GTEST_SKIP() << "no DejaVu Sans font installed";
    autorun::test::TempDir work("demodisc-runs");
    const std::string first = work.Path() + "/first", second = work.Path() + "/second";
    std::future<autorun::demodisc::DiscResult> other = std::async(std::launch::async, [&second] {
        // The shift belongs to this thread, so the build on the main thread keeps the real time.
        // 366 days and a second always reach another calendar year and also change the seconds.
        const autorun::test::ShiftedClock later(366L * 24 * 60 * 60 + 1);
        return autorun::demodisc::BuildDisc({second, "", ""});
    });
    const autorun::demodisc::DiscResult a = autorun::demodisc::BuildDisc({first, "", ""});
    // Waits for the second build before either result is judged, so both discs are complete when
    // their files are compared.
    const autorun::demodisc::DiscResult b = other.get();
    ASSERT_TRUE(a.ok) << a.error;
    ASSERT_TRUE(b.ok) << b.error;
    // Same names in the same order; without this, a file found in the second disc alone would go
    // unnoticed in the loop below.
    ASSERT_EQ(a.files, b.files);
    for (const std::string& f : a.files) {
        const std::string x = Contents(first + "/" + f), y = Contents(second + "/" + f);
        // Contents gives an empty string for a file it cannot read, and two unreadable files would
        // otherwise count as equal.
        ASSERT_FALSE(x.empty()) << f;
        if (x == y) continue;
        // Reports an offset instead of printing whole binary files. If one file is the beginning
        // of the other, the offset is the shorter one's length.
        const auto at = std::mismatch(x.begin(), x.end(), y.begin(), y.end());
        ADD_FAILURE() << f << " differs first at byte " << (at.first - x.begin()) << " of " << x.size()
                      << " and " << y.size();
    }
}

TEST(DemoDiscFonts, AMissingFontIsReportedByName) {
    const autorun::demodisc::DiscResult r = autorun::demodisc::BuildDisc(
        {std::string(AUTORUN_BINARY_DIR) + "/tests/demodisc/no-font-disc", "no-such-font.ttf", ""});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("no-such-font.ttf"), std::string::npos) << r.error;
    struct stat st;
    // The path is a fixed one in the build tree, not a temporary folder, so a folder left there by
    // anything else fails this check too.
    EXPECT_NE(stat((std::string(AUTORUN_BINARY_DIR) + "/tests/demodisc/no-font-disc").c_str(), &st), 0)
        << "nothing is written without a font";
}

}  // namespace
