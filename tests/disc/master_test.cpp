// autorun-disc master: the image, listed and read back with xorriso, holds
// the disc with its execute bits and the files that start it; a disc with
// errors is refused.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>

#include "demo_disc_test.h"
#include "program_run.h"
#include "stand_ins.h"
#include "tool_run.h"

namespace fs = std::filesystem;

namespace {

// Runs the disc tool's master command as a child process on a demo disc, then judges the exit
// status, the messages and what stands at the output path. A written image is read back with
// xorriso: Listing yields its file lines, ModeOf picks one file's mode out of them, and Extract
// brings one file's bytes back to the work folder. All of these work on iso_, so a test has to run
// master before it reads anything. The tests expect status 0 for a written image, 1 for a disc or
// a leftover that stops the run, and 2 for an output path that cannot be used.
class Master : public autorun::test::DemoDiscTest {
protected:
    Master() : DemoDiscTest("master") {}
    void SetUp() override {
        // The base goes first, so that whatever it prepares stands before iso_ is built from
        // work_.
        DemoDiscTest::SetUp();
        iso_ = work_ + "/out.iso";
    }

    // "-rwxr-xr-x ... '/autorun.sh'" lines of the image.
    std::string Listing() {
        return autorun::test::RunCommand({"xorriso", "-indev", iso_, "-find", "/", "-exec", "lsdl", "--"},
                                         work_)
            .out;
    }
    // Finds the path with its quotes, goes back to the start of that line and takes ten
    // characters: the type letter and nine permission letters. The quotes keep "/autorun" from
    // matching inside "/autorun-menu". A path that is not listed gives "", which equals no
    // expected mode.
    static std::string ModeOf(const std::string& listing, const std::string& path) {
        const size_t at = listing.find("'" + path + "'");
        if (at == std::string::npos) return "";
        const size_t line = listing.rfind('\n', at);
        // With no newline before the match, the path is on the first line and the mode starts at
        // 0.
        return listing.substr(line == std::string::npos ? 0 : line + 1, 10);
    }
    std::string Extract(const std::string& path) {
        const std::string out = work_ + "/extracted";
        // A test may extract several files to this one name. With the old file removed first, a
        // failed extraction reads as an empty string and not as the previous file's text.
        fs::remove(out);
        // Copying files out of an image is off by default in xorriso; "-osirrox on" allows it.
        autorun::test::RunCommand({"xorriso", "-osirrox", "on", "-indev", iso_, "-extract", path, out},
                                  work_);
        std::ifstream in(out, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string iso_;
};

TEST_F(Master, ImageHoldsTheDiscAndStartsItselfOnBothSystems) {
    // The Windows menu and an installer for Windows, which every product names.
    autorun::test::WriteProgram(disc_ + "/AUTORUN.EXE",
                                autorun::test::PeProgram(autorun::test::kPeI386, autorun::test::kPeGui),
                                0644);
    // The stream is a temporary, closed at the end of the statement, so the file is complete on
    // disk before the tool runs.
    std::ofstream(disc_ + "/setup.msi") << "opened by its name";
    std::string ini;
    // Each product gets a section of its own, such as "[KAVRO_AL]" followed by
    // "Installer.Windows=setup.msi", and all of them share the one installer file.
    for (const char* product :
         {"KAVRO_AL", "KAVRO_BE", "KAVRO_CI", "KAVRO_DO", "KAVRO_EU", "KAVRO_FY", "KAVRO_GA", "TARNELWB"})
        ini += std::string("[") + product + "]\nInstaller.Windows=setup.msi\n";
    std::ofstream(disc_ + "/autorun/menu.ini") << ini;
    const autorun::test::ToolRun run =
        autorun::test::RunDiscTool({"master", disc_, iso_, "--label", "KAVRO_1"}, work_);
    // Fatal on failure, since everything below reads the image.
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.LineWith({"adding autorun.sh"}), "") << run.err;
    EXPECT_NE(run.LineWith({"adding AUTORUN.INF"}), "") << run.err;
    // The image is built under the .partial name, and a successful run must not leave that name
    // behind.
    EXPECT_FALSE(fs::exists(iso_ + ".partial"));
    const std::string listing = Listing();
    struct Entry {
        const char* path;
        const char* mode;
    };
    // AUTORUN.EXE was written with mode 0644 and has to be listed without execute bits, while the
    // programs that are started on Linux carry them.
    const Entry entries[] = {
        {"/autorun-menu", "-rwxr-xr-x"},
        {"/autorun.sh", "-rwxr-xr-x"},
        {"/AUTORUN.INF", "-rw-r--r--"},
        {"/AUTORUN.EXE", "-rw-r--r--"},
        {"/Kavro/install.exe", "-rwxr-xr-x"},
        {"/Tarnel/setup.exe", "-rwxr-xr-x"},
        {"/autorun/bmps/MAIN_MEN.bmp", "-rw-r--r--"},
        {"/autorun/swhoosh.wav", "-rw-r--r--"},
    };
    for (const Entry& e : entries) EXPECT_EQ(ModeOf(listing, e.path), e.mode) << e.path << "\n" << listing;

    // Its [autorun] section, line by line: the menu, its own icon (no
    // --icon given) and the label.
    const std::string inf = Extract("/AUTORUN.INF");
    const size_t section = inf.find("[autorun]\r\n");
    ASSERT_NE(section, std::string::npos) << inf;
    // The substring runs to the end of the file, so this also proves that no further line or
    // section follows the label, and that each line ends in CR LF.
    EXPECT_EQ(inf.substr(section),
              "[autorun]\r\nopen=AUTORUN.EXE\r\nicon=AUTORUN.EXE,0\r\nlabel=KAVRO_1\r\n");
    const std::string sh = Extract("/autorun.sh");
    // Searching backwards from position 0 can match only at the very start, so this says that the
    // script begins with the shell line.
    EXPECT_EQ(sh.rfind("#!/bin/sh\n", 0), 0u) << sh;
    // The newlines on both sides demand a whole line, not a part of a longer one.
    EXPECT_NE(sh.find("\nmenu=./autorun-menu\n"), std::string::npos) << sh;
    const autorun::test::ToolRun volume =
        autorun::test::RunCommand({"xorriso", "-indev", iso_, "-pvd_info"}, work_);
    EXPECT_NE(volume.LineWith({"Volume Id", "KAVRO_1"}), "") << volume.out << volume.err;
}

// Unlike the test above, this one adds no AUTORUN.EXE, so there is no Windows menu for an
// AUTORUN.INF to open.
TEST_F(Master, LinuxDiscGetsNoAutorunInf) {
    const autorun::test::ToolRun run = autorun::test::RunDiscTool({"master", disc_, iso_}, work_);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string listing = Listing();
    // This also proves that the listing is not empty; otherwise the missing name below would prove
    // nothing.
    EXPECT_EQ(ModeOf(listing, "/autorun.sh"), "-rwxr-xr-x");
    EXPECT_EQ(listing.find("AUTORUN.INF"), std::string::npos) << listing;
}

TEST_F(Master, DiscWithErrorsIsRefused) {
    // One missing picture is enough to make the disc an erroneous one.
    fs::remove(disc_ + "/autorun/bmps/MAIN_MEN.bmp");
    const autorun::test::ToolRun run = autorun::test::RunDiscTool({"master", disc_, iso_}, work_);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.LineWith({"MAIN_MEN.bmp: error: missing"}), "") << run.out;
    EXPECT_NE(run.LineWith({"refused"}), "") << run.err;
    EXPECT_FALSE(fs::exists(iso_));
}

// An image written into the folder it is made from would become part of its own input. The status
// is 2, as for other unusable output paths, and not the 1 of a faulty disc.
TEST_F(Master, ImageInsideTheDiscIsAUsageError) {
    const autorun::test::ToolRun run =
        autorun::test::RunDiscTool({"master", disc_, disc_ + "/out.iso"}, work_);
    EXPECT_EQ(run.status, 2);
    EXPECT_FALSE(fs::exists(disc_ + "/out.iso"));
}

struct OutCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // Puts something at OUT (or beside it); false when this machine cannot.
    // A regular file at OUT afterwards is the image.
    std::function<bool(const std::string& iso, const std::string& work)> make;
    int status;
    // Pieces that must all occur in one and the same output line.
    std::vector<std::string> says;
    // What must stand at OUT, and at OUT.partial, afterwards.
    const char* out_after;
    const char* partial_after;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const OutCase& c, std::ostream* os) {
    *os << c.name;
}

// What stands at a path: "none", "file", "link", "directory", "fifo",
// "device".
std::string Kind(const std::string& path) {
    struct stat st;
    // lstat does not follow a link, so a link is reported as "link" even when it leads to a
    // regular file. A failing call counts as "none".
    if (lstat(path.c_str(), &st) != 0) return "none";
    if (S_ISLNK(st.st_mode)) return "link";
    if (S_ISDIR(st.st_mode)) return "directory";
    if (S_ISFIFO(st.st_mode)) return "fifo";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "device";
    return "file";
}

// Something other than a regular file at OUT is refused with status 2 and left standing. A
// leftover at OUT.partial is cleared and the image written, unless it is a directory, which ends
// the run with status 1 and no image.
std::vector<OutCase> OutCases() {
    return {
        {"DirectoryAsOut",
         [](auto& iso, auto&) { return fs::create_directory(iso); },
         2,
         {"out.iso is a directory"},
         "directory",
         "none"},
        {"FifoAsOut",
         [](auto& iso, auto&) { return mkfifo(iso.c_str(), 0644) == 0; },
         2,
         {"out.iso is a FIFO"},
         "fifo",
         "none"},
        {"DeviceAsOut",
         // The null device's numbers, made here: never the real one.
         [](auto& iso, auto&) { return mknod(iso.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0; },
         2,
         {"out.iso is a device"},
         "device",
         "none"},
        {"SymlinkAsOut",
         [](auto& iso, auto& work) {
             // The link's target holds known text, so that the test can tell whether anything was
             // written through the link.
             std::ofstream(work + "/elsewhere") << "keep";
             fs::create_symlink(work + "/elsewhere", iso);
             return true;
         },
         2,
         {"out.iso is a symbolic link"},
         "link",
         "none"},
        {"StalePartialOfAnEarlierRun",
         [](auto& iso, auto&) {
             std::ofstream(iso + ".partial") << "stale";
             return true;
         },
         0,
         {"wrote"},
         "file",
         "none"},
        {"StalePartialLinkIsRemovedNotFollowed",
         [](auto& iso, auto& work) {
             std::ofstream(work + "/elsewhere") << "keep";
             fs::create_symlink(work + "/elsewhere", iso + ".partial");
             return true;
         },
         0,
         {"wrote"},
         "file",
         "none"},
        {"StalePartialDirectory",
         [](auto& iso, auto&) {
             // The inner directory makes the leftover non-empty, so a plain remove cannot take it
             // away.
             fs::create_directories(iso + ".partial/inside");
             return true;
         },
         1,
         {"cannot clear", "out.iso.partial", "is a directory"},
         "none",
         "directory"},
    };
}

class MasterOut : public Master, public ::testing::WithParamInterface<OutCase> {};

TEST_P(MasterOut, IsRefusedOrClearedAndNothingElseIsTouched) {
    const OutCase& c = GetParam();
    // Making a device node usually needs privileges; without them the case is skipped, not failed.
    if (!c.make(iso_, work_)) GTEST_SKIP() << "cannot make it here";
    const autorun::test::ToolRun run = autorun::test::RunDiscTool({"master", disc_, iso_}, work_);
    EXPECT_EQ(run.status, c.status) << run.out << run.err;
    EXPECT_NE(run.LineWith(c.says), "") << run.err;
    EXPECT_EQ(Kind(iso_), c.out_after);
    EXPECT_EQ(Kind(iso_ + ".partial"), c.partial_after);
    // Only the link cases create this file. Its text must still be "keep", whether the link itself
    // was refused or removed.
    if (fs::exists(work_ + "/elsewhere")) {
        std::ifstream in(work_ + "/elsewhere");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, MasterOut, ::testing::ValuesIn(OutCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The leftover has to go although no image is written: the disc's errors end the run with status
// 1, yet the .partial name is free afterwards.
TEST_F(Master, StalePartialIsClearedEvenWhenTheDiscIsRefused) {
    std::ofstream(iso_ + ".partial") << "stale";
    fs::remove(disc_ + "/autorun/bmps/MAIN_MEN.bmp");
    const autorun::test::ToolRun run = autorun::test::RunDiscTool({"master", disc_, iso_}, work_);
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(fs::exists(iso_ + ".partial"));
}

// Names as Windows reads them: the Joliet tree of the image, read without
// Rock Ridge.
TEST_F(Master, JolietHoldsLongAndNonAsciiNamesWhateverTheLocale) {
    // A disc for Windows only, whose programs check takes.
    fs::remove(disc_ + "/autorun-menu");
    // All three are rewritten as i386 GUI programs, so that no program for another system stays
    // under these names.
    for (const char* program : {"/AUTORUN.EXE", "/Kavro/install.exe", "/Tarnel/setup.exe"})
        autorun::test::WriteProgram(
            disc_ + program, autorun::test::PeProgram(autorun::test::kPeI386, autorun::test::kPeGui), 0644);
    // Joliet's standard limit is 64 characters, so a writer that keeps to it would cut this name
    // short.
    const std::string long_name = std::string(99, 'n') + ".txt";  // 103 characters
    std::ofstream(disc_ + "/Kavro/" + long_name) << "x";
    // The two bytes are the UTF-8 form of an accented e. The escape ends at the dot, which is not
    // a hex digit.
    std::ofstream(disc_ + "/Kavro/caf\xC3\xA9.txt") << "x";
    // Started through env so that the C locale, which has no such letter, applies to the tool
    // alone and not to the xorriso that reads the image back.
    const autorun::test::ToolRun run =
        autorun::test::RunCommand({"env", "LC_ALL=C", AUTORUN_DISC_TOOL, "master", disc_, iso_}, work_);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const std::string joliet = autorun::test::RunCommand({"xorriso", "-read_fs", "norock", "-indev", iso_,
                                                          "-find", "/Kavro", "-exec", "lsdl", "--"},
                                                         work_)
                                   .out;
    // The closing quote makes this the complete name, so a shortened one does not match.
    EXPECT_NE(joliet.find("'/Kavro/" + long_name + "'"), std::string::npos) << joliet;
    EXPECT_NE(joliet.find("'/Kavro/caf\xC3\xA9.txt'"), std::string::npos) << joliet;
}

}  // namespace
