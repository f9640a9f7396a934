/*
 * Takes dropped PNG files for one slot or screen, stores them in the art folder and imports the
 * whole layout from there. ImportDropped finds the target, snapshots the files involved, saves and
 * checks the drop, seeds absent artwork from the disc's own pictures, then reads and writes
 * through the import code. The order matters: the snapshot has to come before the first write, and
 * seeding after the drop is saved. Later failures go through `fail`, which puts the snapshot back;
 * success records a step in the history.
 */
#include "artwork_drop.h"

#include <pictures/bmp.h>
#include <pictures/png.h>

#include <filesystem>

#include "disc_files.h"
#include "import.h"

namespace autorun::studio {

namespace fs = std::filesystem;

namespace {

const char* const kPhases[] = {"normal", "hover", "pressed"};

// "ART/EXIT.BMP" gives "EXIT", the stem to which ".png" or "-hover.png" is added.
std::string BaseName(const std::string& path) {
    const std::string file = fs::path(path).filename().string();
    return file.substr(0, file.rfind('.'));
}

struct Target {
    std::string picture;  // below the disc's root
    bool strip = false;
};

// Slots are searched first, so a slot wins over a screen of the same name. Names must match
// exactly, case included; *out is left alone when nothing matches.
bool FindTarget(const disc::DiscLayout& layout, const std::string& target, Target* out) {
    for (const disc::ButtonSlot& b : layout.buttons)
        if (b.name == target) {
            *out = {b.strip, true};
            return true;
        }
    for (const disc::Background& b : layout.backgrounds) {
        // A product's background is asked for as its screen plus ".screen", so product "ABC" gives
        // "ABC.screen". That keeps it apart from the slot "ABC", whose drop means the strip.
        const std::string name = b.kind == disc::Background::Kind::MainMenu  ? "main"
                                 : b.kind == disc::Background::Kind::Product ? b.screen + ".screen"
                                                                             : b.screen;
        if (name == target) {
            *out = {b.path, false};
            return true;
        }
    }
    return false;
}

// The disc's picture as artwork: the key colour becomes transparent in a
// strip, so that import keeps it the key.
bool SeedFromDisc(const std::string& disc, const std::string& picture, bool strip,
                  const disc::DiscLayout& layout, const std::string& png_path) {
    const disc::DiscFile file = disc::FindOnDisc(disc, picture);
    pictures::IndexedImage indexed;
    // Returns before anything is written when the disc has no such picture or it cannot be read as
    // an 8-bit BMP.
    if (!file.found || !pictures::ReadBmp8(file.host_path, &indexed)) return false;
    const pictures::Color key = pictures::MakeColor(layout.key_red, layout.key_green, layout.key_blue);
    pictures::RgbaImage image(indexed.width, indexed.height);
    for (int y = 0; y < indexed.height; ++y)
        for (int x = 0; x < indexed.width; ++x) {
            const pictures::Color c = indexed.ColorAt(x, y);
            // Only strips have holes: a background pixel that happens to have the key colour stays
            // opaque.
            const bool hole = strip && c == key;
            image.At(x, y) = pictures::Rgba{pictures::Red(c), pictures::Green(c), pictures::Blue(c),
                                            static_cast<std::uint8_t>(hole ? 0 : 255)};
        }
    return pictures::WritePng(png_path, image, true);
}

// Cells count only as a full set of three. A strip with just "-normal" and "-hover" is reported as
// lacking art, and so gets seeded from the disc.
bool HasArt(const std::string& art, const std::string& base, bool strip) {
    if (disc::FindOnDisc(art, base + ".png").found) return true;
    if (!strip) return false;
    for (const char* p : kPhases)
        if (!disc::FindOnDisc(art, base + "-" + p + ".png").found) return false;
    return true;
}

}  // namespace

DropResult ImportDropped(const std::string& disc, const std::string& art, const disc::DiscLayout& layout,
                         const std::string& target, const std::vector<DroppedFile>& files,
                         FileHistory* history) {
    DropResult result;
    Target t;
    if (!FindTarget(layout, target, &t)) {
        result.error = "no slot or screen \"" + target + "\" to drop artwork on";
        return result;
    }
    // Three files are accepted for a strip only; none, two or more than three are refused for
    // either kind. Nothing has been written yet, so this returns without `fail`.
    if (files.size() != 1 && !(t.strip && files.size() == 3)) {
        result.error = t.strip ? "drop one PNG (the strip) or three (normal, hover, pressed)"
                               : "drop one PNG (the background)";
        return result;
    }
    std::error_code ec;
    // Has to be asked before the folder is created, or `fail` could not tell a folder made here
    // from one the user had.
    const bool made_art = !fs::exists(art, ec);
    fs::create_directories(art, ec);
    if (!disc::IsDirectory(art)) {
        result.error = "cannot make the art folder " + art;
        return result;
    }
    const std::string base = BaseName(t.picture);
    // Every file this may write, as it is now, for undo and for putting
    // things back when it fails.
    std::vector<std::string> touched;
    auto art_file = [&](const std::string& name) { return disc::JoinPath(art, name + ".png"); };
    // Covers the whole layout and not just the target, since seeding may add art for other
    // pictures and the import writes to the disc for all of them.
    for (const disc::Background& b : layout.backgrounds) {
        touched.push_back(art_file(BaseName(b.path)));
        touched.push_back(disc::JoinPath(disc, b.path));
    }
    for (const disc::ButtonSlot& b : layout.buttons) {
        touched.push_back(art_file(BaseName(b.strip)));
        for (const char* p : kPhases) touched.push_back(art_file(BaseName(b.strip) + "-" + p));
        touched.push_back(disc::JoinPath(disc, b.strip));
    }
    const FileSet before = Snapshot(touched);
    // A failure while restoring is dropped, so that the caller sees the error that led here.
    auto fail = [&](DropResult r) {
        std::string ignored;
        Restore(before, &ignored);
        if (made_art) fs::remove(art, ec);  // only if still empty
        return r;
    };

    // The dropped files, each checked to be a PNG.
    std::vector<std::pair<std::string, const DroppedFile*>> named;
    if (files.size() == 1) {
        named.push_back({base, &files[0]});
    } else {
        std::vector<const DroppedFile*> left;
        for (const DroppedFile& f : files) left.push_back(&f);
        for (const char* p : kPhases) {
            // A phase word found in no name falls back to the first file left. With "a.png",
            // "b_hover.png" and "c.png", normal takes a, hover takes b and pressed takes c. One
            // file leaves the list in each round, so `left` is never empty when picked from.
            size_t pick = 0;
            for (size_t i = 0; i < left.size(); ++i)
                if (left[i]->name.find(p) != std::string::npos) pick = i;
            named.push_back({base + "-" + p, left[pick]});
            left.erase(left.begin() + static_cast<long>(pick));
        }
    }
    for (const auto& [name, file] : named) {
        std::string error;
        if (!WriteAtomically(art_file(name), file->bytes, &error)) {
            result.error = error;
            return fail(result);
        }
        pictures::RgbaImage check;
        // Read back from the art folder, so the file is already in place when it proves bad;
        // `fail` then brings back what was there before.
        if (!pictures::ReadPng(art_file(name), &check, &error)) {
            result.error = (file->name.empty() ? std::string("the file") : file->name) +
                           " is not a PNG picture (" + error + ")";
            return fail(result);
        }
    }
    // A strip given whole replaces its cells, and cells replace the strip.
    if (t.strip && files.size() == 1)
        for (const char* p : kPhases) fs::remove(art_file(base + "-" + p), ec);
    if (t.strip && files.size() == 3) fs::remove(art_file(base), ec);

    // The target already has its new art by now, so only pictures still without any are taken from
    // the disc.
    for (const disc::Background& b : layout.backgrounds)
        if (!HasArt(art, BaseName(b.path), false))
            SeedFromDisc(disc, b.path, false, layout, art_file(BaseName(b.path)));
    for (const disc::ButtonSlot& b : layout.buttons)
        if (!HasArt(art, BaseName(b.strip), true))
            SeedFromDisc(disc, b.strip, true, layout, art_file(BaseName(b.strip)));

    // Any problem, even with art for another slot, stops the step before the disc's pictures are
    // written.
    const std::vector<disc::Artwork> artwork = disc::ReadArtwork(art, layout, &result.problems);
    if (!result.problems.empty()) {
        result.error = "import found problems with the artwork; nothing changed";
        return fail(result);
    }
    const disc::ImportResult imported = disc::WritePictures(artwork, layout, disc, false);
    if (!imported.ok) {
        result.error = imported.error;
        return fail(result);
    }
    result.ok = true;
    result.colours = imported.colours;
    // Taken after the import, so redo brings back the seeded art and the disc's pictures as well
    // as the drop.
    history->Record({"artwork for " + target, before, Snapshot(touched)});
    return result;
}

}  // namespace autorun::studio
