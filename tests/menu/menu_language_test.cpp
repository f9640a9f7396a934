// The menu in the user's language: a disc with German, Portuguese and
// Brazilian folders below autorun\, the user's language from the
// environment, and each language's files over the disc's own where the
// folder has them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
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

using autorun::test::kClientX;
using autorun::test::kClientY;

using autorun::test::MoveTo;
using Place = autorun::test::ButtonPlace;

// Places come from the roster of the built-in layout. A test whose menu.ini moves a button needs a
// Place of its own, since these would look for the button where it no longer is.
const Place kAlder = autorun::test::RosterPlace("KAVRO_AL");
const Place kBentley = autorun::test::RosterPlace("KAVRO_BE");
const Place kPartner = autorun::test::RosterPlace("TARNELWB");
const Place kExit = autorun::test::RosterPlace("Exit");
const Place kInstall = autorun::test::RosterPlace("Install");

// The environment of a user: LANGUAGE, LC_ALL, LC_MESSAGES, LANG, each
// empty (unset) unless given.
std::vector<std::pair<std::string, std::string>> UserLocale(const std::string& lang,
                                                            const std::string& lc_all = "") {
    // All four variables are named for each run, so that the locale of whoever runs the tests
    // cannot choose the language through one left out.
    return {{"LANGUAGE", ""}, {"LC_ALL", lc_all}, {"LC_MESSAGES", ""}, {"LANG", lang}};
}

class MenuLanguage : public autorun::test::MenuRunTest {
protected:
    MenuLanguage() : MenuRunTest("language") {}

    void SetUp() override {
        MenuRunTest::SetUp();
        // Without a menu.ini the buttons stand at their built-in places, which the roster
        // constants above rely on. The menu.ini test writes a new one.
        fs::remove(disc_ + "/autorun/menu.ini");
        // German: its own main menu and two strips. Portuguese: a main menu
        // and Bentley's strip; Brazilian: a main menu only, so Bentley
        // comes from Portuguese.
        CopyPicture("KAVRO_GA", "de", "MAIN_MEN");
        // Bentley and the partner get no German strip, so on a German menu they have to come from
        // the disc's own folder.
        SwappedStrip("MAIN_ALD", "de");
        SwappedStrip("MAIN_EXI", "de");
        CopyPicture("KAVRO_DO", "pt", "MAIN_MEN");
        SwappedStrip("MAIN_BEN", "pt");
        CopyPicture("KAVRO_EU", "pt-br", "MAIN_MEN");
    }

    // autorun/<folder>/bmps/<base>.bmp, or the disc's own with no folder.
    std::string PicturePath(const std::string& folder, const std::string& base) const {
        return disc_ + "/autorun/" + (folder.empty() ? "" : folder + "/") + "bmps/" + base + ".bmp";
    }
    // Reads one picture to compare against. EXPECT and not ASSERT, because a fatal assertion
    // returns void and cannot stand in a function that returns an image; after a failed read the
    // test goes on and reports its later mismatches too.
    IndexedImage Read(const std::string& folder, const std::string& base) {
        IndexedImage image;
        EXPECT_TRUE(autorun::pictures::ReadBmp8(PicturePath(folder, base), &image)) << folder << base;
        return image;
    }
    // Puts one of the disc's own pictures into a language folder under another name: ("KAVRO_GA",
    // "de", "MAIN_MEN") copies autorun/bmps/KAVRO_GA.bmp to autorun/de/bmps/MAIN_MEN.bmp. The
    // target must not exist yet, as copy_file throws rather than overwrite.
    void CopyPicture(const std::string& from, const std::string& folder, const std::string& base) {
        fs::create_directories(disc_ + "/autorun/" + folder + "/bmps");
        fs::copy_file(PicturePath("", from), PicturePath(folder, base));
    }
    // The strip with its first and last cells swapped: the same size and
    // colours, another look.
    void SwappedStrip(const std::string& base, const std::string& folder) {
        IndexedImage strip = Read("", base);
        // A strip holds its three phases side by side. For Exit, 87 wide, the strip is 261 wide,
        // and columns 0 to 86 change places with 174 to 260; the middle cell stays as it was.
        const int cell = strip.width / 3;
        for (int y = 0; y < strip.height; ++y) {
            for (int x = 0; x < cell; ++x) std::swap(strip.At(x, y), strip.At(2 * cell + x, y));
        }
        fs::create_directories(disc_ + "/autorun/" + folder + "/bmps");
        ASSERT_TRUE(autorun::pictures::WriteBmp8(PicturePath(folder, base), strip));
    }

    ProgramRun RunAs(const std::vector<std::pair<std::string, std::string>>& env,
                     const std::vector<std::string>& script) {
        return autorun::test::RunProgram(disc_ + "/autorun-menu", work_, script, env);
    }

    // The strip and the background are given apart because they may come from different folders: a
    // Brazilian user's Bentley is pt's strip over pt-br's main menu. An empty strip_folder means
    // the disc's own strip.
    void ExpectButton(const RgbImage& shot, const Place& p, int phase, const std::string& strip_folder,
                      const IndexedImage& back) {
        IndexedImage strip = Read(strip_folder, p.strip);
        EXPECT_EQ(autorun::test::CellMismatches(shot, strip, back, phase, p.x, p.y, p.w, p.h), 0)
            << p.strip << " from '" << strip_folder << "' phase " << phase;
    }
    // Samples three points that must lie clear of the buttons. The shot is of the whole screen, so
    // the client area's offset is added there but not in the picture.
    void ExpectBackground(const RgbImage& shot, const IndexedImage& back, const std::string& what) {
        for (auto [x, y] : {std::pair{10, 10}, std::pair{320, 470}, std::pair{600, 60}}) {
            EXPECT_EQ(shot.At(kClientX + x, kClientY + y), back.ColorAt(x, y))
                << what << " at " << x << "," << y;
        }
    }
};

// Which folder each file of the main menu comes from for a user.
struct LanguageCase {
    // Also the last part of the test's name, so it has to be unique and made of letters, digits
    // and underscores.
    const char* what;
    const char* lang;
    const char* lc_all;
    // This and the next three name folders below autorun; an empty string stands for the disc's
    // own bmps folder.
    const char* main_folder;
    const char* alder_folder;
    const char* bentley_folder;
    const char* exit_folder;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the struct's raw bytes.
void PrintTo(const LanguageCase& c, std::ostream* os) {
    *os << c.what;
}

// WithParamInterface and not TestWithParam, since MenuLanguage already brings the one
// ::testing::Test base a fixture may have.
class UsersLanguage : public MenuLanguage, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(UsersLanguage, ShowsItsFilesAndTheDiscsOwnElsewhere) {
    const LanguageCase& c = GetParam();
    ProgramRun run = RunAs(UserLocale(c.lang, c.lc_all),
                           {"wait 200", Shot("start"), MoveTo(kAlder), "wait 100", Shot("hover"), "key esc"});
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    IndexedImage back = Read(c.main_folder, "MAIN_MEN");
    RgbImage start = LoadShot("start");
    ExpectBackground(start, back, "main menu");
    ExpectButton(start, kAlder, 1, c.alder_folder, back);
    ExpectButton(start, kBentley, 1, c.bentley_folder, back);
    ExpectButton(start, kExit, 1, c.exit_folder, back);
    // No language folder has the partner's strip, so it is the disc's own in each case, though
    // drawn over the language's background.
    ExpectButton(start, kPartner, 1, "", back);
    ExpectButton(LoadShot("hover"), kAlder, 2, c.alder_folder, back);
}

// The Brazilian row shows the order of the search: the main menu from pt-br, Bentley from pt,
// Alder and Exit from the disc. In the C locale row LC_ALL outranks a German LANG, and C stands
// for no language at all.
const LanguageCase kLanguageCases[] = {
    {"german", "de_DE.UTF-8", "", "de", "de", "", "de"},
    {"brazilian_over_portuguese", "pt_BR.UTF-8", "", "pt-br", "", "pt", ""},
    {"portuguese", "pt_PT", "", "pt", "", "pt", ""},
    {"french_has_no_folder", "fr_FR.UTF-8", "", "", "", "", ""},
    {"c_locale_over_german", "de_DE.UTF-8", "C", "", "", "", ""},
    {"nothing_set", "", "", "", "", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, UsersLanguage, ::testing::ValuesIn(kLanguageCases),
                         [](const auto& info) { return std::string(info.param.what); });

// Binary mode keeps the UTF-8 bytes and line ends as given. The temporary stream is closed at the
// end of the statement, so a program started next reads the whole file.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The prefix "title " is six characters long, and substr(6) leaves the title itself. Comparing the
// whole list also proves that the title was set just once.
std::vector<std::string> Titles(const ProgramRun& run) {
    std::vector<std::string> titles;
    for (const auto& line : run.Events("title ")) titles.push_back(line.event.substr(6));
    return titles;
}

TEST_F(MenuLanguage, ALanguagesMenuIniOverTheDiscsOwn) {
    WriteFile(disc_ + "/autorun/menu.ini",
              "[Menu]\nTitle=KAVRO OFFICE\n[KAVRO_BE]\nAt=20,20\n[Exit]\nAt=10,400\n");
    // German: its title (UTF-8), Exit moved, Alder's installer elsewhere;
    // its bad values keep the disc's own, not the built-in ones.
    WriteFile(
        disc_ + "/autorun/de/menu.ini",
        "[Menu]\nTitle=B\xC3\xBCroprogramme\n[Exit]\nAt=540,10\n[KAVRO_AL]\nInstaller=Tarnel\\setup.exe\n"
        "[KAVRO_BE]\nAt=9999,9999\n");
    // Exit's 540,10 is from the German file, over the disc's 10,400. Bentley's 20,20 is from the
    // disc's file, because the German 9999,9999 lies outside the window and is ignored.
    const Place exit{"MAIN_EXI", 87, 38, 540, 10};
    const Place bentley{"MAIN_BEN", 162, 46, 20, 20};
    ProgramRun run =
        RunAs(UserLocale("de_DE.UTF-8"), {"wait 200", Shot("start"), MoveTo(kAlder), "down", "up", "wait 200",
                                          MoveTo(kInstall), "down", "up", "wait 500"});
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    EXPECT_EQ(Titles(run), std::vector<std::string>{"B\xC3\xBCroprogramme"});
    IndexedImage back = Read("de", "MAIN_MEN");
    RgbImage start = LoadShot("start");
    ExpectButton(start, exit, 1, "de", back);
    ExpectButton(start, bentley, 1, "", back);
    auto starts = run.Events("start");
    ASSERT_EQ(starts.size(), 1u);
    // The installer's path is split at its last backslash: the file is named first, then its
    // folder on the disc with forward slashes.
    EXPECT_EQ(starts[0].event, "start setup.exe " + disc_ + "/Tarnel/");

    // Brazilian Portuguese reads pt's file, then pt-br's over it.
    WriteFile(disc_ + "/autorun/pt/menu.ini", "[Menu]\nTitle=ESCRIT\xC3\x93RIO\n[Exit]\nAt=500,20\n");
    // This file sets no position, so Exit must stand at pt's 500,20 while the title is pt-br's.
    // Exit's strip is in neither folder and comes from the disc.
    WriteFile(disc_ + "/autorun/pt-br/menu.ini", "[Menu]\nTitle=ESCRIT\xC3\x93RIO BRASIL\n");
    run = RunAs(UserLocale("pt_BR.UTF-8"), {"wait 200", Shot("start"), "key esc"});
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    EXPECT_EQ(Titles(run), std::vector<std::string>{"ESCRIT\xC3\x93RIO BRASIL"});
    ExpectButton(LoadShot("start"), {"MAIN_EXI", 87, 38, 500, 20}, 1, "", Read("pt-br", "MAIN_MEN"));
}

}  // namespace
