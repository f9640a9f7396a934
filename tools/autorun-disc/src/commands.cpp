/*
 * Holds the tool's commands in one table and offers the few functions that work on it. A row
 * carries the command's name, usage, summary, help text and the function that does the work, so
 * finding, running and explaining a command all draw on the same entry. A caller gets a Command
 * from FindCommand and hands it to RunCommand, PrintHelp or UsageError. The work itself lies in
 * the Run functions; here they are just called through the row, with running out of memory caught
 * around them.
 */
#include "commands.h"

#include <cstdio>
#include <new>

namespace autorun::disc {

// The vector is a function-local static, built at the first call and kept until the program ends.
// References to its rows therefore stay valid, which FindCommand relies on when it returns one.
// Building it here rather than at start-up also avoids depending on the order in which other
// files' globals are set up.
const std::vector<Command>& Commands() {
    // Rows are filled by position: name, usage, summary, help, function. The texts must suit the
    // way they are printed. Usage leaves out the program and command names, which are put in
    // front. Summary has no full stop, as PrintHelp adds one. Help brings its own line breaks,
    // including the last, as nothing is printed after it. An option added to a Run function needs
    // its mention here by hand, in both usage and help where it belongs.
    static const std::vector<Command> kCommands = {
        {"check", "DISC_DIR", "check every file the menu opens on a disc",
         "Reads every picture with the menu's own reader and holds it to the menu's rules\n"
         "(sizes, cells, one colour table, the key red), and checks the sound, the\n"
         "installers and the programs, all as the disc's autorun/menu.ini names them;\n"
         "each program's header must be one its system starts (AUTORUN.EXE and Windows\n"
         "installers PE, autorun-menu and Linux installers ELF or #! scripts);\n"
         "values of that file the menu ignores are warnings. One line a finding, PATH: error|warning: WHAT; "
         "FIX,\n"
         "then a summary. Exit status 0 without errors (warnings allowed), 1 with errors.\n",
         RunCheck},
        {"preview", "DISC_DIR OUT.png [--display palette] [--states DIR] [--program FILE] [--language LANG]",
         "write a contact sheet of every screen and button state",
         "Runs the real menu over the disc on the headless backend and writes one labelled\n"
         "sheet: the main menu, every button in hover and pressed, every product screen\n"
         "with its buttons, the farewell. Each cell is the menu window, pixel for pixel.\n"
         "  --display palette  an 8-bit display with a system palette (default: true colour)\n"
         "  --states DIR       also write each state as DIR/NN-NAME.png\n"
         "  --program FILE     the menu program to run (default: the disc's autorun-menu,\n"
         "                     else the kit's own)\n"
         "  --language LANG    the menu a user of that language sees (a folder autorun/LANG/);\n"
         "                     without it the sheet shows the disc's own menu, then every language's\n",
         RunPreview},
        {"import", "ART_DIR DISC_DIR [--no-dither] [--language LANG]",
         "turn PNG artwork into the disc's pictures",
         "Reads PNG artwork named after the menu's files (MAIN_MEN.png, KAVRO_AL.png, ...;\n"
         "each button as a three-cell strip MAIN_ALD.png or as MAIN_ALD-normal.png,\n"
         "MAIN_ALD-hover.png, MAIN_ALD-pressed.png), quantises all of it together onto one\n"
         "colour table with libimagequant, reserves pure red for pixels with alpha below one\n"
         "half, and writes uncompressed 8-bit BMPs with 40-byte headers to DISC_DIR/autorun/bmps.\n"
         "Where the table lacks a colour it dithers (Floyd-Steinberg): gradients do not band,\n"
         "and the error the eye sees is smaller on smooth and on flat artwork alike.\n"
         "  --no-dither  nearest colours only (flat areas come out exact, gradients band)\n"
         "  --dither     the default, for older scripts\n"
         "  --language LANG  the pictures of a language folder: ART_DIR may give any of them;\n"
         "            the rest are taken from the disc, and all are written to DISC_DIR/autorun/LANG\n"
         "            on one colour table of their own\n",
         RunImport},
        {"template", "OUT_DIR [--disc DISC_DIR [--language LANG]] [--force]",
         "write PNG templates at the menu's exact sizes",
         "Writes a 640x480 PNG for every background with the slots of its buttons drawn\n"
         "where the menu places them, and a strip for every button with its three cells.\n"
         "Refuses to replace any file that is there already (it may be painted over).\n"
         "  --disc DISC_DIR  follow that disc's autorun/menu.ini (other pictures, sizes, places)\n"
         "  --language LANG  and that of its language folder autorun/LANG/\n"
         "  --force          replace the files that are there\n",
         RunTemplate},
        {"master", "DISC_DIR OUT.iso [--label NAME] [--icon FILE.ico] [--sign CERT --key KEY]",
         "master a self-starting ISO image",
         "Refuses a disc that check finds errors in; otherwise writes an ISO 9660 image with\n"
         "Joliet and Rock Ridge (execute bits kept) through xorriso, adding AUTORUN.INF where\n"
         "AUTORUN.EXE is on the disc and autorun.sh (the freedesktop autostart file) where\n"
         "autorun-menu is (a disc's own is kept, the ones add-menu wrote are written anew).\n"
         "The disc's folder is not changed. Progress on stderr.\n"
         "  --label NAME          the volume label: up to 32 of A-Z a-z 0-9 _ - (default: from the\n"
         "                        menu's title, KAVRO_SELVANTIS for the demo's)\n"
         "  --icon FILE.ico       the disc's icon, put at the top as AUTORUN.ICO and named in AUTORUN.INF\n"
         "  --sign CERT --key KEY sign AUTORUN.EXE in the image (Authenticode, with osslsigncode)\n"
         "  --key-pass-file FILE  the key's passphrase, the file's whole text\n"
         "  --key-pass-env NAME   the key's passphrase, in the environment variable NAME\n",
         RunMaster},
        {"add-menu", "DISC_DIR [--system windows|linux|both]", "put the kit's menu programs on a disc folder",
         "Copies the kit's menu programs, with what they carry, to the top of the disc's\n"
         "folder, with AUTORUN.INF (Windows) and autorun.sh (Linux) that start them. Older\n"
         "copies are replaced; a start file the disc has of its own is kept; nothing else\n"
         "is touched.\n"
         "  --system S  windows, linux or both (default both)\n",
         RunAddMenu},
        {"new", "DIR --title TEXT [--system windows|linux|both]", "make a new disc folder",
         "Makes DIR (which must not exist, or be empty) with the menu programs (as add-menu\n"
         "puts them), the autorun/bmps folder, and an autorun/menu.ini with that title and\n"
         "every other setting written out as a comment with the menu's own value.\n"
         "  --title TEXT  the menu window's text (up to 254 characters)\n"
         "  --system S    windows, linux or both (default both)\n",
         RunNew},
        {"studio", "DISC_DIR [--art DIR] [--port N] [--no-browser]",
         "design the menu in the browser, on the menu's own renderer",
         "Starts a web server on 127.0.0.1 and opens its page (docs/studio.md): the menu as it\n"
         "renders, buttons to drag, fields checked by the menu's rules, artwork to drop, check's\n"
         "findings, undo, and master. Every change is saved to autorun/menu.ini at once.\n"
         "The first line on stdout is the page's address; Ctrl+C ends it.\n"
         "  --art DIR     the art folder: dropped artwork, and the mastered ISO (default DISC_DIR-art)\n"
         "  --port N      the port (default: any free one)\n"
         "  --no-browser  do not open the page\n"
         "  --program FILE  the menu program that renders (default as for preview)\n",
         RunStudio},
    };
    // Handed out as const, so callers can list the rows but not change them.
    return kCommands;
}

// Compares the whole name, case included, so "Check" does not find "check".
const Command& FindCommand(const std::string& name) {
    for (const Command& c : Commands())
        if (name == c.name) return c;
    // An unknown name gives the first row, check, not an error. A caller that must tell the two
    // apart has to compare the name of the result with the one it asked for: a search for "chekc"
    // comes back with the name "check". Moving another command to the top of the table would
    // change this answer. The table must not be empty, as front() needs an element.
    return Commands().front();
}

int RunCommand(const Command& command, const std::vector<std::string>& args) {
    // Only running out of memory is caught here; other exceptions pass through to the caller. By
    // the time the handler runs, the command's local objects have been destroyed, which gives back
    // the memory they held.
    try {
        return command.run(args);
    } catch (const std::bad_alloc&) {
        // Printed from a fixed format and the row's own text, without building a std::string,
        // since another allocation could fail as well and throw out of the handler.
        std::fprintf(stderr, "autorun-disc %s: out of memory; nothing more done\n", command.name);
        // Counts as a failed run, not as wrong usage, so a script does not take it for a mistake
        // in the arguments.
        return kExitProblems;
    }
}

int UsageError(const Command& command, const std::string& message) {
    // An empty message leaves the usage line alone, for a caller with nothing particular to say.
    if (!message.empty()) std::fprintf(stderr, "autorun-disc %s: %s\n", command.name, message.c_str());
    std::fprintf(stderr, "usage: autorun-disc %s %s\n", command.name, command.usage);
    // Returned rather than used to exit, so a command can report and leave in one statement,
    // return UsageError(command, "..."), and its local objects are still cleaned up.
    return kExitUsage;
}

// Goes to stdout, unlike UsageError, because here the text is the result that was asked for and
// may be piped into a pager. For add-menu it starts with "usage: autorun-disc add-menu DISC_DIR",
// then the summary closed with a full stop, a blank line and the help.
void PrintHelp(const Command& command) {
    std::printf("usage: autorun-disc %s %s\n%s.\n\n%s", command.name, command.usage, command.summary,
                command.help);
}

}  // namespace autorun::disc
