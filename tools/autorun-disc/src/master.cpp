#include "master.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "disc_files.h"
#include "output_files.h"
#include "process.h"

namespace autorun::disc {

namespace fs = std::filesystem;

namespace {

const char kAutostart[] = "autorun.sh";
const char kAutorunInf[] = "AUTORUN.INF";

bool WriteFile(const std::string& path, const std::string& text, mode_t mode, std::string* error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out || chmod(path.c_str(), mode) != 0) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace

bool ValidLabel(const std::string& label) {
    if (label.empty() || label.size() > 32) return false;
    for (char c : label) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string AutostartScript(const DiscLayout& layout, const std::string& title) {
    return R"sh(#!/bin/sh
# Started by the desktop when the disc is mounted (freedesktop autostart):
# runs the menu from the disc's root, wherever that is mounted. A menu that
# cannot start (no display, a library missing, another processor) is told
# on the desktop too: whoever started the disc from a file manager sees no
# terminal.
title=')sh" +
           title + R"sh('
menu=./)sh" +
           layout.linux_program +
           R"sh(

# Shows $1 with the first dialog tool there is, and on stderr.
tell() {
    echo "autorun.sh: $1" >&2
    if command -v zenity >/dev/null 2>&1; then
        zenity --error --title="$title" --text="$(printf '%s' "$1" | sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g')"
    elif command -v kdialog >/dev/null 2>&1; then
        kdialog --title "$title" --error "$1"
    elif command -v xmessage >/dev/null 2>&1; then
        xmessage -center -title "$title" "$1"
    elif command -v notify-send >/dev/null 2>&1; then
        notify-send --urgency=critical "$title" "$1"
    fi >/dev/null 2>&1
}

cd "$(dirname "$0")" || {
    tell "The disc's menu cannot start: its folder cannot be opened."
    exit 1
}
machine=$(uname -m)
case $machine in
x86_64 | amd64) ;;
*)
    tell "The disc's menu is for 64-bit PCs (x86-64); this computer has a $machine processor."
    exit 1
    ;;
esac
# What the menu says on stderr is kept to tell why it ended, and passed on.
log=$(mktemp 2>/dev/null) || exec "$menu" "$@"
"$menu" "$@" 2>"$log"
status=$?
cat "$log" >&2
if [ "$status" -ne 0 ]; then
    why=$(tail -n 3 "$log")
    case $status in
    126) tell "The disc's menu cannot run on this computer.
${why}" ;;
    127) tell "The disc's menu cannot start: this computer lacks a library it needs.
${why}" ;;
    *) tell "The disc's menu could not start (status $status).
${why}" ;;
    esac
fi
rm -f "$log"
exit "$status"
)sh";
}

std::string AutorunInf(const std::string& program, const std::string& label) {
    return "[autorun]\r\nopen=" + program + "\r\nicon=" + program + ",0\r\nlabel=" + label + "\r\n";
}

std::string PartialPath(const std::string& iso) {
    return iso + ".partial";
}

bool ClearPartial(const std::string& iso, std::string* error) {
    const std::string partial = PartialPath(iso);
    struct stat st;
    if (lstat(partial.c_str(), &st) != 0) return true;
    // A link is removed, not what it points to.
    if ((S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) && unlink(partial.c_str()) == 0) return true;
    *error = "cannot clear " + partial + ", left from an earlier run: it " +
             (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode) ? std::string("cannot be removed")
                                                         : OutputProblem(partial));
    return false;
}

bool Master(const MasterOptions& options, const DiscLayout& layout, std::string* error) {
    std::string pattern = (fs::temp_directory_path() / "autorun-master-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        *error = "cannot make a temporary directory";
        return false;
    }
    const std::string stage = pattern;
    struct Cleanup {
        std::string dir;
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } cleanup{stage};

    // Native xorriso commands take each path as an argument of its own, so
    // no file name on the disc can change what is written. Names are UTF-8
    // whatever the locale (else Joliet gets '_' for every non-ASCII byte), and
    // Joliet holds 103 characters of a name, as check holds the disc to.
    const std::string partial = PartialPath(options.iso);
    std::vector<std::string> argv = {
        "xorriso",           "-report_about", "UPDATE",      "-local_charset", "UTF-8",      "-outdev",
        "stdio:" + partial,  "-volid",        options.label, "-joliet",        "on",         "-compliance",
        "joliet_long_names", "-rockridge",    "on",          "-map",           options.disc, "/"};
    const DiscPlatforms platforms = FindPrograms(options.disc, layout);
    auto add = [&](const char* name, const std::string& text, mode_t mode) {
        const DiscFile own = FindOnDisc(options.disc, name);
        if (own.found) {
            std::fprintf(stderr, "autorun-disc master: keeping the disc's own %s\n", own.relative.c_str());
            return true;
        }
        const std::string path = JoinPath(stage, name);
        if (!WriteFile(path, text, mode, error)) return false;
        std::fprintf(stderr, "autorun-disc master: adding %s\n", name);
        argv.insert(argv.end(), {"-map", path, std::string("/") + name});
        return true;
    };
    if (platforms.ForLinux() && !add(kAutostart, AutostartScript(layout, options.label), 0755)) return false;
    if (platforms.ForWindows() &&
        !add(kAutorunInf, AutorunInf(platforms.windows_program.relative, options.label), 0644))
        return false;
    argv.push_back("-commit");

    // A fresh image, never appended to an old one, and never half-written
    // under the final name.
    std::error_code ec;
    if (!ClearPartial(options.iso, error)) return false;
    std::fprintf(stderr, "autorun-disc master: writing %s with xorriso\n", options.iso.c_str());
    const int status = RunAndWait(argv, {}, error);
    if (status != 0) {
        if (status > 0) *error = "xorriso failed (status " + std::to_string(status) + ")";
        fs::remove(partial, ec);
        return false;
    }
    // What stands at OUT may have changed while xorriso wrote.
    const std::string problem = OutputProblem(options.iso);
    if (!problem.empty()) {
        *error = options.iso + " " + problem;
        fs::remove(partial, ec);
        return false;
    }
    fs::rename(partial, options.iso, ec);
    if (ec) {
        *error = "cannot rename " + partial + ": " + ec.message();
        fs::remove(partial, ec);
        return false;
    }
    std::fprintf(stderr, "autorun-disc master: wrote %s (%ju bytes)\n", options.iso.c_str(),
                 static_cast<std::uintmax_t>(fs::file_size(options.iso, ec)));
    return true;
}

}  // namespace autorun::disc
