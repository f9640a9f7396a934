/*
 * Builds the text of the two files that start a disc, AUTORUN.INF and autorun.sh, and writes or
 * recognises them on the host. The two builders only put strings together and touch no file; the
 * StartFile they return carries name, text and mode to WriteStartFile. IsKitStartFile takes the
 * same StartFile to tell a file it may replace from one written by hand, so a change to the script
 * text or the mark changes which existing files count as the kit's.
 */
#include "start_files.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace autorun::disc {

const char kDefaultLabel[] = "KAVRO_SELVANTIS";
const char kDiscIconName[] = "AUTORUN.ICO";

namespace {

// The first line of every AUTORUN.INF the kit writes.
const char kInfMark[] = "; Written by autorun-disc: master writes it anew with the disc's label and icon.";

// A file that cannot be opened reads as an empty string, which IsKitStartFile then takes as not
// the kit's.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

StartFile AutostartFile(const DiscLayout& layout) {
    // linux_program follows "./" in the script, so it has to be relative to the disc's root.
    // Zenity reads its text as markup, hence the escaping, with & first: "a<b" becomes "a&lt;b",
    // while the other order would give "a&amp;lt;b". Without a temporary file for the log, exec
    // hands over to the menu and no dialog can follow.
    return {"autorun.sh",
            R"sh(#!/bin/sh
# Started by the desktop when the disc is mounted (freedesktop autostart):
# runs the menu from the disc's root, wherever that is mounted. A menu that
# cannot start (no display, a library missing, another processor) is told
# on the desktop too: whoever started the disc from a file manager sees no
# terminal.
title='Disc menu'
menu=./)sh" + layout.linux_program +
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
)sh",
            0755};
}

// Lines end in CR LF. With an empty icon, "MENU.EXE" as program gives "icon=MENU.EXE,0", the
// program's first icon.
StartFile AutorunInfFile(const std::string& program, const std::string& label, const std::string& icon) {
    return {"AUTORUN.INF",
            std::string(kInfMark) + "\r\n[autorun]\r\nopen=" + program +
                "\r\nicon=" + (icon.empty() ? program + ",0" : icon) + "\r\nlabel=" + label + "\r\n",
            0644};
}

bool IsKitStartFile(const std::string& host_path, const StartFile& file) {
    const std::string text = Contents(host_path);
    // Program, label and icon differ from disc to disc, so only the mark at the very start counts
    // here; autorun.sh must match to the last byte.
    if (file.name == "AUTORUN.INF") return text.rfind(kInfMark, 0) == 0;
    return text == file.text;
}

bool WriteStartFile(const std::string& path, const StartFile& file, std::string* error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << file.text;
    // Closing flushes the buffer, so a write that fails only now still shows in the test of `out`.
    out.close();
    // The stream creates files without execute permission, so the 0755 of autorun.sh has to be set
    // here.
    if (!out || chmod(path.c_str(), file.mode) != 0) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace autorun::disc
