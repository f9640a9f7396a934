/*
 * Draws the demo disc's pictures in memory, then writes them with a sound, a menu.ini and two
 * installer scripts into the output directory. BuildDisc works in a fixed order: fonts, drawing,
 * one palette shared by every picture, directories, files. The palette needs the colours of all
 * pictures, so none is written until all are drawn, and a font failure leaves the output directory
 * untouched. An early return carries an error text and leaves ok false, while files already
 * written stay on disk.
 */
#include "disc.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sys/stat.h>

#include <pictures/bmp.h>

#include "art.h"
#include "diskit/palette.h"
#include "diskit/wav.h"
#include "menu_ini.h"
#include "sound.h"

namespace autorun::demodisc {
namespace {

// A directory that already exists counts as success, so the tool can run again over its earlier
// output. errno is tested before stat, which could change it. Only the last path component is
// created, so parents must be made first.
bool MakeDir(const std::string& path) {
    if (mkdir(path.c_str(), 0755) == 0) return true;
    struct stat st;
    return errno == EEXIST && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

struct Picture {
    std::string file;  // relative to the disc root
    autorun::pictures::RgbImage rgb;
    Mask coverage{0, 0};  // empty for full pictures
    int dither;
};

// Strips are tiny next to the backgrounds but must keep their colours exact.
constexpr std::uint32_t kStripWeight = 24;
constexpr std::uint32_t kBackgroundWeight = 1;
// Coverage below half a step of 255 counts as transparent. The histogram and the keying loop share
// this limit, so the colours of pixels that end up keyed out have no say in the palette.
constexpr float kOpaqueFrom = 0.5f / 255;

}  // namespace

std::string InstallerScript(const std::string& productLine, const std::string& title) {
    return "#!/bin/sh\n"
           "# Stand-in installer on the demo disc: it only tells that it was started.\n"
           "here=$(cd \"$(dirname \"$0\")\" 2>/dev/null && pwd)\n"
           "msg=\"" +
           productLine +
           " started in $(pwd) (from ${here:-$0})\"\n"
           "# Like the Windows stand-in, a record beside itself for a test to read (on a\n"
           "# pressed disc, which is read-only, the message alone tells).\n"
           "printf 'program %s\\ndirectory %s\\n' \"${here:-.}/$(basename \"$0\")\" \"$(pwd)\" 2>/dev/null "
           "\\\n"
           "  >\"${here:-.}/STARTED.TXT\"\n"
           "echo \"$msg\"\n"
           "echo \"$msg\" >&2\n"
           "if [ -n \"$DISPLAY\" ] || [ -n \"$WAYLAND_DISPLAY\" ]; then\n"
           "  if command -v zenity >/dev/null 2>&1; then\n"
           "    zenity --info --title=\"" +
           title +
           "\" --text=\"$msg\" >/dev/null 2>&1 &\n"
           "  elif command -v xmessage >/dev/null 2>&1; then\n"
           "    xmessage -center -title \"" +
           title +
           "\" \"$msg\" >/dev/null 2>&1 &\n"
           "  fi\n"
           "fi\n"
           "exit 0\n";
}

DiscResult BuildDisc(const DiscOptions& options) {
    DiscResult result;
    const std::string boldPath = FindFont(Weight::Bold, options.boldFont);
    const std::string regularPath =
        FindFont(Weight::Regular, options.regularFont.empty() ? options.boldFont : options.regularFont);
    if (boldPath.empty() || regularPath.empty()) {
        result.error = "no usable font found";
        if (!options.boldFont.empty())
            result.error += " (" + options.boldFont + " does not exist)";
        else
            result.error += "; install DejaVu Sans (Debian: fonts-dejavu-core) or pass --font FILE.ttf";
        return result;
    }
    const Font bold(boldPath), regular(regularPath);
    if (!bold.Ok() || !regular.Ok()) {
        result.error = "cannot open font " + (bold.Ok() ? regularPath : boldPath);
        return result;
    }
    const Fonts fonts{bold, regular};

    std::vector<Picture> pictures;
    // Kept as a float image after its RGB copy is stored, because the main-menu button strips
    // below are drawn from it.
    const Image menu = MainMenu(fonts);
    pictures.push_back({"autorun/bmps/MAIN_MEN.bmp", menu.ToRgb(), Mask(0, 0), 16});
    std::vector<Image> screens;
    for (const Product& p : Products()) {
        screens.push_back(ProductScreen(fonts, p));
        pictures.push_back(
            {std::string("autorun/bmps/") + p.screen + ".bmp", screens.back().ToRgb(), Mask(0, 0), 16});
    }
    pictures.push_back({"autorun/bmps/final1.bmp", Farewell(fonts).ToRgb(), Mask(0, 0), 16});
    for (const Button& b : Buttons()) {
        // Main-menu buttons blend into the main menu, the others into the
        // product screens, which are alike where those buttons lie.
        const bool onMenu =
            b.kind == ButtonKind::Product || b.kind == ButtonKind::Partner || b.kind == ButtonKind::Exit;
        Strip s = ButtonStrip(fonts, b, onMenu ? menu : screens.front());
        pictures.push_back(
            {std::string("autorun/bmps/") + b.file + ".bmp", s.picture.ToRgb(), s.coverage, 0});
    }

    diskit::ColourHistogram histogram;
    for (const Picture& p : pictures) {
        if (p.coverage.a.empty()) {
            histogram.Add(p.rgb, kBackgroundWeight);
            continue;
        }
        // Only the visible pixels of a strip are counted, each with weight 24 against 1 for a
        // background pixel.
        for (size_t i = 0; i < p.rgb.pixels.size(); ++i)
            if (p.coverage.a[i] >= kOpaqueFrom) histogram.Add(diskit::ToRgb(p.rgb.pixels[i]), kStripWeight);
    }
    const diskit::Palette palette = diskit::BuildSharedPalette(histogram);
    const diskit::Quantiser quantiser(palette);

    const std::string root = options.outDir;
    // Parents come before children because MakeDir makes one level at a time. The empty entry is
    // the output directory itself, whose own parent must exist.
    for (const char* dir : {"", "/autorun", "/autorun/bmps", "/Kavro", "/Tarnel"}) {
        if (!MakeDir(root + dir)) {
            result.error = "cannot create directory " + root + dir + ": " + std::strerror(errno);
            return result;
        }
    }
    for (const Picture& p : pictures) {
        autorun::pictures::IndexedImage img = quantiser.Quantise(p.rgb, p.dither);
        // Keying comes after quantising, so that it overrides the index chosen for a transparent
        // pixel. Full pictures have an empty coverage mask and skip the loop.
        for (size_t i = 0; i < p.coverage.a.size(); ++i)
            if (p.coverage.a[i] < kOpaqueFrom) img.pixels[i] = diskit::kKeyIndex;
        if (!autorun::pictures::WriteBmp8(root + "/" + p.file, img)) {
            result.error = "cannot write " + root + "/" + p.file + ": " + std::strerror(errno);
            return result;
        }
        result.files.push_back(p.file);
    }

    // This path, like the picture names above, must match what MenuIniText spells with
    // backslashes.
    const std::string wav = "autorun/swhoosh.wav";
    if (!diskit::WriteWavPcm16Mono(root + "/" + wav, SynthesiseWhoosh(), kWhooshRate)) {
        result.error = "cannot write " + root + "/" + wav + ": " + std::strerror(errno);
        return result;
    }
    result.files.push_back(wav);

    const std::string ini = "autorun/menu.ini";
    {
        std::ofstream f(root + "/" + ini, std::ios::binary | std::ios::trunc);
        f << MenuIniText();
        if (!f) {
            result.error = "cannot write " + root + "/" + ini;
            return result;
        }
    }
    result.files.push_back(ini);

    struct Installer {
        const char* file;
        const char* line;
        const char* title;
    };
    const Installer installers[] = {
        {"Kavro/install.exe", "Kavro Selvantis suite installer", "Kavro Selvantis Setup"},
        {"Tarnel/setup.exe", "Tarnel WebBuilder setup", "Tarnel WebBuilder Setup"},
    };
    for (const Installer& in : installers) {
        const std::string path = root + "/" + in.file;
        {
            // The inner block closes the file, and so flushes the script, before its mode is
            // changed.
            std::ofstream f(path, std::ios::binary | std::ios::trunc);
            f << InstallerScript(in.line, in.title);
            if (!f) {
                result.error = "cannot write " + path;
                return result;
            }
        }
        // ofstream creates files without execute permission, so it is added here.
        if (chmod(path.c_str(), 0755) != 0) {
            result.error = "cannot make " + path + " executable: " + std::strerror(errno);
            return result;
        }
        result.files.push_back(in.file);
    }
    result.ok = true;
    return result;
}

}  // namespace autorun::demodisc
