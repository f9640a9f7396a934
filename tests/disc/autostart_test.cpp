// autorun.sh, the disc's Linux launcher that autorun-disc master adds: run
// with /bin/sh over a stand-in menu that fails as a real one does, with only
// the dialog tools each case names on PATH, which record how they were called.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "layout.h"
#include "start_files.h"
#include "temp_dir.h"
#include "tool_run.h"

namespace fs = std::filesystem;

namespace {

// Writes an executable script: the owner gets all rights, group and others may only read. The
// stream is a temporary, so the file is closed before its permissions are set.
void WriteScript(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
}

// A missing file reads as an empty string, which is how a case without a dialog shows up, since
// told.txt is then not created.
std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Case {
    const char* name;
    int menu_status;
    const char* menu_says;  // on stderr
    std::vector<std::string> tools;
    const char* machine;            // what uname -m says
    int status;                     // autorun.sh's
    const char* told_by;            // the dialog tool called, "" for none
    std::vector<std::string> told;  // pieces of what the dialog (and stderr) says
};

// The first four cases each take the preferred tool away from the list before, which pins the
// order zenity, kdialog, xmessage, notify-send. With xmessage and notify-send present, for
// example, xmessage must be the one called.
const Case kCases[] = {
    {"library missing",
     127,
     "./autorun-menu: error while loading shared libraries: libX11.so.6: cannot open shared object file",
     {"zenity", "kdialog", "xmessage", "notify-send"},
     "x86_64",
     127,
     "zenity",
     {"--error", "--title=Disc menu", "lacks a library", "libX11.so.6: cannot open shared object file"}},
    {"no display, kdialog first there",
     1,
     "autorun: cannot open the display",
     {"kdialog", "xmessage", "notify-send"},
     "x86_64",
     1,
     "kdialog",
     {"--error", "Disc menu", "could not start (status 1)", "autorun: cannot open the display"}},
    {"xmessage",
     1,
     "autorun: cannot open the display",
     {"xmessage", "notify-send"},
     "x86_64",
     1,
     "xmessage",
     {"-center", "Disc menu", "autorun: cannot open the display"}},
    {"notify-send last",
     1,
     "autorun: cannot open the display",
     {"notify-send"},
     "x86_64",
     1,
     "notify-send",
     {"Disc menu", "autorun: cannot open the display"}},
    {"no dialog tool: stderr alone", 1, "autorun: cannot open the display", {}, "x86_64", 1, "", {}},
    {"another processor",
     0,
     "",
     {"zenity"},
     "aarch64",
     1,
     "zenity",
     {"for 64-bit PCs (x86-64)", "aarch64 processor"}},
    {"markup in the reason is shown as text",
     126,
     "cannot execute <binary> & more",
     {"zenity"},
     "x86_64",
     126,
     "zenity",
     {"cannot run on this computer", "&lt;binary&gt; &amp; more"}},
    {"the menu ran: nothing told", 0, "a warning from the menu itself", {"zenity"}, "x86_64", 0, "", {}},
};

TEST(Autostart, TellsOnTheDesktopWhyTheMenuCannotStart) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        autorun::test::TempDir dir("autostart");
        const std::string disc = dir.File("disc"), bin = dir.File("bin"), told = dir.File("told.txt");
        fs::create_directories(disc);
        fs::create_directories(bin);
        WriteScript(disc + "/autorun.sh", autorun::disc::AutostartFile(autorun::disc::MenuLayout()).text);
        WriteScript(disc + "/autorun-menu", "#!/bin/sh\necho started >" + dir.File("ran") + "\necho '" +
                                                c.menu_says + "' >&2\nexit " + std::to_string(c.menu_status) +
                                                "\n");
        // What the launcher needs of the system, and nothing more.
        for (const char* tool : {"dirname", "basename", "mktemp", "cat", "tail", "rm", "sed"})
            fs::create_symlink(fs::path("/usr/bin") / tool, fs::path(bin) / tool);
        // Answers with the case's processor whatever its arguments are, so the aarch64 case runs
        // on any machine.
        WriteScript(bin + "/uname", std::string("#!/bin/sh\necho ") + c.machine + "\n");
        for (const std::string& tool : c.tools)
            WriteScript(bin + "/" + tool,
                        "#!/bin/sh\nprintf '%s\\n' \"$(basename \"$0\")\" \"$@\" >" + told + "\n");

        // env -i clears the environment and PATH holds bin alone, so dialog tools installed on the
        // test machine are not found. env and sh are given by full path because bin has neither.
        const autorun::test::ToolRun run = autorun::test::RunCommand(
            {"/usr/bin/env", "-i", "PATH=" + bin, "/bin/sh", disc + "/autorun.sh"}, dir.Path());
        EXPECT_EQ(run.status, c.status) << run.err;
        const std::string said = Slurp(told);
        if (*c.told_by == '\0') {
            EXPECT_EQ(said, "") << "a dialog was shown";
        } else {
            // rfind from position 0 tests how the text starts, and the newline makes the tool's
            // name match as a whole line.
            EXPECT_EQ(said.rfind(std::string(c.told_by) + "\n", 0), 0u) << said;
        }
        for (const std::string& piece : c.told)
            EXPECT_NE(said.find(piece), std::string::npos) << piece << "\n" << said;
        // The menu's own lines still reach stderr, and a failure is said there too.
        EXPECT_NE(run.err.find(c.menu_says), std::string::npos) << run.err;
        // The launcher adds its own line to stderr for a failure and must stay silent after a menu
        // that ran, even if that menu wrote a warning.
        if (c.status != 0)
            EXPECT_NE(run.LineWith({"autorun.sh: The disc's menu"}), "") << run.err;
        else
            EXPECT_EQ(run.err.find("autorun.sh:"), std::string::npos) << run.err;
        // The menu must have been started on x86_64, even where it then failed, and not on another
        // processor.
        EXPECT_EQ(fs::exists(dir.File("ran")), std::string(c.machine) == "x86_64");
    }
}

}  // namespace
