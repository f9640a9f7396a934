/*
 * Checks the programs on a disc: the menus themselves, then the installers they start. Both go by
 * what ReadProgramKind finds in a file, not by its name, except for the endings Windows starts by
 * name. Which rules apply depends on the DiscPlatforms handed in, that is, on which menus the disc
 * carries, and for an installer also on whether menu.ini names it under the system's own key.
 * Nothing is kept between calls; results go to Findings, and a file that fails an early test skips
 * the later ones.
 */
#include "check_programs.h"

#include <strings.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "check.h"
#include "program_kind.h"

namespace autorun::disc {

namespace {

const char kWindowsMenuFix[] =
    "copy the Windows build of the menu there (build-windows/disc/AUTORUN.EXE, from scripts/build-windows)";
const char kLinuxMenuFix[] = "copy the Linux build of the menu there (build/app/autorun-menu)";
const char kEachSystemsKey[] =
    "give each system its own in autorun/menu.ini: Installer.Windows= and Installer.Linux= "
    "(docs/menu-ini.md)";

// Ignores case, so "SETUP.MSI" ends with ".msi". The length test comes first, as the pointer would
// otherwise start before the name.
bool EndsWithNoCase(const std::string& name, const char* suffix) {
    const std::string s = suffix;
    return name.size() >= s.size() && strcasecmp(name.c_str() + name.size() - s.size(), s.c_str()) == 0;
}

// Windows starts these by their name, whatever is in them.
bool StartedByName(const std::string& path) {
    return EndsWithNoCase(path, ".msi") || EndsWithNoCase(path, ".bat") || EndsWithNoCase(path, ".cmd");
}

// Two paths are in play: shown is the name the menu should have, found the one on the disc.
// Findings about the contents use found, so that a command such as chmod can be typed as given.
void CheckLinuxMenu(const std::string& disc, const DiscLayout& layout, const DiscFile& p,
                    Findings* findings) {
    const std::string shown = JoinPath(disc, layout.linux_program);
    const std::string found = JoinPath(disc, p.relative);
    // A warning, not the end: a file under another case is still examined, so its other faults
    // show in the same run.
    if (!p.exact)
        findings->Warning(shown, "found only as " + p.relative + ": autorun.sh starts it by its exact name",
                          "rename it to " + layout.linux_program);
    if (!IsRegularFile(p.host_path)) {
        findings->Error(found, "not a file", kLinuxMenuFix);
        return;
    }
    const ProgramKind kind = ReadProgramKind(p.host_path);
    // The kind is judged before the exec bit, since chmod would not help a file that is not a
    // Linux program.
    if (!kind.IsX86_64LinuxProgram()) {
        std::string fix = kLinuxMenuFix;
        // A Windows program here suggests the two menus were swapped, so the fix says where it
        // belongs before how to get the right one.
        if (kind.IsWindowsProgram()) fix = "that is a Windows program, which belongs in AUTORUN.EXE; " + fix;
        findings->Error(found, "is " + kind.Describe() + ", not an x86-64 Linux program (ELF)", fix);
    } else if (!IsExecutable(p.host_path)) {
        findings->Error(found, "not executable", "chmod +x " + found);
    }
}

// Neither the spelling of the name nor an exec bit is tested here, unlike for Linux: Windows
// ignores case in names and has no such bit.
void CheckWindowsMenu(const std::string& disc, const DiscFile& p, Findings* findings) {
    const std::string found = JoinPath(disc, p.relative);
    if (!IsRegularFile(p.host_path)) {
        findings->Error(found, "not a file", kWindowsMenuFix);
        return;
    }
    const ProgramKind kind = ReadProgramKind(p.host_path);
    // Asks for a GUI program, a narrower test than the IsWindowsProgram that installers must pass.
    if (kind.IsWindowsGuiProgram()) return;
    std::string fix = kWindowsMenuFix;
    if (kind.IsLinuxProgram()) fix = "that is a Linux program, which belongs in autorun-menu; " + fix;
    findings->Error(found, "is " + kind.Describe() + ", not a Windows GUI program (PE, i386 or x86-64)", fix);
}

// Whether the disc means `installer` for its system: it carries that
// system's menu, or the system's own key names it.
bool HeldToItsSystem(const Installer& installer, const DiscPlatforms& platforms) {
    // The system's own key is enough even when its menu is not on the disc: naming an installer
    // there says it is meant for that system.
    if (installer.own_key) return true;
    // A system other than "Windows" is taken as Linux, here and in CheckInstallers.
    return installer.system == "Windows" ? platforms.ForWindows() : platforms.ForLinux();
}

// The way to mend an installer of the wrong kind for its system.
std::string KindFix(const Installer& installer, const DiscPlatforms& platforms, const std::string& wanted) {
    const std::string put = "put " + wanted + " there";
    if (installer.own_key) return put;
    // Only with both menus and a shared key can one file be wrong for one system and right for the
    // other; then separate keys are offered as a second way out.
    if (platforms.ForLinux() && platforms.ForWindows()) return put + ", or " + kEachSystemsKey;
    return put;
}

void CheckForWindows(const std::string& shown, const std::string& host_path, const Installer& installer,
                     const DiscPlatforms& platforms, Findings* findings) {
    // The name decides before the header is read, as a .bat is plain text and would fail the PE
    // test below. The name tested is the one in the layout.
    if (StartedByName(installer.path)) return;
    const ProgramKind kind = ReadProgramKind(host_path);
    if (kind.IsWindowsProgram()) return;
    findings->Error(shown,
                    "Windows cannot start it for " + installer.started_by + ": it is " + kind.Describe() +
                        ", not a Windows program (PE) or an .msi, .bat or .cmd",
                    KindFix(installer, platforms, "the Windows installer"));
}

void CheckForLinux(const std::string& shown, const std::string& host_path, const Installer& installer,
                   const DiscPlatforms& platforms, Findings* findings) {
    const ProgramKind kind = ReadProgramKind(host_path);
    // For a program or script of the right kind the exec bit is all that is left to check, so this
    // branch returns with or without a finding.
    if (kind.IsLinuxProgram() || kind.format == ProgramKind::Format::Script) {
        if (!IsExecutable(host_path))
            findings->Error(
                shown, "not executable: on Linux the menu only hands it to the desktop's opener (xdg-open)",
                "chmod +x " + shown);
        return;
    }
    std::string fix;
    // Text without #! is likely a script lacking its first line, so the fix is to add that line,
    // not to replace the file.
    if (kind.format == ProgramKind::Format::Text)
        fix = "make its first line #!/bin/sh (or the interpreter it needs)";
    else
        fix = KindFix(installer, platforms,
                      "the Linux installer (an ELF program or a script starting with #!)");
    findings->Error(shown,
                    "Linux cannot start it for " + installer.started_by + ": it is " + kind.Describe() +
                        ", not an ELF program or a script starting with #!",
                    fix);
}

// Where a link leads outside the disc, or "" when the file lies on it.
std::string LinkOutOfDisc(const std::string& disc, const std::string& host_path) {
    if (InsideDirectory(host_path, disc)) return "";
    // The error_code form does not throw. If it fails the path is empty, and the caller goes on as
    // for a file on the disc.
    std::error_code ec;
    return std::filesystem::weakly_canonical(host_path, ec).string();
}

// The products whose "Install" starts the file on any system.
std::string StartedByAny(const DiscLayout& layout, const std::string& path) {
    // Splits the lists at ", " and joins them again without repeats, in order of first sight:
    // "Alpha, Beta" and "Beta, Gamma" become "Alpha, Beta, Gamma".
    std::vector<std::string> names;
    for (const Installer& i : layout.installers) {
        if (i.path != path) continue;
        for (size_t start = 0; start <= i.started_by.size();) {
            // Without a further comma the end of the text stands in. "Alpha, Beta" has 11
            // characters: commas at 5 and 11, starts at 0, 7 and then 13, which ends the loop.
            const size_t comma = std::min(i.started_by.find(", ", start), i.started_by.size());
            const std::string name = i.started_by.substr(start, comma - start);
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
            start = comma + 2;
        }
    }
    std::string all;
    for (const std::string& name : names) all += (all.empty() ? "" : ", ") + name;
    return all;
}

}  // namespace

void CheckPrograms(const std::string& disc, const DiscLayout& layout, const DiscPlatforms& platforms,
                   Findings* findings) {
    // With neither menu there is nothing to examine, so one error naming both choices replaces one
    // for each system.
    if (!platforms.ForLinux() && !platforms.ForWindows()) {
        findings->Error(JoinPath(disc, layout.linux_program), "no menu program on the disc",
                        "copy the menu there: " + layout.linux_program + " for Linux, " +
                            layout.windows_program + " for Windows, or both");
        return;
    }
    if (platforms.ForLinux()) CheckLinuxMenu(disc, layout, platforms.linux_program, findings);
    if (platforms.ForWindows()) CheckWindowsMenu(disc, platforms.windows_program, findings);
}

void CheckInstallers(const std::string& disc, const DiscLayout& layout, const DiscPlatforms& platforms,
                     Findings* findings) {
    // Paths already handled, compared as the layout spells them.
    std::vector<std::string> checked;
    for (const Installer& first : layout.installers) {
        // A file both systems start: found once, then held to each one's rules.
        if (std::find(checked.begin(), checked.end(), first.path) != checked.end()) continue;
        // Noted before the file is looked for, so a missing installer that several products share
        // is reported once.
        checked.push_back(first.path);
        const std::string started_by = StartedByAny(layout, first.path);
        DiscFile file;
        if (!Locate(disc, first.path, true,
                    "put the installer that \"Install\" starts for " + started_by + " there", findings,
                    &file))
            continue;
        const std::string shown = JoinPath(disc, file.relative);
        // Tested ahead of the file type: a link to a file elsewhere looks like a regular file on
        // this machine, but breaks once the disc is copied.
        const std::string outside = LinkOutOfDisc(disc, file.host_path);
        if (!outside.empty()) {
            findings->Error(shown,
                            "a link to " + outside + ", outside the disc, which a copy of the disc lacks",
                            "copy the installer itself onto the disc");
            continue;
        }
        if (!IsRegularFile(file.host_path)) {
            findings->Error(shown, "not a file", "put the installer itself there");
            continue;
        }
        // Goes over the whole list again for this path. A Windows program shared by both systems,
        // on a disc with both menus, passes the Windows rules and gets an error from the Linux
        // ones.
        for (const Installer& i : layout.installers) {
            if (i.path != first.path || !HeldToItsSystem(i, platforms)) continue;
            if (i.system == "Windows")
                CheckForWindows(shown, file.host_path, i, platforms, findings);
            else
                CheckForLinux(shown, file.host_path, i, platforms, findings);
        }
    }
}

}  // namespace autorun::disc
