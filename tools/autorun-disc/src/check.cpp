#include "check.h"

#include <dibitmap.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "check_joliet.h"
#include "check_pictures.h"
#include "check_programs.h"
#include "disc_files.h"
#include "menu_code.h"

namespace autorun::disc {

const char kImportHint[] =
    "make the disc's pictures from PNG artwork with `autorun-disc import ART_DIR DISC_DIR`";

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

}  // namespace

Findings CheckDisc(const std::string& disc, const DiscLayout& layout,
                   const std::vector<IgnoredSetting>& ignored) {
    Findings findings;
    for (const IgnoredSetting& i : ignored) {
        std::string where = JoinPath(disc, i.file.empty() ? layout.menu_ini : i.file);
        if (i.line > 0) where += ":" + std::to_string(i.line);
        std::string what = "[" + i.section + "]";
        if (!i.key.empty()) what += " " + i.key + "=" + i.value;
        const bool own_file = i.file.empty() || i.file == layout.menu_ini;
        findings.Warning(where, what + " is ignored: " + i.reason,
                         std::string("mend or remove it (docs/menu-ini.md); the menu keeps ") +
                             (own_file ? "its built-in value" : "the value of the disc's own menu.ini"));
    }
    const DiscPlatforms platforms = FindPrograms(disc, layout);
    CheckPrograms(disc, layout, platforms, &findings);
    if (platforms.ForWindows()) CheckJolietNames(disc, &findings);

    // The main menu's picture first: its colour table is every picture's.
    std::unique_ptr<CDIBitmap> main_menu;
    std::vector<std::string> checked;
    for (const Background& background : layout.backgrounds) {
        // Screens may share a picture; one set of findings for it.
        if (std::find(checked.begin(), checked.end(), background.path) != checked.end()) continue;
        checked.push_back(background.path);
        DiscFile file;
        if (!Locate(disc, background.path, true, kImportHint, &findings, &file)) continue;
        PictureCheck check{JoinPath(disc, file.relative), layout, &findings};
        std::unique_ptr<CDIBitmap> bitmap = check.Load(file.host_path);
        if (!bitmap) continue;
        check.Background(*bitmap, background, main_menu.get());
        if (background.kind == Background::Kind::MainMenu) main_menu = std::move(bitmap);
    }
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
    return findings;
}

}  // namespace autorun::disc
