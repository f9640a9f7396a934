// The layout loader in-process: the built-in layout, the values a menu.ini
// may set, and the report of every value it ignores, with its line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "menulayout.h"
#include "roster.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

// One call of Rejected, kept in a form that can be compared and printed, so that a test can check
// a whole list of reports at once.
struct Problem {
    int line;
    std::string section, key, value, reason;
    bool operator==(const Problem& o) const {
        return line == o.line && section == o.section && key == o.key && value == o.value &&
               reason == o.reason;
    }
};

// GoogleTest prints the entries of a failed list with this, for example "10: [KAVRO_AL] Cell=0,46
// (a size of zero)". It has to stay in Problem's namespace to be found.
std::ostream& operator<<(std::ostream& out, const Problem& p) {
    return out << p.line << ": [" << p.section << "] " << p.key << "=" << p.value << " (" << p.reason << ")";
}

// Keeps the loader's reports in the order they come, which the tests compare as well as their
// contents.
class Recorder : public CMenuLayoutReport {
public:
    void Rejected(int nLine, LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszValue,
                  LPCTSTR pszReason) override {
        // The strings are copied, so the record does not depend on how long the loader keeps its
        // own. None of the pointers may be null; for an unknown section the key and the value are
        // expected as empty strings.
        problems.push_back({nLine, pszSection, pszKey, pszValue, pszReason});
    }
    std::vector<Problem> problems;
};

// Checks the menu's own four strings, then each slot against the roster entry at the same index,
// so the order of the slots is part of what is checked. It serves for a new layout, for a load
// without a file and for files whose values are all refused.
void ExpectBuiltIn(const CMenuLayout& layout) {
    EXPECT_STREQ(layout.m_strTitle, "KAVRO SELVANTIS");
    EXPECT_STREQ(layout.m_strMain, "autorun\\bmps\\MAIN_MEN.bmp");
    EXPECT_STREQ(layout.m_strFarewell, "autorun\\bmps\\final1.bmp");
    EXPECT_STREQ(layout.m_strSound, "autorun\\swhoosh.wav");
    // The roster as the guide documents it.
    const std::vector<autorun::test::RosterButton>& roster = autorun::test::Roster();
    // Fatal, because the loop below indexes the roster up to MENU_SLOTS and would run past the end
    // of a shorter one.
    ASSERT_EQ(roster.size(), static_cast<size_t>(MENU_SLOTS));
    for (int i = 0; i < MENU_SLOTS; ++i) {
        const autorun::test::RosterButton& r = roster[i];
        const CMenuSlot& s = layout.m_aSlots[i];
        // Adds the button's name to any failure in this pass, as the checks below would otherwise
        // show just the two values.
        SCOPED_TRACE(r.name);
        EXPECT_STREQ(s.m_strName, r.name.c_str());
        EXPECT_STREQ(s.m_strStrip, r.strip_path.c_str());
        EXPECT_EQ(s.m_nCellWidth, r.w);
        EXPECT_EQ(s.m_nCellHeight, r.h);
        EXPECT_EQ(s.m_nX, r.x);
        EXPECT_EQ(s.m_nY, r.y);
        EXPECT_EQ(s.m_bShown, TRUE);
        EXPECT_EQ(s.m_bProduct, r.product ? TRUE : FALSE);
        // The loader takes a screen and an installer for products alone, so these fields are not
        // compared for the other buttons.
        if (r.product) {
            EXPECT_STREQ(s.m_strScreen, ("autorun\\bmps\\" + r.name + ".bmp").c_str());
            EXPECT_STREQ(s.m_strInstallDir, r.install_dir.c_str());
            EXPECT_STREQ(s.m_strInstallFile, r.install_file.c_str());
        }
    }
}

// Gives each test an empty folder to stand for the disc, with an autorun folder but no menu.ini. A
// test writes the file if it needs one, loads it through Load and compares the layout and the
// reports.
class MenuLayout : public ::testing::Test {
protected:
    void SetUp() override {
        disc_ = scratch_.Path();
        fs::create_directories(disc_ / "autorun");
    }
    // Replaces the whole file. Binary mode matters for the test that mixes CR, CR LF and LF, whose
    // line numbers depend on the exact bytes.
    void WriteIni(const std::string& text) {
        std::ofstream(disc_ / "autorun" / "menu.ini", std::ios::binary | std::ios::trunc) << text;
    }
    // The disc's directory as the menu names it: a Win32 path with its
    // trailing backslash.
    std::string DiscDir() const {
        // On Linux /tmp/disc becomes \tmp\disc\, so the loader is handed the same form of path as
        // the menu gives it.
        std::string dir = disc_.string() + "\\";
        for (char& c : dir)
            if (c == '/') c = '\\';
        return dir;
    }
    // Returns whether there was a menu.ini to read, which says nothing of its values: a file whose
    // values are all refused still gives TRUE. A null system means the one the test runs on.
    BOOL Load(CMenuLayout* layout, Recorder* recorder = nullptr, const char* system = nullptr) {
        return LoadMenuLayout(DiscDir().c_str(), layout, recorder, system);
    }
    const autorun::test::TempDir scratch_{"menu-layout"};
    // Usually the scratch folder; the demo disc's test points it at the built disc instead, and
    // must not write there.
    fs::path disc_;
};

// A newly made layout already holds the built-in values. The title is changed before the load to
// show that loading sets the defaults again and does not just leave the layout alone.
TEST_F(MenuLayout, WithoutTheFileTheLayoutIsTheBuiltInOne) {
    CMenuLayout layout;
    ExpectBuiltIn(layout);
    layout.m_strTitle = "changed";
    Recorder recorder;
    EXPECT_FALSE(Load(&layout, &recorder));
    ExpectBuiltIn(layout);
    EXPECT_TRUE(recorder.problems.empty());
    // A folder of that name is no file either.
    fs::create_directory(disc_ / "autorun" / "menu.ini");
    EXPECT_FALSE(Load(&layout, &recorder));
    ExpectBuiltIn(layout);
}

// Writes the built-in layout out as a menu.ini, section by section from the roster. That the load
// returns TRUE matters here, since an unread file would leave the same layout; the empty list of
// reports shows that the defaults pass the loader's own rules.
TEST_F(MenuLayout, AFileThatRestatesTheDefaultsChangesNothing) {
    std::string ini =
        "[Menu]\nTitle=KAVRO SELVANTIS\nMain=autorun\\bmps\\MAIN_MEN.bmp\n"
        "Farewell=autorun\\bmps\\final1.bmp\nSound=autorun\\swhoosh.wav\n";
    for (const autorun::test::RosterButton& r : autorun::test::Roster()) {
        ini += "[" + r.name + "]\nStrip=" + r.strip_path + "\nCell=" + std::to_string(r.w) + "," +
               std::to_string(r.h) + "\nAt=" + std::to_string(r.x) + "," + std::to_string(r.y) + "\nShow=1\n";
        // Other buttons get neither key, as the loader would report them there. The folder already
        // ends in a backslash, so folder and file join into one path.
        if (r.product)
            ini += "Screen=autorun\\bmps\\" + r.name + ".bmp\nInstaller=" + r.install_dir + r.install_file +
                   "\n";
    }
    WriteIni(ini);
    CMenuLayout layout;
    Recorder recorder;
    EXPECT_TRUE(Load(&layout, &recorder));
    ExpectBuiltIn(layout);
    EXPECT_EQ(recorder.problems, std::vector<Problem>{});
}

TEST_F(MenuLayout, TheDemoDiscsFileRestatesTheDefaults) {
    disc_ = fs::path(AUTORUN_BINARY_DIR) / "disc";
    // Checked first, so that a disc built without the file is not taken for a fault of the loader.
    ASSERT_TRUE(fs::is_regular_file(disc_ / "autorun" / "menu.ini"));
    CMenuLayout layout;
    Recorder recorder;
    EXPECT_TRUE(Load(&layout, &recorder));
    ExpectBuiltIn(layout);
    EXPECT_EQ(recorder.problems, std::vector<Problem>{});
}

TEST_F(MenuLayout, TheGuidesExampleIsAllGoodValues) {
    // Reads the guide from the source tree, so an example there that the loader would not accept
    // fails this test.
    std::ifstream guide(std::string(AUTORUN_SOURCE_DIR) + "/docs/menu-ini.md");
    std::string text((std::istreambuf_iterator<char>(guide)), std::istreambuf_iterator<char>());
    const size_t start = text.find("```ini\n");
    ASSERT_NE(start, std::string::npos);
    // The opening fence with its line end is 7 characters long. The search starts behind it, or it
    // would find the same fence again; with the fence at 100 and the closing one at 400, the text
    // is the 293 characters from 107.
    const size_t end = text.find("```", start + 7);
    ASSERT_NE(end, std::string::npos);
    WriteIni(text.substr(start + 7, end - start - 7));
    CMenuLayout layout;
    Recorder recorder;
    ASSERT_TRUE(Load(&layout, &recorder));
    EXPECT_EQ(recorder.problems, std::vector<Problem>{});
    EXPECT_STREQ(layout.m_strTitle, "ORVANE OFFICE 3");
    // Gathers the names in the order of the slots, whatever the order of the sections in the
    // example. Buttons the example hides are missing from the list.
    std::vector<std::string> shown;
    for (const CMenuSlot& slot : layout.m_aSlots)
        if (slot.m_bShown) shown.push_back(slot.m_strName.str());
    EXPECT_EQ(shown, (std::vector<std::string>{"KAVRO_AL", "KAVRO_BE", "TARNELWB", "Exit", "Install", "Main",
                                               "Product_Exit"}));
    // Slot 7 is TARNELWB, the partner's product.
    EXPECT_STREQ(layout.m_aSlots[7].m_strInstallDir, "Mail\\");
    EXPECT_STREQ(layout.m_aSlots[7].m_strInstallFile, "install.exe");
}

TEST_F(MenuLayout, TheGuidesDiscForBothSystemsNamesEachOnesInstallers) {
    std::ifstream guide(std::string(AUTORUN_SOURCE_DIR) + "/docs/menu-ini.md");
    std::string text((std::istreambuf_iterator<char>(guide)), std::istreambuf_iterator<char>());
    // The guide has more than one ini block, so the search for the fence starts at this example's
    // heading and not at the top of the text.
    const size_t heading = text.find("## Example: one disc for Windows and Linux");
    ASSERT_NE(heading, std::string::npos);
    const size_t start = text.find("```ini\n", heading);
    ASSERT_NE(start, std::string::npos);
    const size_t end = text.find("```", start + 7);
    ASSERT_NE(end, std::string::npos);
    WriteIni(text.substr(start + 7, end - start - 7));
    struct Expected {
        const char* system;
        const char* suite;  // the seven products' installer
        const char* partner;
    };
    // The same file is loaded once for each system into a new layout. The empty list of reports
    // shows that the other system's keys are accepted and simply not used.
    for (const Expected& e : {Expected{"Windows", "Kavro\\setup.exe", "Tarnel\\setup.msi"},
                              Expected{"Linux", "Kavro\\install.sh", "Tarnel\\setup.sh"}}) {
        SCOPED_TRACE(e.system);
        CMenuLayout layout;
        Recorder recorder;
        ASSERT_TRUE(Load(&layout, &recorder, e.system));
        EXPECT_EQ(recorder.problems, std::vector<Problem>{});
        for (int i = 0; i < 8; ++i) {
            const CMenuSlot& slot = layout.m_aSlots[i];
            EXPECT_EQ(slot.m_strInstallDir.str() + slot.m_strInstallFile.str(), i < 7 ? e.suite : e.partner)
                << slot.m_strName.str();
        }
    }
}

// Shows what the loader lets pass: section and key names in any case, blanks round the equals sign
// and the comma, quotes that keep a title's outer blanks, forward slashes and a "." folder in a
// path, and sizes and positions at their limits.
TEST_F(MenuLayout, GoodValuesAreTaken) {
    WriteIni(
        "[menu]\n"
        "title = \"  ORVANE  \"\n"
        "Main=pictures/main.bmp\n"
        "Farewell=autorun\\.\\bmps\\bye.bmp\n"
        "Sound=autorun\\sounds\\click.wav\n"
        "[KAVRO_AL]\n"
        "Strip=autorun\\bmps\\big.bmp\n"
        "Cell=640, 480\n"
        "At=-639,-479\n"
        "Screen=autorun\\bmps\\alder.bmp\n"
        "Installer=Setup\\Alder\\go.exe\n"
        "[kavro_be]\n"
        "SHOW=0\n"
        "Cell = 1,1\n"
        "At = 639 , 479\n"
        "[TARNELWB]\n"
        "Installer=setup.exe\n"
        "[Install]\n"
        "At=0,0\n");
    CMenuLayout layout;
    Recorder recorder;
    ASSERT_TRUE(Load(&layout, &recorder));
    EXPECT_EQ(recorder.problems, std::vector<Problem>{});
    EXPECT_STREQ(layout.m_strTitle, "  ORVANE  ");
    // Paths are kept as written: the slashes are not turned round here, nor is the "." folder
    // taken out of the next one.
    EXPECT_STREQ(layout.m_strMain, "pictures/main.bmp");
    EXPECT_STREQ(layout.m_strFarewell, "autorun\\.\\bmps\\bye.bmp");
    EXPECT_STREQ(layout.m_strSound, "autorun\\sounds\\click.wav");
    const CMenuSlot& alder = layout.m_aSlots[0];
    EXPECT_STREQ(alder.m_strStrip, "autorun\\bmps\\big.bmp");
    // 640 by 480 is the window's own size and the largest cell allowed; 641 or 481 is refused.
    EXPECT_EQ(alder.m_nCellWidth, 640);
    EXPECT_EQ(alder.m_nCellHeight, 480);
    EXPECT_EQ(alder.m_nX, -639);  // one pixel of it on the canvas
    EXPECT_EQ(alder.m_nY, -479);
    EXPECT_STREQ(alder.m_strScreen, "autorun\\bmps\\alder.bmp");
    EXPECT_STREQ(alder.m_strInstallDir, "Setup\\Alder\\");
    EXPECT_STREQ(alder.m_strInstallFile, "go.exe");
    const CMenuSlot& bentley = layout.m_aSlots[1];
    EXPECT_EQ(bentley.m_bShown, FALSE);
    // The other limit: a cell of one pixel, placed at 639,479, covers just the last pixel of the
    // window.
    EXPECT_EQ(bentley.m_nCellWidth, 1);
    EXPECT_EQ(bentley.m_nX, 639);
    EXPECT_EQ(bentley.m_nY, 479);
    // An installer without a folder lies in the disc's root, so the folder is empty and replaces
    // the built-in one.
    EXPECT_STREQ(layout.m_aSlots[7].m_strInstallDir, "");
    EXPECT_STREQ(layout.m_aSlots[7].m_strInstallFile, "setup.exe");
    EXPECT_EQ(layout.m_aSlots[9].m_nX, 0);
    EXPECT_EQ(layout.m_aSlots[9].m_nY, 0);
    // FindSlot returns a pointer into the layout itself, and null for a name it does not have. It
    // is stricter than the file, where [kavro_be] was taken for KAVRO_BE.
    EXPECT_EQ(layout.FindSlot("Install"), &layout.m_aSlots[9]);
    EXPECT_EQ(layout.FindSlot("install"), nullptr);  // button names compare exactly
}

TEST_F(MenuLayout, EveryBadValueKeepsItsDefaultAndIsReportedOnItsLine) {
    WriteIni(
        "; line 1, ended by a lone CR; the next by CR LF\r"
        "[Menu]\r\n"
        "Title=" +
        std::string(300, 'T') +
        "\n"
        "Main=\\autorun\\bmps\\MAIN_MEN.bmp\n"
        "Farewell=D:autorun\\final.bmp\n"
        "Sound=autorun\\..\\..\\x.wav\n"
        "\n"
        "[KAVRO_AL]\n"
        "Strip=autorun\\bmps\\\n"
        "Cell=0,46\n"
        "At=-131,102\n"
        "Show=yes\n"
        "Screen=/etc/x.bmp\n"
        "Installer=Kavro\\ .. \\install.exe\n"
        "[KAVRO_BE]\n"
        "Cell=641,46\n"
        "At=640,150\n"
        "[KAVRO_CI]\n"
        "Cell=173,481\n"
        "At=311,-46\n"
        "[KAVRO_DO]\n"
        "Cell=176\n"
        "At=312;248\n"
        "[KAVRO_EU]\n"
        "Cell=1000000,46\n"
        "At=316,480\n");
    CMenuLayout layout;
    Recorder recorder;
    ASSERT_TRUE(Load(&layout, &recorder));
    ExpectBuiltIn(layout);
    const std::vector<Problem> expected = {
        {3, "Menu", "Title", std::string(255, 'T'), "too long"},
        {4, "Menu", "Main", "\\autorun\\bmps\\MAIN_MEN.bmp", "an absolute path"},
        {5, "Menu", "Farewell", "D:autorun\\final.bmp", "an absolute path"},
        {6, "Menu", "Sound", "autorun\\..\\..\\x.wav", "climbs out of the disc's directory"},
        {9, "KAVRO_AL", "Strip", "autorun\\bmps\\", "names a folder, not a file"},
        {10, "KAVRO_AL", "Cell", "0,46", "a size of zero"},
        {11, "KAVRO_AL", "At", "-131,102", "wholly outside the window"},
        {12, "KAVRO_AL", "Show", "yes", "not 0 or 1"},
        {13, "KAVRO_AL", "Screen", "/etc/x.bmp", "an absolute path"},
        {14, "KAVRO_AL", "Installer", "Kavro\\ .. \\install.exe", "climbs out of the disc's directory"},
        {16, "KAVRO_BE", "Cell", "641,46", "larger than the window"},
        {17, "KAVRO_BE", "At", "640,150", "wholly outside the window"},
        {19, "KAVRO_CI", "Cell", "173,481", "larger than the window"},
        {20, "KAVRO_CI", "At", "311,-46", "wholly outside the window"},
        {22, "KAVRO_DO", "Cell", "176", "not two whole numbers: width,height"},
        {23, "KAVRO_DO", "At", "312;248", "not two whole numbers: x,y"},
        {25, "KAVRO_EU", "Cell", "1000000,46", "not two whole numbers: width,height"},
        {26, "KAVRO_EU", "At", "316,480", "wholly outside the window"},
    };
    // Compares the whole list, so a report too many, a missing one or a change of order fails as
    // well.
    EXPECT_EQ(recorder.problems, expected);
}

TEST_F(MenuLayout, UnknownSectionsAndKeysAreReported) {
    WriteIni(
        "[Menu]\n"
        "Titel=typo\n"
        "[KAVRO_XX]\n"
        "Show=0\n"
        "[Exit]\n"
        "Screen=autorun\\bmps\\x.bmp\n"
        "  [ kavro_al ]  \n"
        "Colour=red\n");
    CMenuLayout layout;
    Recorder recorder;
    ASSERT_TRUE(Load(&layout, &recorder));
    ExpectBuiltIn(layout);
    // An unknown section is reported once, at its heading, with no key or value; the Show=0 below
    // it gets no report. Names are reported as the file writes them, without the outer blanks, so
    // the last one is kavro_al. Screen is a known key in the wrong place and has a reason of its
    // own.
    const std::vector<Problem> expected = {
        {2, "Menu", "Titel", "typo", "unknown key"},
        {3, "KAVRO_XX", "", "", "unknown section"},
        {6, "Exit", "Screen", "autorun\\bmps\\x.bmp", "only products have a screen and an installer"},
        {8, "kavro_al", "Colour", "red", "unknown key"},
    };
    EXPECT_EQ(recorder.problems, expected);
}

// A product's installer for the system the layout is loaded for, and the
// key that named it.
TEST_F(MenuLayout, EachSystemTakesItsOwnInstaller) {
    // Alder's keys are given with Linux before the common one and Windows after it, so the order
    // in the file cannot be what decides. Cimarron's empty Installer.Windows counts as not given,
    // which leaves Windows with the common key.
    WriteIni(
        "[KAVRO_AL]\n"
        "Installer.Linux=Lin\\al.sh\n"
        "Installer=Both\\al.exe\n"
        "INSTALLER.WINDOWS=Win\\al.exe\n"
        "[KAVRO_BE]\n"
        "Installer.Linux=be.sh\n"
        "[KAVRO_CI]\n"
        "Installer=Both\\ci.exe\n"
        "Installer.Windows=\n");
    struct Expected {
        const char* system;
        const char* dir[3];  // Alder's, Bentley's, Cimarron's
        const char* file[3];
        // The key that named the installer, in its standard spelling even where the file has
        // capitals; empty while the installer is the built-in one.
        const char* key[3];
    };
    // Bentley has a key for Linux alone, so Windows and Haiku keep the built-in Kavro\install.exe.
    // The last case expects the same as Linux and thus holds where the tests run on Linux.
    const Expected cases[] = {
        {"Windows",
         {"Win\\", "Kavro\\", "Both\\"},
         {"al.exe", "install.exe", "ci.exe"},
         {"Installer.Windows", "", "Installer"}},
        {"Linux",
         {"Lin\\", "", "Both\\"},
         {"al.sh", "be.sh", "ci.exe"},
         {"Installer.Linux", "Installer.Linux", "Installer"}},
        // A system with no key of its own has the key for every system.
        {"Haiku",
         {"Both\\", "Kavro\\", "Both\\"},
         {"al.exe", "install.exe", "ci.exe"},
         {"Installer", "", "Installer"}},
        // The one this program runs on.
        {nullptr,
         {"Lin\\", "", "Both\\"},
         {"al.sh", "be.sh", "ci.exe"},
         {"Installer.Linux", "Installer.Linux", "Installer"}},
    };
    for (const Expected& e : cases) {
        SCOPED_TRACE(e.system != nullptr ? e.system : "this system");
        CMenuLayout layout;
        Recorder recorder;
        ASSERT_TRUE(Load(&layout, &recorder, e.system));
        EXPECT_EQ(recorder.problems, std::vector<Problem>{});
        for (int i = 0; i < 3; ++i) {
            EXPECT_STREQ(layout.m_aSlots[i].m_strInstallDir, e.dir[i]) << i;
            EXPECT_STREQ(layout.m_aSlots[i].m_strInstallFile, e.file[i]) << i;
            EXPECT_STREQ(layout.m_aSlots[i].m_strInstallKey, e.key[i]) << i;
        }
        // The file does not mention the partner, whose installer must stay the built-in one.
        EXPECT_STREQ(layout.m_aSlots[7].m_strInstallFile, "setup.exe");
    }
}

// A language's menu.ini replaces what the disc's own said, but its
// Installer= never takes the place of a system's own key in either file.
TEST_F(MenuLayout, ASystemsOwnInstallerWinsOverALanguagesCommonOne) {
    // On the disc Alder has a key for Linux alone and Bentley a common one, so the German file
    // meets both kinds.
    WriteIni("[KAVRO_AL]\nInstaller.Linux=Lin\\al.sh\n[KAVRO_BE]\nInstaller=Both\\be.exe\n");
    fs::create_directories(disc_ / "autorun" / "de");
    std::ofstream(disc_ / "autorun" / "de" / "menu.ini", std::ios::binary)
        << "[KAVRO_AL]\nInstaller=De\\al.exe\n[KAVRO_BE]\nInstaller.Windows=De\\be.exe\nInstaller=De\\be2."
           "exe\n";
    struct Expected {
        const char* system;
        const char* alder;
        const char* bentley;
    };
    // On Linux, Alder keeps the disc's Lin\al.sh against the German common key, while Bentley,
    // with no Linux key in either file, takes the German De\be2.exe over Both\be.exe. On Windows,
    // Alder has just the German common key, and Bentley's own Windows key wins although the common
    // one comes after it.
    for (const Expected& e :
         {Expected{"Linux", "Lin\\al.sh", "De\\be2.exe"}, Expected{"Windows", "De\\al.exe", "De\\be.exe"}}) {
        SCOPED_TRACE(e.system);
        CMenuLayout layout;
        Recorder recorder;
        ASSERT_TRUE(LoadMenuLayoutForLanguage(DiscDir().c_str(), "de", &layout, &recorder, e.system));
        EXPECT_EQ(recorder.problems, std::vector<Problem>{});
        const CMenuSlot& alder = layout.m_aSlots[0];
        const CMenuSlot& bentley = layout.m_aSlots[1];
        EXPECT_EQ(alder.m_strInstallDir.str() + alder.m_strInstallFile.str(), e.alder);
        EXPECT_EQ(bentley.m_strInstallDir.str() + bentley.m_strInstallFile.str(), e.bentley);
    }
}

// Every system's key is held to the rules on every system, so that the
// disc tool on Linux reports a bad Windows one too.
TEST_F(MenuLayout, BadSystemKeysAreReportedOnEverySystem) {
    WriteIni(
        "[KAVRO_AL]\n"
        "Installer.Windows=C:\\setup.exe\n"
        "Installer.Linux=..\\setup.sh\n"
        "Installer.Mac=setup.app\n"
        "[Exit]\n"
        "Installer.Linux=setup.sh\n");
    // Installer.Mac is an unknown key and not an unused one: a system without a key of its own is
    // served by the common Installer. On Exit the Linux key is refused because of the section,
    // before its path matters.
    const std::vector<Problem> expected = {
        {2, "KAVRO_AL", "Installer.Windows", "C:\\setup.exe", "an absolute path"},
        {3, "KAVRO_AL", "Installer.Linux", "..\\setup.sh", "climbs out of the disc's directory"},
        {4, "KAVRO_AL", "Installer.Mac", "setup.app", "unknown key"},
        {6, "Exit", "Installer.Linux", "setup.sh", "only products have a screen and an installer"},
    };
    // Both passes expect the same list, so the reports must not depend on the system, and the
    // built-in installers stay in place on each.
    for (const char* system : {"Windows", "Linux"}) {
        SCOPED_TRACE(system);
        CMenuLayout layout;
        Recorder recorder;
        ASSERT_TRUE(Load(&layout, &recorder, system));
        ExpectBuiltIn(layout);
        EXPECT_EQ(recorder.problems, expected);
    }
}

// Nothing after the equals sign, blanks alone and an empty pair of quotes all count as no value.
// They are not held to the rules either, or Show="" would be reported as not 0 or 1.
TEST_F(MenuLayout, AnEmptyValueKeepsTheDefaultSilently) {
    WriteIni("[Menu]\nTitle=\nMain=  \n[KAVRO_AL]\nCell=\nShow=\"\"\n");
    CMenuLayout layout;
    Recorder recorder;
    ASSERT_TRUE(Load(&layout, &recorder));
    ExpectBuiltIn(layout);
    EXPECT_EQ(recorder.problems, std::vector<Problem>{});
}

}  // namespace
