/*
 * Walks a disc folder and gathers everything wrong with what its menu uses into one Findings list.
 * CheckDisc drives it: settings already known to be ignored come first, then the text of the
 * menu.ini files, programs, pictures, sound, installers and layout. Most steps go on after a
 * problem, so one run reports as much as it can. The backgrounds must come before the button
 * strips, because both are held against the main menu's picture, which the background loop leaves
 * behind. Locate turns a missing or differently cased file into a finding for the picture and
 * sound checks.
 */
#include "check.h"

#include <dibitmap.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "check_joliet.h"
#include "check_layout.h"
#include "check_pictures.h"
#include "check_programs.h"
#include "disc_files.h"
#include "menu_code.h"
#include "kernel32/profile_file.h"

namespace autorun::disc {

// A namespace-scope const is private to its source unit by default; the extern declaration in
// check.h is what lets others link to it.
const char kImportHint[] =
    "make the disc's pictures from PNG artwork with `autorun-disc import ART_DIR DISC_DIR`";

// Fills *file in either case. A file found under another case still returns true, so the caller
// goes on to check its contents; after false there is nothing to open. Whether absence is an error
// or a warning is the caller's choice: pictures pass true, the hover sound false.
bool Locate(const std::string& disc, const std::string& relative, bool missing_is_error,
            const std::string& fix, Findings* findings, DiscFile* file) {
    *file = FindOnDisc(disc, relative);
    const std::string shown = JoinPath(disc, relative);
    if (!file->found) {
        if (missing_is_error)
            findings->Error(shown, "missing", fix);
        else
            findings->Warning(shown, "missing", fix);
        return false;
    }
    if (!file->exact)
        findings->Warning(
            shown, "found only as " + file->relative + " (the menu matches names without regard to case)",
            "rename it to " + relative);
    return true;
}

namespace {

void CheckSound(const std::string& disc, const DiscLayout& layout, Findings* findings) {
    const std::string fix = "put a PCM wave file there (e.g. `ffmpeg -i whoosh.ogg -c:a pcm_s16le " +
                            layout.sound + "`); meanwhile the system's default sound plays on hover";
    DiscFile file;
    if (!Locate(disc, layout.sound, false, fix, findings, &file)) return;
    if (!SoundPlays(file.host_path))
        findings->Warning(JoinPath(disc, file.relative), "not a wave file the menu can play", fix);
}

// Length of the UTF-8 sequence at text[at], or 0 when none starts there.
size_t Utf8Length(const std::string& text, size_t at) {
    // Past the end this yields 0, which is no continuation byte, so a sequence cut off by the end
    // of the text counts as invalid without reading beyond it.
    const auto byte = [&](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    const unsigned c = byte(at);
    // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only begin overlong forms, and
    // 0xF5 upwards would pass U+10FFFF, so none of them may lead. For example E2 82 AC gives 3,
    // while E2 82 followed by a letter gives 0.
    const size_t n = c < 0x80                ? 1
                     : c >= 0xC2 && c < 0xE0 ? 2
                     : c >= 0xE0 && c < 0xF0 ? 3
                     : c >= 0xF0 && c < 0xF5 ? 4
                                             : 0;
    for (size_t i = 1; i < n; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    // Overlong forms, surrogates and code points beyond U+10FFFF.
    if ((c == 0xE0 && byte(at + 1) < 0xA0) || (c == 0xED && byte(at + 1) >= 0xA0) ||
        (c == 0xF0 && byte(at + 1) < 0x90) || (c == 0xF4 && byte(at + 1) >= 0x90))
        return 0;
    return n;
}

// Lines of a menu.ini that are not UTF-8. Linux takes such bytes as they
// are; Windows, which the menu asks for UTF-8, reads them as other
// characters (a file in UTF-16 or with a UTF-8 mark is read alike by both).
void CheckMenuIniText(const std::string& disc, const std::string& relative, Findings* findings) {
    const DiscFile file = FindOnDisc(disc, relative);
    if (!file.found || !IsRegularFile(file.host_path)) return;
    std::ifstream in(file.host_path, std::ios::binary);
    std::string raw;
    try {
        raw.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
        return;  // unreadable: the menu reads it as missing
    }
    const std::string text = platform::DecodeProfileText(raw);
    int line = 1;
    bool reported = false;
    for (size_t at = 0; at < text.size();) {
        const char c = text[at];
        // A CR directly before an LF is left for the LF to count, so LF, CR LF and a lone CR each
        // end one line. Clearing `reported` here limits the warnings to one a line.
        if (c == '\n' || (c == '\r' && (at + 1 == text.size() || text[at + 1] != '\n'))) {
            ++line;
            reported = false;
        }
        const size_t n = Utf8Length(text, at);
        if (n == 0 && !reported) {
            findings->Warning(JoinPath(disc, file.relative) + ":" + std::to_string(line),
                              "holds characters that are not UTF-8, which Windows and Linux read differently",
                              "write the file in UTF-8 (or in plain ASCII for Windows before Windows 10 "
                              "version 1903)");
            reported = true;
        }
        // After an invalid byte the scan moves on by a single byte, so a line end or valid
        // character right behind it is still seen: in C3 0A the C3 is reported and the 0A still
        // counts as a line. The step is at least 1, so the loop ends.
        at += n == 0 ? 1 : n;
    }
}

// Folder and file name are joined as they are, so each entry of LanguageFolders has to bring its
// own trailing slash. A folder without a menu.ini is passed over silently.
void CheckMenuIniCharacters(const std::string& disc, const DiscLayout& layout, Findings* findings) {
    CheckMenuIniText(disc, layout.menu_ini, findings);
    for (const std::string& folder : LanguageFolders(layout.language))
        CheckMenuIniText(disc, folder + "menu.ini", findings);
}

}  // namespace

Findings CheckDisc(const std::string& disc, const DiscLayout& layout,
                   const std::vector<IgnoredSetting>& ignored) {
    Findings findings;
    for (const IgnoredSetting& i : ignored) {
        std::string where = JoinPath(disc, i.file.empty() ? layout.menu_ini : i.file);
        if (i.line > 0) where += ":" + std::to_string(i.line);
        std::string what = "[" + i.section + "]";
        if (!i.key.empty()) what += " " + i.key + "=" + i.value;
        // Decides which fallback the advice names: a setting ignored in another file leaves the
        // value from the disc's own menu.ini in force.
        const bool own_file = i.file.empty() || i.file == layout.menu_ini;
        findings.Warning(where, what + " is ignored: " + i.reason,
                         std::string("mend or remove it (docs/menu-ini.md); the menu keeps ") +
                             (own_file ? "its built-in value" : "the value of the disc's own menu.ini"));
    }
    CheckMenuIniCharacters(disc, layout, &findings);
    // Looked up once and shared: the program and installer checks take it, and the Joliet names
    // are checked only when the Windows program is there.
    const DiscPlatforms platforms = FindPrograms(disc, layout);
    CheckPrograms(disc, layout, platforms, &findings);
    if (platforms.ForWindows()) CheckJolietNames(disc, &findings);

    // The main menu's picture first: its colour table is every picture's.
    std::unique_ptr<CDIBitmap> main_menu;
    std::vector<std::string> checked;
    for (const Background& background : layout.backgrounds) {
        // Screens may share a picture; one set of findings for it.
        if (std::find(checked.begin(), checked.end(), background.path) != checked.end()) continue;
        // Noted before the file is looked for, so a shared picture that is missing or unreadable
        // is reported once too.
        checked.push_back(background.path);
        DiscFile file;
        if (!Locate(disc, background.path, true, kImportHint, &findings, &file)) continue;
        PictureCheck check{JoinPath(disc, file.relative), layout, &findings};
        std::unique_ptr<CDIBitmap> bitmap = check.Load(file.host_path);
        if (!bitmap) continue;
        check.Background(*bitmap, background, main_menu.get());
        // Handed over only after its own check, which therefore runs without a reference picture.
        // If it never loads, `main_menu` stays null and the remaining pictures are still checked,
        // without that comparison.
        if (background.kind == Background::Kind::MainMenu) main_menu = std::move(bitmap);
    }
    // Strips are not skipped when shared, unlike backgrounds: each slot is checked on its own,
    // with a freshly loaded bitmap, since Strip may change the one it is given.
    for (const ButtonSlot& slot : layout.buttons) {
        DiscFile file;
        if (!Locate(disc, slot.strip, true, kImportHint, &findings, &file)) continue;
        PictureCheck check{JoinPath(disc, file.relative), layout, &findings};
        std::unique_ptr<CDIBitmap> bitmap = check.Load(file.host_path);
        if (!bitmap) continue;
        check.Strip(*bitmap, slot, main_menu.get());
    }
    CheckSound(disc, layout, &findings);
    CheckInstallers(disc, layout, platforms, &findings);
    CheckOverlaps(disc, layout, &findings);
    // Of the disc as a whole: once, not again for each language's face.
    if (layout.language.empty()) {
        CheckDuplicateSections(disc, layout, &findings);
        CheckDemoLeftovers(disc, layout, &findings);
    }
    return findings;
}

}  // namespace autorun::disc
