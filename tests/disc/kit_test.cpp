// The kit's autorun-disc (bin/ beside share/autorun/): add-menu and new put
// its menus on a disc, replacing the kit's older files and nothing else;
// master --icon puts the publisher's icon in the image.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "layout.h"
#include "temp_dir.h"
#include "tool_run.h"

namespace fs = std::filesystem;
using autorun::test::RunCommand;
using autorun::test::ToolRun;

namespace {

// Reads in binary mode, so that the tests can see \r\n line ends. A file that cannot be opened
// gives an empty string, the same as an empty file; where that difference matters the tests ask
// fs::exists.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes the parent folders and replaces any earlier content. The stream is a temporary, closed at
// the end of the statement, so the text is in the file before a tool is started.
void Write(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Looks at the owner's execute bit; a missing file counts as not executable.
bool Executable(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && (st.st_mode & 0100) != 0;
}

// Builds a small kit and an empty disc folder anew for each test, since the tests delete parts of
// both. The tool is copied into the kit because it looks for share/autorun relative to its own
// place.
class Kit : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::make_unique<autorun::test::TempDir>("kit");
        work_ = dir_->Path();
        kit_ = work_ + "/kit";
        fs::create_directories(kit_ + "/bin");
        fs::copy_file(AUTORUN_DISC_TOOL, kit_ + "/bin/autorun-disc");
        fs::create_directories(kit_ + "/share/autorun/linux");
        fs::copy_file(AUTORUN_MENU, kit_ + "/share/autorun/linux/autorun-menu");
        // As the portable build lays it out: the libraries below autorun/.
        Write(kit_ + "/share/autorun/linux/autorun/lib/libcarried.so.0", "carried by the Linux menu");
        fs::create_directories(kit_ + "/share/autorun/windows");
        fs::copy_file(AUTORUN_TINY_PROGRAM, kit_ + "/share/autorun/windows/AUTORUN.EXE");
        disc_ = work_ + "/disc";
        fs::create_directories(disc_);
    }
    void TearDown() override {
        // Has to come before the reset, which destroys the object that Keep is called on.
        if (HasFailure()) dir_->Keep();
        dir_.reset();
    }
    // Runs the kit's copy of the tool, not the one in the build tree, which would find no menus.
    // The arguments are taken by value so that the program's path can be put in front.
    ToolRun Tool(std::vector<std::string> args) {
        args.insert(args.begin(), kit_ + "/bin/autorun-disc");
        return RunCommand(args, work_);
    }
    std::string Extract(const std::string& iso, const std::string& path) {
        const std::string out = work_ + "/extracted";
        // The same output file serves every call. Without the removal, a failed extraction would
        // hand back the file of the call before; now it gives an empty string.
        fs::remove(out);
        RunCommand({"xorriso", "-osirrox", "on", "-indev", iso, "-extract", path, out}, work_);
        return Contents(out);
    }
    std::unique_ptr<autorun::test::TempDir> dir_;
    std::string work_, kit_, disc_;
};

TEST_F(Kit, AddMenuReplacesTheKitsOlderFilesAndTouchesNothingElse) {
    // The two flags are both the menus the system asks for and the expected state of the files
    // below.
    struct Case {
        const char* system;
        bool linux_menu, windows_menu;
    };
    const Case cases[] = {{"linux", true, false}, {"windows", false, true}, {"both", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        // Each case starts from the same old disc, so nothing put there by the case before can
        // satisfy its checks.
        fs::remove_all(disc_);
        Write(disc_ + "/Kavro/install.exe", "the publisher's installer");
        Write(disc_ + "/autorun/menu.ini", "[Menu]\nTitle=Puzzle Pond\n");
        Write(disc_ + "/autorun.exe", "an older Windows menu");  // in another case
        Write(disc_ + "/autorun/lib/libstale.so.0", "an older kit's library");
        Write(disc_ + "/autorun/bmps/MAIN_MEN.bmp", "the publisher's picture");
        Write(disc_ + "/autorun-menu", "an older Linux menu");
        const ToolRun run = Tool({"add-menu", disc_, "--system", c.system});
        ASSERT_EQ(run.status, 0) << run.err;

        EXPECT_EQ(Contents(disc_ + "/Kavro/install.exe"), "the publisher's installer");
        EXPECT_EQ(Contents(disc_ + "/autorun/menu.ini"), "[Menu]\nTitle=Puzzle Pond\n");
        EXPECT_EQ(fs::exists(disc_ + "/AUTORUN.EXE"), c.windows_menu);
        // Where file names are case-sensitive, autorun.exe and AUTORUN.EXE can lie side by side,
        // so the old one must go when the Windows menu is put, and must stay when it is not.
        EXPECT_EQ(fs::exists(disc_ + "/autorun.exe"), !c.windows_menu);
        EXPECT_EQ(fs::exists(disc_ + "/AUTORUN.INF"), c.windows_menu);
        EXPECT_EQ(fs::exists(disc_ + "/autorun.sh"), c.linux_menu);
        EXPECT_EQ(Contents(disc_ + "/autorun/bmps/MAIN_MEN.bmp"), "the publisher's picture");
        // A library left from an older kit goes together with the older Linux menu, although the
        // pictures and menu.ini, also below autorun/, are left alone.
        EXPECT_EQ(fs::exists(disc_ + "/autorun/lib/libstale.so.0"), !c.linux_menu);
        EXPECT_EQ(fs::exists(disc_ + "/autorun/lib/libcarried.so.0"), c.linux_menu);
        if (c.windows_menu) {
            EXPECT_EQ(Contents(disc_ + "/AUTORUN.EXE"), Contents(AUTORUN_TINY_PROGRAM));
            EXPECT_NE(Contents(disc_ + "/AUTORUN.INF").find("open=AUTORUN.EXE\r\n"), std::string::npos);
        }
        if (c.linux_menu) {
            EXPECT_EQ(Contents(disc_ + "/autorun-menu"), Contents(AUTORUN_MENU));
            EXPECT_TRUE(Executable(disc_ + "/autorun-menu"));
            EXPECT_TRUE(Executable(disc_ + "/autorun.sh"));
        } else {
            // Putting the Windows menu alone must not remove or renew the Linux one.
            EXPECT_EQ(Contents(disc_ + "/autorun-menu"), "an older Linux menu");
        }
    }
}

TEST_F(Kit, AddMenuKeepsStartFilesThePublisherWrote) {
    const std::string own_inf = "[autorun]\r\nopen=AUTORUN.EXE\r\nicon=PUZZLE.ICO\r\n";
    const std::string own_sh = "#!/bin/sh\nexec ./autorun-menu --our-way\n";
    Write(disc_ + "/AUTORUN.INF", own_inf);
    Write(disc_ + "/autorun.sh", own_sh);
    // Without --system the tool handles both menus, so both start files are put to the test.
    const ToolRun run = Tool({"add-menu", disc_});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Contents(disc_ + "/AUTORUN.INF"), own_inf);
    EXPECT_EQ(Contents(disc_ + "/autorun.sh"), own_sh);
    EXPECT_NE(run.LineWith({"keeping the disc's own", "AUTORUN.INF"}), "") << run.err;
    // The kit's own, once there, is written anew.
    fs::remove(disc_ + "/AUTORUN.INF");
    ASSERT_EQ(Tool({"add-menu", disc_}).status, 0);
    const std::string kit_inf = Contents(disc_ + "/AUTORUN.INF");
    // Taking the program away shows that the next run really puts files again: AUTORUN.EXE must
    // return, and the kit's own AUTORUN.INF must come out the same.
    fs::remove(disc_ + "/AUTORUN.EXE");
    ASSERT_EQ(Tool({"add-menu", disc_}).status, 0);
    EXPECT_EQ(Contents(disc_ + "/AUTORUN.INF"), kit_inf);
    EXPECT_TRUE(fs::exists(disc_ + "/AUTORUN.EXE"));
}

TEST_F(Kit, WithoutItsMenusTheToolSaysWhereItLookedAndTouchesNothing) {
    fs::remove_all(kit_ + "/share/autorun/windows");
    const ToolRun windows = Tool({"add-menu", disc_, "--system", "windows"});
    EXPECT_EQ(windows.status, 1);
    EXPECT_NE(windows.LineWith({"the kit has no Windows menu"}), "") << windows.err;
    // The Linux menu is still in the kit, so a tool that copied one menu before looking for the
    // other would leave files on the disc.
    const ToolRun both = Tool({"add-menu", disc_});
    EXPECT_EQ(both.status, 1);
    EXPECT_TRUE(fs::is_empty(disc_)) << "nothing put when one of the menus is missing";
    // The build tree's tool has no share/autorun beside it.
    const ToolRun bare = RunCommand({AUTORUN_DISC_TOOL, "add-menu", disc_}, work_);
    EXPECT_EQ(bare.status, 1);
    EXPECT_NE(bare.LineWith({"share/autorun"}), "") << bare.err;
    EXPECT_TRUE(fs::is_empty(disc_));
    // An unknown system is a mistake in the command line, status 2, unlike the status 1 of a kit
    // without the menu.
    EXPECT_EQ(Tool({"add-menu", disc_, "--system", "beos"}).status, 2);
}

TEST_F(Kit, NewMakesADiscWithTheTitleAndEverySettingAsAComment) {
    // The title as the menu reads it back from the file.
    const char* const titles[] = {"Puzzle Pond", "  Spaced out  ", "\"Quoted\"", "Semi; colon = sign"};
    for (const char* title : titles) {
        SCOPED_TRACE(title);
        const std::string dir = work_ + "/new";
        // Needed for each title, because new refuses a folder that is in use.
        fs::remove_all(dir);
        const ToolRun run = Tool({"new", dir, "--title", title});
        ASSERT_EQ(run.status, 0) << run.err;
        std::vector<autorun::disc::IgnoredSetting> ignored;
        const autorun::disc::DiscLayout layout = autorun::disc::LayoutOfDisc(dir, &ignored);
        EXPECT_EQ(layout.title, title);
        // The message is evaluated only when the expectation fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(ignored.empty()) << ignored.front().key << ": " << ignored.front().reason;
        // Every other setting is the menu's own.
        const autorun::disc::DiscLayout built_in = autorun::disc::MenuLayout();
        EXPECT_EQ(layout.buttons.size(), built_in.buttons.size());
        EXPECT_EQ(layout.MainBackground().path, built_in.MainBackground().path);
        EXPECT_TRUE(fs::is_directory(dir + "/autorun/bmps"));
        EXPECT_TRUE(Executable(dir + "/autorun-menu"));
        EXPECT_TRUE(fs::exists(dir + "/AUTORUN.EXE"));
        // The setting stands there with its default, KAVRO_AL's corner at (328, 102), but behind a
        // semicolon, so it has no effect until the publisher removes that.
        EXPECT_NE(Contents(dir + "/autorun/menu.ini").find(";At=328,102\r\n"), std::string::npos);
    }
}

TEST_F(Kit, NewRefusesAFolderInUseAndTitlesTheMenuCannotShow) {
    Write(disc_ + "/autorun/menu.ini", "mine");
    EXPECT_EQ(Tool({"new", disc_, "--title", "Puzzle Pond"}).status, 1);
    EXPECT_EQ(Contents(disc_ + "/autorun/menu.ini"), "mine");
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    const std::string dir = work_ + "/new";
    // All of these are command line mistakes, hence status 2: no title, an empty one, one with a
    // line break, one of 255 characters and an unknown system.
    const Case cases[] = {
        {{"new", dir}, 2},
        {{"new", dir, "--title", ""}, 2},
        {{"new", dir, "--title", "Two\nlines"}, 2},
        {{"new", dir, "--title", std::string(255, 'x')}, 2},
        {{"new", dir, "--title", "x", "--system", "amiga"}, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Tool(c.args).status, c.status) << c.args.back();
        // The refusal must come before the folder is made; a folder left behind could also change
        // the outcome of the next case.
        EXPECT_FALSE(fs::exists(dir)) << c.args.back();
    }
    // The longest title accepted, one character below the refused one.
    EXPECT_EQ(Tool({"new", dir, "--title", std::string(254, 'x')}).status, 0);
}

TEST_F(Kit, MasterPutsThePublishersIconInTheImageAndNamesIt) {
    ASSERT_EQ(Tool({"new", disc_ + "/new", "--title", "Puzzle Pond", "--system", "windows"}).status, 0);
    const std::string disc = disc_ + "/new";
    // Kept to show later that master adds the icon and label lines in the image alone.
    const std::string before = Contents(disc + "/AUTORUN.INF");
    const std::string iso = work_ + "/out.iso";
    const std::string icon = AUTORUN_SOURCE_DIR "/res/autorun.ico";
    // master checks the disc first: this one has no pictures yet, so give
    // it the demo's.
    fs::copy(AUTORUN_BINARY_DIR "/disc/autorun/bmps", disc + "/autorun/bmps", fs::copy_options::recursive);
    // The installers the menu's buttons start; the new disc has none, and master's check would
    // stop the run.
    for (const char* installer : {"/Kavro/install.exe", "/Tarnel/setup.exe"}) {
        fs::create_directories(fs::path(disc + installer).parent_path());
        fs::copy_file(AUTORUN_TINY_PROGRAM, disc + installer);
    }
    const ToolRun run = Tool({"master", disc, iso, "--label", "PUZZLE_POND", "--icon", icon});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(Extract(iso, "/AUTORUN.ICO"), Contents(icon));
    const std::string inf = Extract(iso, "/AUTORUN.INF");
    EXPECT_NE(inf.find("icon=AUTORUN.ICO\r\n"), std::string::npos) << inf;
    EXPECT_NE(inf.find("label=PUZZLE_POND\r\n"), std::string::npos) << inf;
    EXPECT_EQ(Contents(disc + "/AUTORUN.INF"), before) << "the disc's folder stays as it was";
    EXPECT_FALSE(fs::exists(disc + "/AUTORUN.ICO"));

    // Not an icon, or an AUTORUN.INF of the publisher's that would not name it.
    const std::string not_icon = AUTORUN_BINARY_DIR "/disc/autorun/bmps/MAIN_MEN.bmp";
    // The image from the good run has to go first, so that the last line can show that neither
    // refused run wrote one.
    fs::remove(iso);
    const ToolRun bad = Tool({"master", disc, iso, "--icon", not_icon});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.LineWith({"not a Windows icon"}), "") << bad.err;
    // This file has no icon line, and master may not rewrite what the publisher wrote, so it has
    // to refuse instead of making an image whose icon is never shown.
    Write(disc + "/AUTORUN.INF", "[autorun]\r\nopen=AUTORUN.EXE\r\n");
    const ToolRun own = Tool({"master", disc, iso, "--icon", icon});
    EXPECT_EQ(own.status, 1);
    EXPECT_NE(own.LineWith({"AUTORUN.INF of its own"}), "") << own.err;
    EXPECT_FALSE(fs::exists(iso));
}

}  // namespace
