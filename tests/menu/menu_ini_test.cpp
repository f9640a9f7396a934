// The whole program on discs with their own autorun\menu.ini: another
// title, fewer products, buttons moved and resized, other pictures and
// installers; and files whose bad values must leave the menu as it is
// without them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include <pictures/bmp.h>

#include <pictures/png.h>
#include "demo_disc_test.h"
#include "menu_screen.h"
#include "program_run.h"

namespace fs = std::filesystem;
using autorun::pictures::IndexedImage;
using autorun::pictures::RgbImage;
using autorun::test::ProgramRun;

namespace {

using autorun::test::kClientH;
using autorun::test::kClientW;
using autorun::test::kClientX;
using autorun::test::kClientY;

using autorun::test::Move;
using autorun::test::MoveTo;
using Place = autorun::test::ButtonPlace;

// The menu's own roster, for the slots these tests use.
const Place kAlder = autorun::test::RosterPlace("KAVRO_AL");
const Place kBentley = autorun::test::RosterPlace("KAVRO_BE");
const Place kCimarron = autorun::test::RosterPlace("KAVRO_CI");
const Place kDovetail = autorun::test::RosterPlace("KAVRO_DO");
const Place kEureka = autorun::test::RosterPlace("KAVRO_EU");
const Place kFyrestone = autorun::test::RosterPlace("KAVRO_FY");
const Place kGatewright = autorun::test::RosterPlace("KAVRO_GA");
const Place kPartner = autorun::test::RosterPlace("TARNELWB");
const Place kExit = autorun::test::RosterPlace("Exit");
const Place kInstall = autorun::test::RosterPlace("Install");
const Place kMain = autorun::test::RosterPlace("Main");

class MenuIni : public autorun::test::MenuRunTest {
public:
    std::string Shot(const std::string& name) const { return MenuRunTest::Shot(name); }
    ProgramRun RunScript(const std::vector<std::string>& script) { return Run(script); }
    const std::string& work() const { return work_; }

protected:
    MenuIni() : MenuRunTest("menuini") {}
    void SetUp() override {
        MenuRunTest::SetUp();
        fs::remove(disc_ + "/autorun/menu.ini");
    }

    void WriteIni(const std::string& text) {
        std::ofstream(disc_ + "/autorun/menu.ini", std::ios::binary | std::ios::trunc) << text;
    }

    // The cell of `phase` of the strip, over `background` where the strip
    // is pure red, at the place.
    void ExpectButton(const RgbImage& shot, const Place& p, int phase, const std::string& background) {
        IndexedImage strip = Picture(p.strip);
        IndexedImage back = Picture(background);
        ASSERT_GE(strip.width, 3 * p.w);
        ASSERT_GE(strip.height, p.h);
        EXPECT_EQ(autorun::test::CellMismatches(shot, strip, back, phase, p.x, p.y, p.w, p.h), 0)
            << p.strip << " phase " << phase << " at " << p.x << "," << p.y;
    }

    // Every pixel of the area equals the background: no button there.
    void ExpectNoButton(const RgbImage& shot, const Place& p, const std::string& background) {
        IndexedImage back = Picture(background);
        int mismatches = 0;
        for (int j = 0; j < p.h; ++j) {
            for (int i = 0; i < p.w; ++i) {
                if (p.x + i >= kClientW || p.y + j >= kClientH) {
                    continue;  // under the border
                }
                if (shot.At(kClientX + p.x + i, kClientY + p.y + j) != back.ColorAt(p.x + i, p.y + j)) {
                    ++mismatches;
                }
            }
        }
        EXPECT_EQ(mismatches, 0) << "a button where " << p.strip << " would be";
    }

    // The screen shows `background` where no button lies.
    void ExpectBackgroundAt(const RgbImage& shot, const std::string& background) {
        IndexedImage back = Picture(background);
        for (auto [x, y] : {std::pair{10, 10}, std::pair{320, 470}}) {
            EXPECT_EQ(shot.At(kClientX + x, kClientY + y), back.ColorAt(x, y))
                << background << " at " << x << "," << y;
        }
    }
};

std::vector<std::string> Lines(const ProgramRun& run) {
    std::vector<std::string> lines;
    for (const auto& line : run.log) lines.push_back(std::to_string(line.time_ms) + " " + line.event);
    return lines;
}

std::vector<std::string> Titles(const ProgramRun& run) {
    std::vector<std::string> titles;
    for (const auto& line : run.Events("title ")) titles.push_back(line.event.substr(6));
    return titles;
}

TEST_F(MenuIni, WithoutTheFileTheWindowHasItsOwnTitle) {
    ProgramRun run = Run({"wait 200", "key esc"});
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    EXPECT_EQ(Titles(run), std::vector<std::string>{"KAVRO SELVANTIS"});
}

TEST_F(MenuIni, AnotherTitle) {
    WriteIni("[Menu]\r\nTitle = ORVANE TOOLS 2.0\r\n");
    ProgramRun run = Run({"wait 200", "key esc"});
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    EXPECT_EQ(Titles(run), std::vector<std::string>{"ORVANE TOOLS 2.0"});
}

TEST_F(MenuIni, ThreeProductsShownAndTheOthersGone) {
    WriteIni(
        "; Alder, Bentley and the partner only\n"
        "[KAVRO_CI]\nShow=0\n[KAVRO_DO]\nShow=0\n[kavro_eu]\nshow=0\n[KAVRO_FY]\nShow=0\n[KAVRO_GA]\nShow="
        "0\n");
    ProgramRun run =
        Run({"wait 200", Shot("start"), MoveTo(kCimarron), "wait 100", MoveTo(kGatewright), "wait 100",
             "down", "up", "wait 200", Shot("after"), MoveTo(kBentley), "wait 100", "key esc"});
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    RgbImage start = LoadShot("start");
    for (const Place& p : {kAlder, kBentley, kPartner, kExit}) ExpectButton(start, p, 1, "MAIN_MEN");
    for (const Place& p : {kCimarron, kDovetail, kEureka, kFyrestone, kGatewright})
        ExpectNoButton(start, p, "MAIN_MEN");
    // Over the hidden ones: no sound, and a click opens nothing.
    ExpectNoButton(LoadShot("after"), kGatewright, "MAIN_MEN");
    ExpectButton(LoadShot("after"), kAlder, 1, "MAIN_MEN");
    auto sounds = run.Events("sound /");
    ASSERT_EQ(sounds.size(), 1u);  // Bentley's
    EXPECT_GE(sounds[0].time_ms, 600);
}

TEST_F(MenuIni, MovedAndResizedButtons) {
    // Alder takes the exit button's strip and size at the top left; Exit
    // moves to the top right.
    WriteIni(
        "[KAVRO_AL]\nStrip=autorun\\bmps\\MAIN_EXI.bmp\nCell=87,38\nAt=20,20\n"
        "[Exit]\nAt=540,10\n");
    const Place alder{"MAIN_EXI", 87, 38, 20, 20};
    const Place exit{"MAIN_EXI", 87, 38, 540, 10};
    ProgramRun run = Run({"wait 200", Shot("start"), Move(20 + 100, 20 + 10), "wait 100", MoveTo(alder),
                          "wait 100", Shot("hover"), "down", "up", "wait 200", Shot("product"), "key esc"});
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    RgbImage start = LoadShot("start");
    ExpectButton(start, alder, 1, "MAIN_MEN");
    ExpectButton(start, exit, 1, "MAIN_MEN");
    ExpectNoButton(start, kAlder, "MAIN_MEN");
    ExpectNoButton(start, kExit, "MAIN_MEN");
    ExpectButton(start, kBentley, 1, "MAIN_MEN");
    // Inside the old width but outside the new one: nothing; inside: Alder.
    ASSERT_EQ(run.Events("sound /").size(), 1u);
    EXPECT_EQ(run.Events("sound /")[0].time_ms, 300);
    ExpectButton(LoadShot("hover"), alder, 2, "MAIN_MEN");
    ExpectBackgroundAt(LoadShot("product"), "KAVRO_AL");
}

TEST_F(MenuIni, AnotherInstallerScreenAndPlace) {
    WriteIni(
        "[KAVRO_AL]\nInstaller=Tarnel\\setup.exe\nScreen=autorun\\bmps\\KAVRO_BE.bmp\n"
        "[Install]\nAt=400,100\n");
    const Place install{"PRODUCT2", 127, 46, 400, 100};
    ProgramRun run = Run({"wait 200", MoveTo(kAlder), "down", "up", "wait 200", Shot("product"),
                          MoveTo(install), "down", "up", "wait 500"});
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    RgbImage product = LoadShot("product");
    ExpectButton(product, install, 1, "KAVRO_BE");
    ExpectButton(product, kMain, 1, "KAVRO_BE");
    ExpectBackgroundAt(product, "KAVRO_BE");
    auto starts = run.Events("start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].event, "start setup.exe " + disc_ + "/Tarnel/");
}

TEST_F(MenuIni, AnInstallerAtTheTopOfTheDisc) {
    WriteIni("[TARNELWB]\nInstaller=\"setup.sh\"\n");
    fs::copy_file(disc_ + "/Tarnel/setup.exe", disc_ + "/setup.sh");
    ProgramRun run = Run(
        {"wait 200", MoveTo(kPartner), "down", "up", "wait 200", MoveTo(kInstall), "down", "up", "wait 500"});
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    auto starts = run.Events("start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].event, "start setup.sh " + disc_ + "/");
}

// Each system's own installer: the Linux menu takes Installer.Linux= where
// a product has it, else Installer=, else its built-in one; it never takes
// Installer.Windows=.
struct SystemsCase {
    const char* what;
    const char* ini;    // [KAVRO_AL]'s keys
    const char* start;  // what Alder's Install starts, below the disc
    friend void PrintTo(const SystemsCase& c, std::ostream* os) { *os << c.what; }
};

class EachSystemsInstaller : public MenuIni, public ::testing::WithParamInterface<SystemsCase> {};

TEST_P(EachSystemsInstaller, TheLinuxMenuStartsItsOwn) {
    // Every installer named is there, so only the choice can go wrong.
    for (const char* dir : {"Win", "Lin"}) fs::create_directory(disc_ + "/" + dir);
    for (const char* file : {"/Win/setup.exe", "/Lin/setup.sh"}) std::ofstream(disc_ + file) << "#!/bin/sh\n";
    WriteIni(std::string("[KAVRO_AL]\n") + GetParam().ini);
    ProgramRun run = Run(
        {"wait 200", MoveTo(kAlder), "down", "up", "wait 200", MoveTo(kInstall), "down", "up", "wait 500"});
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    auto starts = run.Events("start");
    ASSERT_EQ(starts.size(), 1u);
    const std::string start = GetParam().start;
    const size_t slash = start.rfind('/');
    EXPECT_EQ(starts[0].event,
              "start " + start.substr(slash + 1) + " " + disc_ + "/" + start.substr(0, slash + 1));
}

const SystemsCase kSystemsCases[] = {
    {"BothSystemsKeys",
     "Installer=Tarnel\\setup.exe\nInstaller.Windows=Win\\setup.exe\nInstaller.Linux=Lin\\setup.sh\n",
     "Lin/setup.sh"},
    {"LinuxKeyBeforeTheCommonOne", "Installer.Linux=Lin\\setup.sh\nInstaller=Tarnel\\setup.exe\n",
     "Lin/setup.sh"},
    {"LinuxKeyAlone", "installer.LINUX=Lin\\setup.sh\n", "Lin/setup.sh"},
    {"CommonKeyAlone", "Installer=Tarnel\\setup.exe\n", "Tarnel/setup.exe"},
    {"WindowsKeyAndTheCommonOne", "Installer.Windows=Win\\setup.exe\nInstaller=Tarnel\\setup.exe\n",
     "Tarnel/setup.exe"},
    {"WindowsKeyAlone", "Installer.Windows=Win\\setup.exe\n", "Kavro/install.exe"},
    {"BadLinuxKeyKeepsTheCommonOne", "Installer=Tarnel\\setup.exe\nInstaller.Linux=..\\Lin\\setup.sh\n",
     "Tarnel/setup.exe"},
    {"EmptyLinuxKeyKeepsTheCommonOne", "Installer=Tarnel\\setup.exe\nInstaller.Linux=\n", "Tarnel/setup.exe"},
};

INSTANTIATE_TEST_SUITE_P(Keys, EachSystemsInstaller, ::testing::ValuesIn(kSystemsCases),
                         [](const ::testing::TestParamInfo<SystemsCase>& info) {
                             return std::string(info.param.what);
                         });

TEST_F(MenuIni, OtherPicturesAndSound) {
    fs::copy_file(disc_ + "/autorun/swhoosh.wav", disc_ + "/autorun/other.wav");
    WriteIni(
        "[MENU]\nMain=autorun\\bmps\\KAVRO_GA.bmp\nFarewell=autorun\\bmps\\KAVRO_DO.bmp\n"
        "Sound=autorun\\other.wav\n");
    ProgramRun run =
        Run({"wait 200", Shot("start"), MoveTo(kAlder), "wait 100", "key esc", "wait 200", Shot("farewell")});
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    RgbImage start = LoadShot("start");
    ExpectBackgroundAt(start, "KAVRO_GA");
    ExpectButton(start, kBentley, 1, "KAVRO_GA");
    ExpectBackgroundAt(LoadShot("farewell"), "KAVRO_DO");
    auto sounds = run.Events("sound /");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].event, "sound " + disc_ + "/autorun/other.wav");
}

TEST_F(MenuIni, ButtonsAtTheEdgesAndLargerThanTheirStrips) {
    // Alder: a 640x480 cell from a 393x46 strip, one pixel of it on the
    // window; Bentley: one pixel in the far corner.
    WriteIni("[KAVRO_AL]\nCell=640,480\nAt=-639,-479\n[KAVRO_BE]\nCell=1,1\nAt=639,479\n");
    ProgramRun run =
        Run({"wait 200", Move(0, 0), "wait 100", "down", "up", "wait 200", Shot("product"), "key esc"});
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    EXPECT_EQ(run.Events("sound /").size(), 1u);
    ExpectBackgroundAt(LoadShot("product"), "KAVRO_AL");
}

// A file of bad values: the menu must do exactly what it does without one.
// $DISC stands for the disc's own directory.
struct BadCase {
    const char* what;
    std::string ini;
};

class BadValue : public MenuIni, public ::testing::WithParamInterface<BadCase> {};

// Two runs of the scripts below, each after its own preparation of the
// disc: the second must do exactly what the first does (the log with its
// times, and every screenshot). Every value a menu.ini may set shows in one
// of the two scripts: the title, every picture, the sound, Alder's and
// Install's buttons, the farewell, the installer.
// Without `must_end` the runs need only end alike (without the main
// background no button can end the menu).
void ExpectSameRuns(MenuIni* test, const std::function<void()>& prepare_expected,
                    const std::function<void()>& prepare_tested, bool must_end = true) {
    const std::vector<std::vector<std::string>> scripts = {
        {"wait 200", test->Shot("start"), MoveTo(kAlder), "wait 100", test->Shot("hover"), "down", "up",
         "wait 200", test->Shot("product"), MoveTo(kMain), "down", "up", "wait 200", "key esc", "wait 200",
         test->Shot("farewell")},
        {"wait 200", MoveTo(kAlder), "down", "up", "wait 200", MoveTo(kInstall), "down", "up", "wait 500"},
    };
    // The screenshots a run took, each removed once read.
    auto take_shots = [test] {
        std::vector<RgbImage> images;
        for (const char* name : {"start", "hover", "product", "farewell"}) {
            RgbImage image;
            autorun::pictures::ReadPng(test->work() + "/" + name + ".png", &image);
            images.push_back(image);
            fs::remove(test->work() + "/" + name + ".png");
        }
        return images;
    };
    for (const auto& script : scripts) {
        prepare_expected();
        ProgramRun plain = test->RunScript(script);
        if (must_end) {
            ASSERT_EQ(plain.exit_status, 0) << plain.stderr_text;
        }
        const std::vector<RgbImage> expected = take_shots();
        prepare_tested();
        ProgramRun run = test->RunScript(script);
        ASSERT_EQ(run.exit_status, plain.exit_status) << run.stderr_text;
        EXPECT_EQ(run.stderr_text, plain.stderr_text);
        EXPECT_EQ(Lines(run), Lines(plain));  // title, sounds, starts, the quit, and when
        const std::vector<RgbImage> shots = take_shots();
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(shots[i].width, expected[i].width) << i;
            EXPECT_TRUE(shots[i].pixels == expected[i].pixels) << "screenshot " << i;
        }
    }
}

TEST_P(BadValue, KeepsTheDefault) {
    std::string ini = GetParam().ini;
    for (size_t at; (at = ini.find("$DISC")) != std::string::npos;) ini.replace(at, 5, disc_);
    ExpectSameRuns(
        this, [this] { fs::remove(disc_ + "/autorun/menu.ini"); }, [this, &ini] { WriteIni(ini); });
}

const BadCase kBadCases[] = {
    {"TitleTooLong", "[Menu]\nTitle=" + std::string(300, 'X') + "\n"},
    {"MainAbsolute", "[Menu]\nMain=$DISC\\autorun\\bmps\\KAVRO_BE.bmp\n"},
    {"MainOnADrive", "[Menu]\nMain=C:$DISC\\autorun\\bmps\\KAVRO_BE.bmp\n"},
    {"FarewellClimbsOut", "[Menu]\nFarewell=..\\disc\\autorun\\bmps\\KAVRO_BE.bmp\n"},
    {"FarewellClimbsOutWithDotsAndBlanks", "[Menu]\nFarewell=autorun\\. .\\autorun\\bmps\\KAVRO_BE.bmp\n"},
    {"SoundAbsolute", "[Menu]\nSound=$DISC/autorun/swhoosh.wav\n"},
    {"StripClimbsOut", "[KAVRO_AL]\nStrip=autorun\\..\\..\\disc\\autorun\\bmps\\MAIN_BEN.bmp\n"},
    {"StripIsAFolder", "[KAVRO_AL]\nStrip=autorun\\bmps\\\n"},
    {"CellZeroWidth", "[KAVRO_AL]\nCell=0,46\n"},
    {"CellZeroHeight", "[KAVRO_AL]\nCell=131,0\n"},
    {"CellWiderThanTheWindow", "[KAVRO_AL]\nCell=641,46\n"},
    {"CellTallerThanTheWindow", "[KAVRO_AL]\nCell=100,481\n"},
    {"CellNotANumber", "[KAVRO_AL]\nCell=abc\n"},
    {"CellOneNumber", "[KAVRO_AL]\nCell=100\n"},
    {"CellThreeNumbers", "[KAVRO_AL]\nCell=100,40,1\n"},
    {"CellNegative", "[KAVRO_AL]\nCell=-100,40\n"},
    {"CellWithAUnit", "[KAVRO_AL]\nCell=100,40px\n"},
    {"AtRightOfTheWindow", "[KAVRO_AL]\nAt=640,102\n"},
    {"AtBelowTheWindow", "[KAVRO_AL]\nAt=328,480\n"},
    {"AtLeftOfTheWindow", "[KAVRO_AL]\nAt=-131,102\n"},
    {"AtAboveTheWindow", "[KAVRO_AL]\nAt=328,-46\n"},
    {"AtNotANumber", "[KAVRO_AL]\nAt=x,102\n"},
    {"AtTooManyDigits", "[KAVRO_AL]\nAt=0000000020,20\n"},
    {"ShowTwo", "[KAVRO_AL]\nShow=2\n"},
    {"ShowNo", "[KAVRO_AL]\nShow=no\n"},
    {"ScreenAbsolute", "[KAVRO_AL]\nScreen=$DISC\\autorun\\bmps\\KAVRO_BE.bmp\n"},
    {"ScreenClimbsOut", "[KAVRO_AL]\nScreen=..\\disc\\autorun\\bmps\\KAVRO_BE.bmp\n"},
    {"InstallerAbsolute", "[KAVRO_AL]\nInstaller=$DISC\\Tarnel\\setup.exe\n"},
    {"InstallerClimbsOut", "[KAVRO_AL]\nInstaller=..\\disc\\Tarnel\\setup.exe\n"},
    {"InstallerIsAFolder", "[KAVRO_AL]\nInstaller=Tarnel\\\n"},
    {"InstallerWithADriveInAFolder", "[KAVRO_AL]\nInstaller=Kavro\\C:install.exe\n"},
    {"InstallerOnAStream", "[KAVRO_AL]\nInstaller=Kavro\\install.exe:more\n"},
    {"InstallerAWebAddress", "[KAVRO_AL]\nInstaller=https:example.invalid\n"},
    {"InstallerInADeviceFolder", "[KAVRO_AL]\nInstaller=Kavro\\aux\\install.exe\n"},
    {"InstallerFolderBeforeANul", std::string("[KAVRO_AL]\nInstaller=Tarnel\\\0setup.exe\n", 39)},
    {"StripADevice", "[KAVRO_AL]\nStrip=autorun\\bmps\\AUX.bmp\n"},
    {"StripANumberedDevice", "[KAVRO_AL]\nStrip=autorun\\bmps\\Com7 .bmp\n"},
    {"ScreenAConsole", "[KAVRO_AL]\nScreen=autorun\\bmps\\conout$\n"},
    {"LinuxInstallerClimbsOut", "[KAVRO_AL]\nInstaller.Linux=..\\disc\\Tarnel\\setup.exe\n"},
    {"LinuxInstallerOnADrive", "[KAVRO_AL]\nInstaller.Linux=C:$DISC\\Tarnel\\setup.exe\n"},
    {"WindowsInstallerOnLinux", "[KAVRO_AL]\nInstaller.Windows=Tarnel\\setup.exe\n"},
    {"InstallerOfAnotherSystem",
     "[KAVRO_AL]\nInstaller.Mac=Tarnel\\setup.exe\nInstaller.Linux.Old=setup.sh\n"},
    {"InstallButtonOfZeroSize", "[Install]\nCell=0,0\n"},
    {"InstallButtonOutside", "[Install]\nAt=700,302\n"},
    {"UnknownSectionsAndKeys",
     "[KAVRO_XX]\nShow=0\n[KAVRO_AL]\nColour=red\n[Install]\nScreen=autorun\\bmps\\KAVRO_BE.bmp\n"
     "Installer=Tarnel\\setup.exe\n"},
};

INSTANTIATE_TEST_SUITE_P(Files, BadValue, ::testing::ValuesIn(kBadCases),
                         [](const ::testing::TestParamInfo<BadCase>& info) {
                             return std::string(info.param.what);
                         });

// A read error (EIO, as from a scratched disc) on a file the menu reads at
// start or later: the menu does exactly what it does when the file is not
// there at all. The error comes from a preloaded shim of the tests' own.
struct ReadErrorCase {
    const char* what;
    const char* file;  // below the disc's directory
    std::string ini;   // written first, when not empty
    bool must_end;     // the scripts can end the menu without the file
};

class ReadError : public MenuIni, public ::testing::WithParamInterface<ReadErrorCase> {};

TEST_P(ReadError, IsAMissingFile) {
    const ReadErrorCase& c = GetParam();
    if (!c.ini.empty()) WriteIni(c.ini);
    const std::string file = disc_ + "/" + c.file;
    const std::string kept = work_ + "/kept-file";
    fs::copy_file(file, kept, fs::copy_options::overwrite_existing);
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    ExpectSameRuns(
        this,
        [&] {
            run_env_.clear();
            fs::remove(file);
        },
        [&] {
            fs::copy_file(kept, file, fs::copy_options::overwrite_existing);
            run_env_ = {{"LD_PRELOAD", AUTORUN_BINARY_DIR "/tests/support/libautorun_eio_shim.so"},
                        {"AUTORUN_EIO_FILES", fs::path(file).filename().string()},
                        // The sanitizers' runtime need not come first.
                        {"ASAN_OPTIONS", asan + (asan.empty() ? "" : ":") + "verify_asan_link_order=0"}};
        },
        c.must_end);
}

const ReadErrorCase kReadErrorCases[] = {
    {"AStrip", "autorun/bmps/MAIN_ALD.bmp", "", true},
    {"TheInstallStrip", "autorun/bmps/PRODUCT2.bmp", "", true},
    {"TheMainBackground", "autorun/bmps/MAIN_MEN.bmp", "", false},
    {"AProductScreen", "autorun/bmps/KAVRO_AL.bmp", "", true},
    {"TheFarewell", "autorun/bmps/final1.bmp", "", true},
    {"TheSound", "autorun/swhoosh.wav", "", true},
    {"MenuIni", "autorun/menu.ini", "[Menu]\nTitle=OTHER\n[KAVRO_AL]\nShow=0\n[Install]\nAt=0,0\n", true},
};

INSTANTIATE_TEST_SUITE_P(Files, ReadError, ::testing::ValuesIn(kReadErrorCases),
                         [](const ::testing::TestParamInfo<ReadErrorCase>& info) {
                             return std::string(info.param.what);
                         });

// An installer that is not a file in its folder on the disc is not started
// at all (the shell would search the system's folders for it, or take it
// for a web address or a program with arguments); the menu closes at once
// all the same.
struct AbsentInstallerCase {
    const char* what;
    const char* installer;
};

class AbsentInstaller : public MenuIni, public ::testing::WithParamInterface<AbsentInstallerCase> {};

TEST_P(AbsentInstaller, IsNotStartedAndTheMenuCloses) {
    fs::create_directories(disc_ + "/Kavro/folder.exe");
    ASSERT_EQ(mkfifo((disc_ + "/Kavro/fifo.exe").c_str(), 0644), 0);
    const std::vector<std::string> script = {"wait 200",       MoveTo(kAlder), "down", "up",      "wait 200",
                                             MoveTo(kInstall), "down",         "up",   "wait 500"};
    fs::remove(disc_ + "/autorun/menu.ini");
    ProgramRun plain = Run(script);
    ASSERT_EQ(plain.exit_status, 0) << plain.stderr_text;
    std::vector<std::string> expected;
    for (const std::string& line : Lines(plain))
        if (line.find(" start ") == std::string::npos) expected.push_back(line);
    ASSERT_EQ(expected.size() + 1, Lines(plain).size());  // the plain run started one

    WriteIni(std::string("[KAVRO_AL]\nInstaller=") + GetParam().installer + "\n");
    ProgramRun run = Run(script);
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    EXPECT_EQ(Lines(run), expected);
}

const AbsentInstallerCase kAbsentInstallers[] = {
    {"NotThere", "Kavro\\notepad.exe"},
    {"FolderNotThere", "Gone\\install.exe"},
    {"WithArguments", "Kavro\\install.exe -injected \"arg two\""},
    {"AFolder", "Kavro\\folder.exe"},
    {"AFifo", "Kavro\\fifo.exe"},
};

INSTANTIATE_TEST_SUITE_P(Values, AbsentInstaller, ::testing::ValuesIn(kAbsentInstallers),
                         [](const ::testing::TestParamInfo<AbsentInstallerCase>& info) {
                             return std::string(info.param.what);
                         });

}  // namespace
