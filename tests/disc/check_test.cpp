// autorun-disc check over a table of small bad discs, each a copy of the
// demo disc with one mistake a maker makes, and over the demo disc itself.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <pictures/bmp.h>

#include "disc_fixture.h"
#include "demo_disc_test.h"
#include "program_run.h"
#include "stand_ins.h"
#include "tool_run.h"

namespace fs = std::filesystem;
using autorun::pictures::IndexedImage;
using autorun::pictures::MakeColor;
using autorun::test::ElfKind;
using autorun::test::ElfProgram;
using autorun::test::MzStub;
using autorun::test::PeProgram;
using autorun::test::ReadDiscPicture;
using autorun::test::WriteDiscPicture;
using autorun::test::WriteProgram;

namespace {

// One row of the table. The exit status and the finding are checked separately, so a row that
// expects a warning with status 0 also fails if check finds an error besides.
struct BadDisc {
    const char* name;
    // Makes the mistake in the disc; the work directory is beside it.
    std::function<void(const std::string& disc, const std::string& work)> mistake;
    int status;  // of check: 1 with errors, 0 with warnings only
    // Pieces of the one line that must report it.
    std::vector<std::string> finding;
};

// Replaces the file as a whole. The parent folder must exist already, since ofstream creates none;
// rows that write into a new folder create it first.
void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Gives a picture of the disc another, equally good colour table: the same
// colours in reverse order, so only the table's sameness is at fault.
void ReverseTable(const std::string& disc, const std::string& name) {
    IndexedImage p = ReadDiscPicture(disc, name);
    std::vector<autorun::pictures::Color> reversed(p.colors.rbegin(), p.colors.rend());
    // Moves each pixel along with its colour: in a table of 256, index 20 becomes 235, and the
    // picture looks the same as before.
    for (std::uint8_t& v : p.pixels) v = static_cast<std::uint8_t>(p.colors.size() - 1 - v);
    p.colors = reversed;
    WriteDiscPicture(disc, name, p);
}

// A copy of autorun/bmps/FROM.bmp as autorun/LANGUAGE/bmps/TO.bmp.
void CopyToLanguage(const std::string& disc, const std::string& from, const std::string& language,
                    const std::string& to) {
    // Does nothing if the folder is there already, so several pictures can go into one language.
    // copy_file, by contrast, throws if the target name exists.
    fs::create_directories(disc + "/autorun/" + language + "/bmps");
    fs::copy_file(autorun::test::PicturePath(disc, from),
                  disc + "/autorun/" + language + "/bmps/" + to + ".bmp");
}

// The key entry of the demo disc's shared table.
int KeyEntry(const IndexedImage& p) {
    // Gives the first entry that is pure red. Callers use the result as an index or a pixel value,
    // so the picture must still have its key entry when this is called.
    for (size_t i = 0; i < p.colors.size(); ++i)
        if (p.colors[i] == MakeColor(255, 0, 0)) return static_cast<int>(i);
    return -1;
}

// Re-encodes a background through ImageMagick with the given options.
void ImageMagick(const std::string& disc, const std::string& work, const std::string& name,
                 const std::vector<std::string>& options, const std::string& format) {
    // The intermediate picture goes to the work folder, so the disc that is checked gains no extra
    // file.
    const std::string png = work + "/" + name + ".png";
    // A failed ASSERT leaves this helper alone, not the test; the test asks HasFatalFailure
    // afterwards to notice it.
    ASSERT_TRUE(autorun::test::Convert({autorun::test::PicturePath(disc, name), png}, work));
    std::vector<std::string> args = {png};
    args.insert(args.end(), options.begin(), options.end());
    // The format prefix fixes the kind of file written: "BMP3:" asks for a version 3 header, while
    // an empty prefix leaves the choice to ImageMagick, going by the .bmp ending.
    args.push_back(format + autorun::test::PicturePath(disc, name));
    ASSERT_TRUE(autorun::test::Convert(args, work));
}

// Test names, not bytes, in gtest's messages.
void PrintTo(const BadDisc& bad, std::ostream* os) {
    *os << bad.name;
}

const std::string kBmps = "/autorun/bmps/";

// The demo disc for Linux becomes one for both systems: a Windows menu and
// each product's Windows installer beside the Linux ones, named by the
// Windows key.
void AddWindows(const std::string& disc) {
    // Mode 0644 on the Windows files, so a check that asked them for execute bits would fail the
    // rows that expect no findings.
    WriteProgram(disc + "/AUTORUN.EXE", PeProgram(autorun::test::kPeX86_64, autorun::test::kPeGui), 0644);
    WriteProgram(disc + "/Kavro/install-windows.exe",
                 PeProgram(autorun::test::kPeI386, autorun::test::kPeGui), 0644);
    WriteProgram(disc + "/Tarnel/setup.msi", "not read: Windows opens an .msi by its name", 0644);
    // One section for each product, with the seven Kavro products sharing one installer. The Linux
    // installers get no key here and are still found under their built-in paths.
    std::string ini;
    for (const char* product :
         {"KAVRO_AL", "KAVRO_BE", "KAVRO_CI", "KAVRO_DO", "KAVRO_EU", "KAVRO_FY", "KAVRO_GA"})
        ini += std::string("[") + product + "]\nInstaller.Windows=Kavro\\install-windows.exe\n";
    ini += "[TARNELWB]\nInstaller.Windows=Tarnel\\setup.msi\n";
    // Replaces any menu.ini. A row that writes its own after AddWindows therefore loses these
    // Windows keys.
    Write(disc + "/autorun/menu.ini", ini);
}

// The demo disc for Windows only: its programs and installers replaced by
// Windows ones, none of them executable on Linux.
void WindowsOnly(const std::string& disc) {
    // With the Linux menu gone and a Windows one in place, the disc counts as one for Windows, and
    // the rules for Linux no longer apply to it.
    fs::remove(disc + "/autorun-menu");
    WriteProgram(disc + "/AUTORUN.EXE", PeProgram(autorun::test::kPeI386, autorun::test::kPeGui), 0644);
    // The names stay as they are, so no menu.ini is needed: the built-in installer paths now lead
    // to Windows programs.
    for (const char* installer : {"/Kavro/install.exe", "/Tarnel/setup.exe"})
        WriteProgram(disc + installer, PeProgram(autorun::test::kPeI386, autorun::test::kPeGui), 0644);
}

// Called once, when the tests are registered. The mistakes are stored as functions and run later,
// each on its own test's disc, so the order of the rows does not matter. Each one changes as
// little as it can, so that a finding can be traced to it.
std::vector<BadDisc> BadDiscs() {
    return {
        {"MainMenuMissing",
         [](auto& d, auto&) { fs::remove(d + kBmps + "MAIN_MEN.bmp"); },
         1,
         {"MAIN_MEN.bmp: error: missing", "autorun-disc import"}},
        {"NameOnlyInOtherCase",
         [](auto& d, auto&) { fs::rename(d + kBmps + "MAIN_ALD.bmp", d + kBmps + "main_ald.bmp"); },
         0,
         {"MAIN_ALD.bmp: warning: found only as autorun/bmps/main_ald.bmp",
          "rename it to autorun/bmps/MAIN_ALD.bmp"}},
        {"ImageMagickDefaultV5Header",
         [](auto& d, auto& w) { ImageMagick(d, w, "KAVRO_AL", {}, ""); },
         1,
         {"KAVRO_AL.bmp: error: the menu cannot read it: Unknown DIB format", "V5", "BMP3:"}},
        {"ImageMagickPaletteRle",
         [](auto& d, auto& w) {
             // Says nothing about compression, and ImageMagick then writes a palette picture with
             // run-length rows. The expected advice names the option that prevents it.
             ImageMagick(d, w, "KAVRO_BE", {"-type", "Palette"}, "BMP3:");
         },
         1,
         {"KAVRO_BE.bmp: error: the menu cannot read it: Compressed", "-compress none"}},
        {"TrueColour",
         [](auto& d, auto& w) {
             // True colour stores the channels in each pixel instead of an index into a table, so
             // the 8-bit rule is the one that fails.
             ImageMagick(d, w, "KAVRO_CI", {"-type", "TrueColor"}, "BMP3:");
         },
         1,
         {"KAVRO_CI.bmp: error: the menu cannot read it: Only 8-bit", "-type Palette"}},
        {"TopDownRows",
         [](auto& d, auto&) {
             // Opened for reading and writing, so the file is not cut to nothing and everything
             // but the four bytes below stays.
             std::fstream f(d + kBmps + "KAVRO_DO.bmp", std::ios::in | std::ios::out | std::ios::binary);
             const std::int32_t height = -480;  // little-endian on every machine we build on
             // The height field: 14 bytes of file header, then 4 of header size and 4 of width,
             // make offset 22. A negative height marks rows stored from the top down.
             f.seekp(22);
             f.write(reinterpret_cast<const char*>(&height), 4);
         },
         1,
         {"KAVRO_DO.bmp: error: the menu cannot read it:", "top-down", "bottom-up"}},
        {"Background800x600",
         [](auto& d, auto&) {
             IndexedImage p = ReadDiscPicture(d, "KAVRO_EU");
             // Keeps the disc's colour table, so the size is the one thing wrong with the picture.
             p = IndexedImage(800, 600, p.colors, 20);
             WriteDiscPicture(d, "KAVRO_EU", p);
         },
         1,
         {"KAVRO_EU.bmp: error: is 800x600, not 640x480", "-resize 640x480!"}},
        {"StripOneAndAHalfCellsWide",
         [](auto& d, auto&) {
             IndexedImage p = ReadDiscPicture(d, "MAIN_ALD");
             // Three cells of 131 need 393 pixels; 196 is about one and a half cells. The height
             // is right.
             p = IndexedImage(196, 46, p.colors, 20);
             WriteDiscPicture(d, "MAIN_ALD", p);
         },
         1,
         {"MAIN_ALD.bmp: error: is 196x46, not 393x46", "cells of 131x46", "autorun-disc template"}},
        // The right width is not enough.
        {"BackgroundOneRowShort",
         [](auto& d, auto&) {
             IndexedImage p = ReadDiscPicture(d, "KAVRO_GA");
             WriteDiscPicture(d, "KAVRO_GA", IndexedImage(640, 479, p.colors, 20));
         },
         1,
         {"KAVRO_GA.bmp: error: is 640x479, not 640x480", "-resize 640x480!"}},
        {"StripOneRowTall",
         [](auto& d, auto&) {
             IndexedImage p = ReadDiscPicture(d, "MAIN_TAR");
             // 615 is 3 * 205, the right width, so the row fails by its height alone: 73 where 72
             // is wanted.
             WriteDiscPicture(d, "MAIN_TAR", IndexedImage(615, 73, p.colors, 20));
         },
         1,
         {"MAIN_TAR.bmp: error: is 615x73, not 615x72", "cells of 205x72"}},
        {"ColourTableCutShort",
         [](auto& d, auto&) { fs::resize_file(d + kBmps + "TARNELWB.bmp", 14 + 40 + 4 * 100 + 2); },
         1,
         {"TARNELWB.bmp: error: the menu cannot read it: Error reading color table"}},
        {"ProductScreenOnItsOwnPalette",
         [](auto& d, auto& w) {
             // Reducing to 200 colours makes ImageMagick choose a table of its own. Turning
             // compression off keeps the file readable, or check would stop at the format and not
             // get as far as comparing tables.
             ImageMagick(d, w, "KAVRO_FY", {"-colors", "200", "-compress", "none"}, "BMP3:");
         },
         1,
         {"KAVRO_FY.bmp: error:", "differs from the main menu's", "wrong colours", "autorun-disc import"}},
        {"StripWithReorderedTable",
         [](auto& d, auto&) { ReverseTable(d, "MAIN_GAT"); },
         1,
         {"MAIN_GAT.bmp: error:", "differs from the main menu's in", "entry 0 is", "autorun-disc import"}},
        {"StripWithGreyTable",
         [](auto& d, auto&) {
             // Entry i becomes grey level i while the pixels keep their indices. Pure red is lost
             // along with the rest; this row looks for the finding about shifted colours, the next
             // one for the lost key.
             IndexedImage p = ReadDiscPicture(d, "MAIN_BEN");
             for (size_t i = 0; i < p.colors.size(); ++i)
                 p.colors[i] = MakeColor(std::uint8_t(i), std::uint8_t(i), std::uint8_t(i));
             WriteDiscPicture(d, "MAIN_BEN", p);
         },
         1,
         {"MAIN_BEN.bmp: error:", "differs from the main menu's", "colours shift"}},
        {"StripWithoutPureRed",
         [](auto& d, auto&) {
             IndexedImage p = ReadDiscPicture(d, "MAIN_CIM");
             // Near red in place of the key entry. The other entries and the pixels stay as they
             // are, so just the lack of an exact (255,0,0) tells the strip apart.
             p.colors[KeyEntry(p)] = MakeColor(250, 6, 6);
             WriteDiscPicture(d, "MAIN_CIM", p);
         },
         1,
         {"MAIN_CIM.bmp: error: no pure red (255,0,0) in its colour table", "reserve pure red"}},
        {"NearRedTurnsTransparent",
         [](auto& d, auto&) {
             // A visible colour of the strip's own table that the main menu's
             // table holds only as pure red.
             IndexedImage p = ReadDiscPicture(d, "MAIN_FYR");
             // The pixel (93, 23) in the middle of the first 187 x 46 cell is a visible one. Its
             // table entry is changed, so all pixels of that index become (254,1,1), whose nearest
             // match in the main menu's table is the key.
             p.colors[p.At(187 / 2, 46 / 2)] = MakeColor(254, 1, 1);
             WriteDiscPicture(d, "MAIN_FYR", p);
         },
         1,
         {"MAIN_FYR.bmp: error:", "visible pixels turn transparent (e.g. (254,1,1)", "use pure red only"}},
        {"PinkFringeAroundKeyedArea",
         [](auto& d, auto&) {
             IndexedImage p = ReadDiscPicture(d, "MAIN_DOV");
             // Looked up before anything is painted; it decides below which pixels are transparent
             // and which lie next to them.
             const int key = KeyEntry(p);
             int maroon = -1;  // a dark red of the demo disc's table, as anti-aliasing against red leaves
             for (size_t i = 0; i < p.colors.size(); ++i)
                 if (p.colors[i] == MakeColor(128, 0, 0)) maroon = static_cast<int>(i);
             // Without this entry, -1 would be cast to index 255 and the outline painted in some
             // other colour, which is no fringe.
             ASSERT_GE(maroon, 0);
             // The neighbours are read from p and the changes go to out, so the outline is taken
             // from the untouched strip.
             IndexedImage out = p;
             for (int y = 0; y < p.height; ++y)
                 for (int x = 0; x < p.width; ++x) {
                     if (p.At(x, y) == key) continue;
                     // A visible pixel is on the edge if one of its four direct neighbours is
                     // transparent; diagonal ones do not count. The range tests come first, so
                     // nothing is read outside the picture.
                     const bool edge =
                         (x > 0 && p.At(x - 1, y) == key) || (x + 1 < p.width && p.At(x + 1, y) == key) ||
                         (y > 0 && p.At(x, y - 1) == key) || (y + 1 < p.height && p.At(x, y + 1) == key);
                     if (edge) out.At(x, y) = static_cast<std::uint8_t>(maroon);
                 }
             p = out;
             WriteDiscPicture(d, "MAIN_DOV", p);
         },
         0,
         {"MAIN_DOV.bmp: warning:", "near-red pixels along the transparent edges", "transparent background"}},
        {"HoverCellAllTransparent",
         [](auto& d, auto&) {
             IndexedImage p = ReadDiscPicture(d, "MAIN_EUK");
             const int key = KeyEntry(p);
             // The hover cell is the second of three. With cells 172 wide it spans x 172 to 343;
             // the cells beside it keep their pixels.
             for (int y = 0; y < 46; ++y)
                 for (int x = 172; x < 2 * 172; ++x) p.At(x, y) = static_cast<std::uint8_t>(key);
             WriteDiscPicture(d, "MAIN_EUK", p);
         },
         0,
         {"MAIN_EUK.bmp: warning: its hover cell (2) is all transparent"}},
        {"FarewellOnAnotherTable",
         [](auto& d, auto&) { ReverseTable(d, "final1"); },
         0,
         {"final1.bmp: warning:", "differs from the main menu's", "no button shows on the farewell"}},
        {"SoundMissing",
         [](auto& d, auto&) { fs::remove(d + "/autorun/swhoosh.wav"); },
         0,
         {"autorun/swhoosh.wav: warning: missing", "default sound plays"}},
        {"SoundNotAWave",
         [](auto& d, auto&) { Write(d + "/autorun/swhoosh.wav", "ID3 an mp3, renamed"); },
         0,
         {"autorun/swhoosh.wav: warning: not a wave file the menu can play", "pcm_s16le"}},
        {"PartnerSetupMissing",
         [](auto& d, auto&) { fs::remove(d + "/Tarnel/setup.exe"); },
         1,
         {"Tarnel/setup.exe: error: missing", "TARNELWB"}},
        {"InstallerNotExecutable",
         [](auto& d, auto&) { chmod((d + "/Kavro/install.exe").c_str(), 0644); },
         1,
         {"Kavro/install.exe: error: not executable", "chmod +x"}},
        {"NoMenuProgram",
         [](auto& d, auto&) { fs::remove(d + "/autorun-menu"); },
         1,
         {"autorun-menu: error: no menu program on the disc", "AUTORUN.EXE"}},
        {"MenuIniValueTheMenuIgnores",
         [](auto& d, auto&) { Write(d + "/autorun/menu.ini", "; a maker's file\n[KAVRO_AL]\nCell=131\n"); },
         0,
         {"autorun/menu.ini:3: warning: [KAVRO_AL] Cell=131 is ignored: not two whole numbers",
          "built-in value"}},
        {"MenuIniStripNamedLikeADevice",
         [](auto& d, auto&) {
             // A good picture really stands under that name, so the value can be turned down for
             // its name alone and not for want of a file.
             fs::copy_file(d + kBmps + "MAIN_ALD.bmp", d + kBmps + "AUX.bmp");
             Write(d + "/autorun/menu.ini", "[KAVRO_AL]\nStrip=autorun\\bmps\\AUX.bmp\n");
         },
         0,
         {"autorun/menu.ini:2: warning: [KAVRO_AL] Strip=autorun\\bmps\\AUX.bmp is ignored: names a device"}},
        {"MenuIniInstallerOnADriveInAFolder",
         [](auto& d, auto&) { Write(d + "/autorun/menu.ini", "[KAVRO_BE]\nInstaller=Kavro\\C:x\n"); },
         0,
         {"autorun/menu.ini:2: warning: [KAVRO_BE] Installer=Kavro\\C:x is ignored: names a drive or a "
          "stream"}},
        {"MenuIniNotUtf8",
         [](auto& d, auto&) { Write(d + "/autorun/menu.ini", "; K\xC3\xA4vro\n[Menu]\nTitle=K\xE4vro\n"); },
         0,
         {"autorun/menu.ini:3: warning: holds characters that are not UTF-8", "UTF-8"}},
        {"MenuIniUtf8TitleReadAlike",
         [](auto& d, auto&) {
             // \xC3\xBC is a two-byte and \xE3\x82\xAA a three-byte UTF-8 sequence. The total of
             // one warning shows that neither is held against the title.
             Write(d + "/autorun/menu.ini", "[Menu]\nTitle=B\xC3\xBCroprogramme \xE3\x82\xAA\n");
         },
         0,
         // The one warning: a title of one's own over the demo's pictures.
         {": 0 errors, 1 warning (a disc for Linux)"}},
        {"MenuIniUtf16FindsTheLine",
         [](auto& d, auto&) {
             // The length of 44 is given because the text is full of zero bytes and would
             // otherwise end at the first: 2 for the mark, 20 for the section, 4 for the line end,
             // 16 for the key and 2 for the last line end. Zeros before a digit are written \000,
             // since \01 would be read as a single octal escape.
             Write(
                 d + "/autorun/menu.ini",
                 std::string(
                     "\xFF\xFE[\0K\0A\0V\0R\0O\0_\0A\0L\0]\0\r\0\n\0C\0e\0l\0l\0=\0001\0003\0001\0\n\0", 44));
         },
         0,
         {"autorun/menu.ini:2: warning: [KAVRO_AL] Cell=131 is ignored"}},
        {"MenuIniUtf8MarkFindsTheLine",
         [](auto& d, auto&) { Write(d + "/autorun/menu.ini", "\xEF\xBB\xBF[KAVRO_AL]\nCell=131\n"); },
         0,
         {"autorun/menu.ini:2: warning: [KAVRO_AL] Cell=131 is ignored"}},
        {"MenuIniNamesAMissingPicture",
         [](auto& d, auto&) { Write(d + "/autorun/menu.ini", "[Menu]\nMain=autorun\\bmps\\ORV_MAIN.bmp\n"); },
         1,
         {"autorun/bmps/ORV_MAIN.bmp: error: missing"}},
        {"MenuIniCellSizeTheStripDoesNotHave",
         [](auto& d, auto&) { Write(d + "/autorun/menu.ini", "[KAVRO_AL]\nCell=100,46\n"); },
         1,
         {"MAIN_ALD.bmp: error: is 393x46, not 300x46", "cells of 100x46"}},
        {"MenuIniHiddenButtonNeedsNoPictures",
         [](auto& d, auto&) {
             // Removes the button's strip as well as its product screen. With Show=0 the report
             // must not mention either of them.
             Write(d + "/autorun/menu.ini", "[KAVRO_CI]\nShow=0\n");
             fs::remove(d + kBmps + "MAIN_CIM.bmp");
             fs::remove(d + kBmps + "KAVRO_CI.bmp");
         },
         0,
         {": 0 errors, 0 warnings (a disc for Linux)"}},
        {"MenuIniSectionTwice",
         [](auto& d, auto&) {
             // The second heading differs in case and has spaces around and inside it, and must
             // still count as the same section. The blank line above it counts too, so it is the
             // fourth line of the file.
             Write(d + "/autorun/menu.ini", "[KAVRO_AL]\nAt=328,102\n\n [kavro_al ]\nShow=0\n");
         },
         0,
         {"autorun/menu.ini:4: warning: [kavro_al] again (first at line 1)", "reads only the first"}},
        {"MenuIniButtonsOverlap",
         [](auto& d, auto&) {
             // The strip of KAVRO_BE has cells of 162 x 46, so the button covers x 317 to 478 and
             // y 130 to 175. KAVRO_AL at 328,102 covers x 328 to 458 and y 102 to 147. They share
             // 131 columns and 18 rows from 328,130.
             Write(d + "/autorun/menu.ini", "[KAVRO_BE]\nLabel=Puzzle Pond\nAt=317,130\n");
         },
         0,
         {"autorun/menu.ini: warning: the buttons \"KAVRO_AL\" and \"Puzzle Pond\" (KAVRO_BE) overlap on the "
          "main "
          "menu (131x18 at 328,130)",
          "At="}},
        {"ProductButtonsOverlap",
         [](auto& d, auto&) { Write(d + "/autorun/menu.ini", "[Main]\nAt=520,440\n"); },
         0,
         {"warning: the buttons \"Main\" and \"Product_Exit\" overlap on the product screens (47x38 at "
          "559,440)"}},
        {"LabelNamesTheButtonInMessages",
         [](auto& d, auto&) {
             // The wrong cell width is there to bring out an error, in which the button must
             // appear by its label with the section name behind it.
             Write(d + "/autorun/menu.ini", "[KAVRO_AL]\nLabel=Puzzle Pond\nCell=100,46\n");
         },
         1,
         {"MAIN_ALD.bmp: error:", "the button \"Puzzle Pond\" (KAVRO_AL) is 3 cells"}},
        {"DemoPicturesUnderOwnTitle",
         [](auto& d, auto&) { Write(d + "/autorun/menu.ini", "[Menu]\nTitle=PUZZLE POND\n"); },
         0,
         {"autorun/bmps: warning: all 22 pictures are the demo disc's", "autorun-disc import"}},
        {"DemoTitleAndPictureAmongOwnPictures",
         [](auto& d, auto&) {
             IndexedImage p = ReadDiscPicture(d, "final1");
             // One changed pixel is enough to make this a picture of the maker's own. The other 21
             // stay the demo's, so the disc is now a mixture. Adding 1 wraps from 255 to 0.
             p.pixels[0] = static_cast<std::uint8_t>(p.pixels[0] + 1);
             WriteDiscPicture(d, "final1", p);
         },
         0,
         {"autorun/menu.ini: warning: the window's title is still the demo's \"KAVRO SELVANTIS\"", "Title="}},
        {"DemoPictureAmongOwnPictures",
         [](auto& d, auto&) {
             IndexedImage p = ReadDiscPicture(d, "final1");
             // The same change as in the row before. One disc gives both warnings, and this row
             // looks for the one about the pictures.
             p.pixels[0] = static_cast<std::uint8_t>(p.pixels[0] + 1);
             WriteDiscPicture(d, "final1", p);
         },
         0,
         {"MAIN_MEN.bmp: warning: the demo disc's picture, among pictures of your own"}},
        {"DemoLabelInOwnAutorunInf",
         [](auto& d, auto&) {
             // A title of its own, so that the disc is no longer wholly the demo's and the old
             // label stands out as a leftover.
             Write(d + "/autorun/menu.ini", "[Menu]\nTitle=PUZZLE POND\n");
             Write(d + "/AUTORUN.INF", "[autorun]\r\nopen=AUTORUN.EXE\r\nlabel=KAVRO_SELVANTIS\r\n");
         },
         0,
         {"AUTORUN.INF: warning: the disc's label is still the demo's KAVRO_SELVANTIS"}},
        {"MenuIniEmptySectionHidesNoLaterSection",
         [](auto& d, auto&) {
             // A heading without a name must not end the reading: the unknown section behind it,
             // in the fourth line, still has to be reported.
             Write(d + "/autorun/menu.ini", "[]\n[Kavro_AL]\nCell=131,46\n[Bogus]\nA=1\n");
         },
         0,
         {"autorun/menu.ini:4: warning: [Bogus] is ignored: unknown section"}},
        {"MenuIniEmptySectionHidesNoLaterKey",
         [](auto& d, auto&) { Write(d + "/autorun/menu.ini", "[]\n[Menu]\nTitel=Orvane\n"); },
         0,
         {"autorun/menu.ini:3: warning: [Menu] Titel=Orvane is ignored: unknown key"}},
        {"InstallerNameTooLongForJoliet",
         [](auto& d, auto&) {
             // 100 letters and ".exe" make 104 characters, one more than the limit of 103.
             const std::string name = std::string(100, 'i') + ".exe";
             // The limits on names are those of Joliet, which Windows reads, so the disc must be
             // one for Windows before they apply. The row for a disc for Linux alone shows the
             // contrast.
             AddWindows(d);
             // Takes the place of the menu.ini from AddWindows, so this Installer value serves
             // both systems.
             Write(d + "/autorun/menu.ini", "[KAVRO_AL]\nInstaller=Kavro\\" + name + "\n");
             Write(d + "/Kavro/" + name, "installer");
             // Executable, as the Linux menu would start it too; otherwise the name would not be
             // its only mistake.
             chmod((d + "/Kavro/" + name).c_str(), 0755);
         },
         1,
         {"Kavro/" + std::string(100, 'i') + ".exe: error: its name has 104 characters",
          "Joliet (the names Windows reads) holds 103", "shorten it"}},
        {"NameOf103CharactersFitsJoliet",
         [](auto& d, auto&) {
             AddWindows(d);
             // 99 letters and ".txt" make 103 characters, exactly the limit, and must pass.
             Write(d + "/Kavro/" + std::string(99, 'r') + ".txt", "readme");
         },
         0,
         {": 0 errors, 0 warnings (a disc for Linux and Windows)"}},
        {"NameWithAColonOnAWindowsDisc",
         [](auto& d, auto&) {
             AddWindows(d);
             // Linux allows a colon in a file name, so the file can be made here, and it is a
             // readme that no button refers to: the rule covers all files of the disc, not just
             // those the menu opens.
             Write(d + "/Kavro/read:me.txt", "readme");
         },
         1,
         {"Kavro/read:me.txt: error: its name has ':', which Joliet (the names Windows reads) cannot hold"}},
        {"NameNotInUtf8OnAWindowsDisc",
         [](auto& d, auto&) {
             AddWindows(d);
             // A lone \xE9 is Latin-1 for an accented e. In UTF-8 it would have to be followed by
             // two more bytes of its character, so the name is not valid text.
             Write(d + "/Kavro/caf\xE9.txt", "latin-1");
         },
         1,
         {"error: its name is not UTF-8 text", "rename it in UTF-8"}},
        {"NameBeyondUcs2OnAWindowsDisc",
         [](auto& d, auto&) {
             AddWindows(d);
             // The four bytes encode U+1F600. UCS-2 has 16 bits for a character and cannot hold
             // it, although the name is valid UTF-8.
             Write(d + "/Kavro/smile\xF0\x9F\x98\x80.txt", "emoji");
         },
         1,
         {"error: its name has a character beyond U+FFFF"}},
        {"NameWithAControlCharacterOnAWindowsDisc",
         [](auto& d, auto&) {
             AddWindows(d);
             // The string holds a real tab, byte 9, followed by "here". The report has to show it
             // as \x09, so that the name stays readable on one line.
             Write(d + "/Kavro/tab\there.txt", "tab");
         },
         1,
         {"Kavro/tab\\x09here.txt: error: its name has a control character"}},
        {"PathTooLongForJoliet",
         [](auto& d, auto&) {
             AddWindows(d);
             // Joliet's 240 bytes: 1 for the root, and each name's UCS-2
             // bytes and one more; names of 5, 54 and 60 characters make 242.
             const std::string dir = d + "/Kavro/" + std::string(54, 'd');
             // Both new names are far below 103 characters, so the row can fail by the length of
             // the whole path alone.
             fs::create_directories(dir);
             Write(dir + "/" + std::string(60, 'f'), "deep");
         },
         1,
         {std::string(60, 'f') + ": error: its path is too long for Joliet", "Windows would not see it"}},
        {"PathJustShortEnoughForJoliet",
         [](auto& d, auto&) {
             AddWindows(d);
             const std::string dir = d + "/Kavro/" + std::string(54, 'd');
             fs::create_directories(dir);
             // One letter less than in the row before saves two bytes: 1 + 11 + 109 + 119 = 240,
             // exactly the limit.
             Write(dir + "/" + std::string(59, 'f'), "deep");
         },
         0,
         {": 0 errors, 0 warnings (a disc for Linux and Windows)"}},
        {"LinuxDiscMayHaveAnyName",
         [](auto& d, auto&) { Write(d + "/Kavro/read:me " + std::string(120, 'x'), "readme"); },
         0,
         {": 0 errors, 0 warnings (a disc for Linux)"}},
        // Language folders, each held to the menu's rules for its users.
        {"LanguageStripOfAnotherSize",
         [](auto& d, auto&) { CopyToLanguage(d, "MAIN_BEN", "de", "MAIN_ALD"); },
         1,
         {"autorun/de/bmps/MAIN_ALD.bmp: error: for de: is 486x46, not 393x46"}},
        {"LanguageMainMenuOnAnotherTable",
         [](auto& d, auto&) {
             IndexedImage p = ReadDiscPicture(d, "MAIN_MEN");
             std::vector<autorun::pictures::Color> reversed(p.colors.rbegin(), p.colors.rend());
             // The same reversal as in ReverseTable, done here because the result goes into the
             // language folder while the disc's own main menu keeps its table.
             for (std::uint8_t& v : p.pixels) v = static_cast<std::uint8_t>(p.colors.size() - 1 - v);
             p.colors = reversed;
             fs::create_directories(d + "/autorun/pt-br/bmps");
             ASSERT_TRUE(autorun::pictures::WriteBmp8(d + "/autorun/pt-br/bmps/MAIN_MEN.bmp", p));
         },
         1,
         // The disc's own strips no longer share the language's main menu's colours.
         {"autorun/bmps/MAIN_ALD.bmp: error: for pt-br:", "differs from the main menu's"}},
        {"LanguagePictureTheMenuCannotRead",
         [](auto& d, auto&) {
             fs::create_directories(d + "/autorun/fr/bmps");
             // A file with the right name and the wrong content. The disc's own farewell is still
             // good, so the finding has to name the language.
             Write(d + "/autorun/fr/bmps/final1.bmp", "GIF89a");
         },
         1,
         {"autorun/fr/bmps/final1.bmp: error: for fr: the menu cannot read it"}},
        {"LanguageFileTheMenuNeverOpens",
         [](auto& d, auto&) { CopyToLanguage(d, "MAIN_MEN", "de", "MAIN_MENU"); },
         0,
         {"autorun/de/bmps/MAIN_MENU.bmp: warning: the menu never opens it"}},
        {"LanguageMenuIniValueTheMenuIgnores",
         [](auto& d, auto&) {
             fs::create_directories(d + "/autorun/de");
             // The position lies far outside a 640 x 480 menu. The language folder holds no
             // pictures, so nothing but this value can be reported for it.
             Write(d + "/autorun/de/menu.ini", "[KAVRO_AL]\nAt=9999,0\n");
         },
         0,
         {"autorun/de/menu.ini:2: warning: for de: [KAVRO_AL] At=9999,0 is ignored", "disc's own"}},
        {"MenuProgramNotExecutable",
         [](auto& d, auto&) { chmod((d + "/autorun-menu").c_str(), 0644); },
         1,
         {"autorun-menu: error: not executable", "chmod +x"}},
        // Programs of the wrong kind, told by their headers.
        {"WindowsMenuIsTheLinuxMenu",
         [](auto& d, auto&) {
             AddWindows(d);
             // AddWindows has already put a program there, and copy_file would throw without the
             // option to overwrite.
             fs::copy_file(d + "/autorun-menu", d + "/AUTORUN.EXE", fs::copy_options::overwrite_existing);
         },
         1,
         {"AUTORUN.EXE: error: is a Linux program (ELF, x86-64), not a Windows GUI program (PE, i386 or "
          "x86-64)",
          "belongs in autorun-menu", "scripts/build-windows"}},
        {"WindowsMenuIsAScript",
         [](auto& d, auto&) {
             AddWindows(d);
             WriteProgram(d + "/AUTORUN.EXE", "#!/bin/sh\nexec ./autorun-menu\n");
         },
         1,
         {"AUTORUN.EXE: error: is a script (#!), not a Windows GUI program",
          "build-windows/disc/AUTORUN.EXE"}},
        {"WindowsMenuIsA16BitStub",
         [](auto& d, auto&) {
             AddWindows(d);
             // An MZ header alone is what DOS programs have too, so the two letters at the start
             // of the file are not enough to pass as a Windows program.
             WriteProgram(d + "/AUTORUN.EXE", MzStub(), 0644);
         },
         1,
         {"AUTORUN.EXE: error: is a 16-bit DOS or Windows program (MZ, no PE header)",
          "scripts/build-windows"}},
        {"WindowsMenuIsAConsoleProgram",
         [](auto& d, auto&) {
             AddWindows(d);
             // The right format and processor with the wrong subsystem: Windows would open a
             // console window for such a program.
             WriteProgram(d + "/AUTORUN.EXE", PeProgram(autorun::test::kPeI386, autorun::test::kPeConsole),
                          0644);
         },
         1,
         {"AUTORUN.EXE: error: is a Windows program (PE, i386, console), not a Windows GUI program"}},
        {"WindowsMenuIsForArm64",
         [](auto& d, auto&) {
             AddWindows(d);
             WriteProgram(d + "/AUTORUN.EXE", PeProgram(autorun::test::kPeArm64, autorun::test::kPeGui),
                          0644);
         },
         1,
         {"AUTORUN.EXE: error: is a Windows program (PE, ARM64, GUI), not a Windows GUI program (PE, i386 or "
          "x86-64)"}},
        {"LinuxMenuIsTheWindowsMenu",
         [](auto& d, auto&) {
             AddWindows(d);
             // The counterpart of the swapped Windows menu above. The disc has a proper
             // AUTORUN.EXE, so the error can concern the Linux menu alone.
             WriteProgram(d + "/autorun-menu", PeProgram(autorun::test::kPeX86_64, autorun::test::kPeGui));
         },
         1,
         {"autorun-menu: error: is a Windows program (PE, x86-64, GUI), not an x86-64 Linux program (ELF)",
          "belongs in AUTORUN.EXE", "build/app/autorun-menu"}},
        {"LinuxMenuIsForArm",
         [](auto& d, auto&) { WriteProgram(d + "/autorun-menu", ElfProgram(autorun::test::kElfArm)); },
         1,
         {"autorun-menu: error: is a Linux program (ELF, ARM), not an x86-64 Linux program (ELF)",
          "build/app/autorun-menu"}},
        {"LinuxMenuIsForAArch64",
         [](auto& d, auto&) { WriteProgram(d + "/autorun-menu", ElfProgram(autorun::test::kElfAArch64)); },
         1,
         {"autorun-menu: error: is a Linux program (ELF, AArch64), not an x86-64 Linux program (ELF)"}},
        {"LinuxMenuIsAFifo",
         // Read by its header, it would hold check up for ever.
         [](auto& d, auto&) {
             // mkfifo fails if the name is taken, so the program has to go first.
             fs::remove(d + "/autorun-menu");
             mkfifo((d + "/autorun-menu").c_str(), 0755);
         },
         1,
         {"autorun-menu: error: not a file", "build/app/autorun-menu"}},
        {"LinuxMenuIsALibrary",
         [](auto& d, auto&) {
             // The processor is the right one; just the kind of ELF file differs, which shows that
             // matching the machine is not enough.
             WriteProgram(d + "/autorun-menu", ElfProgram(autorun::test::kElfX86_64, ElfKind::SharedLibrary));
         },
         1,
         {"autorun-menu: error: is a Linux library or object file (ELF, x86-64), not an x86-64 Linux "
          "program"}},
        {"WindowsInstallerIsALinuxProgram",
         [](auto& d, auto&) {
             // On a disc for Windows alone the installer is held to the rules of Windows, and a
             // sound Linux program is the wrong thing to find there.
             WindowsOnly(d);
             WriteProgram(d + "/Tarnel/setup.exe", ElfProgram(autorun::test::kElfX86_64, ElfKind::Fixed),
                          0644);
         },
         1,
         {"Tarnel/setup.exe: error: Windows cannot start it for TARNELWB: it is a Linux program (ELF, "
          "x86-64), not "
          "a Windows program (PE) or an .msi, .bat or .cmd",
          "put the Windows installer there"}},
        {"WindowsKeyNamesALinuxScript",
         // On a disc for Linux only: the key says it is for Windows all the same.
         [](auto& d, auto&) {
             Write(d + "/autorun/menu.ini", "[KAVRO_CI]\nInstaller.Windows=Kavro\\install.exe\n");
         },
         1,
         {"Kavro/install.exe: error: Windows cannot start it for", "KAVRO_CI", "it is a script (#!)",
          "put the Windows installer there"}},
        {"SharedInstallerIsAWindowsProgram",
         // Installer= on a disc for both: the Linux menu starts it too.
         [](auto& d, auto&) {
             AddWindows(d);
             // Empties menu.ini, so the Windows keys are gone and both systems fall back on the
             // same built-in installer paths.
             Write(d + "/autorun/menu.ini", "");
             for (const char* installer : {"/Kavro/install.exe", "/Tarnel/setup.exe"})
                 WriteProgram(d + installer, PeProgram(autorun::test::kPeI386, autorun::test::kPeGui));
         },
         1,
         {"Tarnel/setup.exe: error: Linux cannot start it for TARNELWB: it is a Windows program (PE, i386, "
          "GUI)",
          "Installer.Windows= and Installer.Linux="}},
        {"LinuxInstallerIsAWindowsProgram",
         [](auto& d, auto&) {
             // Left executable by WriteProgram's default mode or not, the header is what this row
             // looks at: seven products share this installer, and the finding lists them together.
             WriteProgram(d + "/Kavro/install.exe", PeProgram(autorun::test::kPeI386, autorun::test::kPeGui));
         },
         1,
         {"Kavro/install.exe: error: Linux cannot start it for KAVRO_AL, KAVRO_BE", "a Windows program (PE",
          "put the Linux installer (an ELF program or a script starting with #!) there"}},
        {"LinuxInstallerScriptWithoutShebang",
         [](auto& d, auto&) { WriteProgram(d + "/Tarnel/setup.exe", "echo installing\ncp -r . ~/tarnel\n"); },
         1,
         {"Tarnel/setup.exe: error: Linux cannot start it for TARNELWB: it is a text file without a #! line",
          "make its first line #!/bin/sh"}},
        {"LinuxInstallerLinksOutOfTheDisc",
         [](auto& d, auto& w) {
             // The link's target exists and is a proper script, so its place outside the disc is
             // the only thing wrong with it.
             WriteProgram(w + "/installer.sh", "#!/bin/sh\necho installing\n");
             fs::remove(d + "/Tarnel/setup.exe");
             fs::create_symlink(w + "/installer.sh", d + "/Tarnel/setup.exe");
         },
         1,
         {"Tarnel/setup.exe: error: a link to", "installer.sh, outside the disc",
          "copy the installer itself onto the disc"}},
        {"LinuxInstallerInAFolderLinkedOutOfTheDisc",
         [](auto& d, auto& w) {
             // Here the installer is an ordinary file and the folder above it is the link. Looking
             // at the last name of the path alone would miss it; the whole path has to be
             // followed.
             fs::rename(d + "/Tarnel", w + "/Tarnel");
             fs::create_directory_symlink(w + "/Tarnel", d + "/Tarnel");
         },
         1,
         {"Tarnel/setup.exe: error: a link to", "outside the disc"}},
    };
}

class CheckDisc : public autorun::test::DemoDiscTest {
protected:
    CheckDisc() : DemoDiscTest("check") {}
};

// Adds the parameter to the plain fixture, so the table's rows and the single tests below start
// from the same kind of disc.
class CheckBadDisc : public CheckDisc, public ::testing::WithParamInterface<BadDisc> {};

// Makes the mistake, runs the tool as a user would, and then asks for the exit status, for one
// line holding all the expected pieces, and for the summary.
TEST_P(CheckBadDisc, ReportsTheMistakeWithItsFix) {
    const BadDisc& bad = GetParam();
    bad.mistake(disc_, work_);
    // A failed ASSERT in a mistake returns from that function alone. Without this line, check
    // would run on a disc that was never spoiled as planned.
    if (HasFatalFailure()) return;
    const autorun::test::ToolRun run = autorun::test::RunDiscTool({"check", disc_}, work_);
    EXPECT_EQ(run.status, bad.status) << run.out << run.err;
    // An empty result means that no line matched, so the printed output shows what was reported
    // instead.
    EXPECT_NE(run.LineWith(bad.finding), "") << run.out;
    // One finding for one mistake, except where one fault breaks two rules.
    const std::string summary = run.LineWith({disc_ + ": ", " error", " warning"});
    // " error" and " warning" fit the singular and the plural, so this asks for a summary without
    // fixing its counts. Rows that care about the counts spell them out in their finding.
    EXPECT_NE(summary, "") << run.out;
}

INSTANTIATE_TEST_SUITE_P(Mistakes, CheckBadDisc, ::testing::ValuesIn(BadDiscs()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckDisc, DemoDiscHasNoFindings) {
    const autorun::test::ToolRun run = autorun::test::RunDiscTool({"check", disc_}, work_);
    EXPECT_EQ(run.status, 0);
    // Compares the whole output, so any additional line fails the test, even one that leaves the
    // status at 0.
    EXPECT_EQ(run.out, disc_ + ": 0 errors, 0 warnings (a disc for Linux)\n");
}

// Label= is the tools' own: the menu ignores it without a word.
TEST_F(CheckDisc, LabelIsNoKeyTheMenuIgnoresWithAWarning) {
    // The demo's pictures under a title of its own bring a warning, so the output is not bare
    // here. The test therefore looks for a line about the label instead of comparing everything.
    Write(disc_ + "/autorun/menu.ini", "[KAVRO_AL]\nLabel=Puzzle Pond\n[Menu]\nTitle=PUZZLE POND\n");
    const autorun::test::ToolRun run = autorun::test::RunDiscTool({"check", disc_}, work_);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.LineWith({"Label"}), "") << run.out;
}

TEST_F(CheckDisc, LanguageFoldersOfGoodPicturesHaveNoFindings) {
    // A product screen serves as the German main menu: it has the same size and the same colour
    // table, which is all that is asked of a replacement.
    CopyToLanguage(disc_, "KAVRO_GA", "de", "MAIN_MEN");
    CopyToLanguage(disc_, "MAIN_ALD", "pt", "MAIN_ALD");
    fs::copy(disc_ + "/autorun/swhoosh.wav", disc_ + "/autorun/pt/swhoosh.wav");
    fs::create_directories(disc_ + "/autorun/pt-br");
    // This folder has a menu.ini and no pictures at all, which must be accepted too: what a
    // language does not bring comes from elsewhere on the disc.
    Write(disc_ + "/autorun/pt-br/menu.ini", "[Menu]\nTitle=ESCRIT\xC3\x93RIO\n");
    const autorun::test::ToolRun run = autorun::test::RunDiscTool({"check", disc_}, work_);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, disc_ + ": 0 errors, 0 warnings (a disc for Linux)\n");
}

TEST_F(CheckDisc, WindowsDiscNeedsNoExecuteBits) {
    WindowsOnly(disc_);
    // The Windows menu is to be recognised in small letters as well, without a warning about the
    // spelling.
    fs::rename(disc_ + "/AUTORUN.EXE", disc_ + "/autorun.exe");
    const autorun::test::ToolRun run = autorun::test::RunDiscTool({"check", disc_}, work_);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, disc_ + ": 0 errors, 0 warnings (a disc for Windows)\n");
}

TEST_F(CheckDisc, DiscForBothWithEachSystemsInstallers) {
    // The Linux installers stay in place under their built-in names, and the added keys give
    // Windows its own, so neither system is led to the other's program.
    AddWindows(disc_);
    const autorun::test::ToolRun run = autorun::test::RunDiscTool({"check", disc_}, work_);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, disc_ + ": 0 errors, 0 warnings (a disc for Linux and Windows)\n");
}

// The programs the builds make, not stand-ins: the Windows disc of this
// tree (scripts/build-windows), and the demo disc with its AUTORUN.EXE and
// Windows installers added, named by the Windows key.
TEST_F(CheckDisc, TheBuildsOwnProgramsPass) {
    const std::string windows = std::string(AUTORUN_SOURCE_DIR) + "/build-windows/disc";
    if (!fs::exists(windows + "/AUTORUN.EXE"))
        GTEST_SKIP() << "no " << windows << ": run scripts/build-windows";
    // Works on a copy, so the build folder is not touched by the run.
    autorun::test::CopyTree(windows, work_ + "/windows");
    autorun::test::ToolRun run = autorun::test::RunDiscTool({"check", work_ + "/windows"}, work_);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, work_ + "/windows: 0 errors, 0 warnings (a disc for Windows)\n");

    AddWindows(disc_);
    fs::copy_file(windows + "/AUTORUN.EXE", disc_ + "/AUTORUN.EXE", fs::copy_options::overwrite_existing);
    fs::copy_file(windows + "/Kavro/install.exe", disc_ + "/Kavro/install-windows.exe",
                  fs::copy_options::overwrite_existing);
    run = autorun::test::RunDiscTool({"check", disc_}, work_);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, disc_ + ": 0 errors, 0 warnings (a disc for Linux and Windows)\n");
}

TEST_F(CheckDisc, DiscForBothHoldsInstallersToLinuxRules) {
    AddWindows(disc_);
    // The Windows installers have keys and files of their own, so the lost execute bit matters to
    // Linux alone.
    chmod((disc_ + "/Kavro/install.exe").c_str(), 0644);
    const autorun::test::ToolRun run = autorun::test::RunDiscTool({"check", disc_}, work_);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.LineWith({"Kavro/install.exe: error: not executable"}), "") << run.out;
    // One error and not seven, although seven products start this installer.
    EXPECT_NE(run.LineWith({"1 error, 0 warnings (a disc for Linux and Windows)"}), "") << run.out;
}

// Status 2 stands for a command line that makes no sense, which keeps it apart from 1, a disc with
// errors. Asking for help is no mistake and gives 0.
struct UsageCase {
    std::vector<std::string> args;
    int status;
    const char* says;
};

TEST_F(CheckDisc, UsageErrorsAndHelp) {
    // The test creates neither x nor y.png. The rows with a bad option still expect a complaint
    // about that option, so arguments are judged before the disc is looked at.
    const UsageCase cases[] = {
        {{}, 2, "usage: autorun-disc COMMAND"},
        {{"burn"}, 2, "unknown command 'burn'"},
        {{"check"}, 2, "usage: autorun-disc check DISC_DIR"},
        {{"check", "a", "b"}, 2, "expected one DISC_DIR"},
        {{"check", "--fast", "x"}, 2, "unknown option --fast"},
        {{"check", "/nonexistent/disc"}, 2, "is not a directory"},
        {{"check", "--help"}, 0, "usage: autorun-disc check DISC_DIR"},
        {{"preview", "--help"}, 0, "--display palette"},
        {{"import", "--help"}, 0, "--no-dither"},
        {{"template", "--help"}, 0, "usage: autorun-disc template OUT_DIR"},
        {{"master", "--help"}, 0, "--label NAME"},
        {{"preview", "x"}, 2, "expected DISC_DIR and OUT.png"},
        {{"preview", "x", "y.png", "--display", "vga"}, 2, "--display takes palette or truecolor"},
        {{"master", "x", "y.iso", "--label", "a b"}, 2, "the label must be"},
        {{"master", "x", "y.iso", "--label"}, 2, "--label needs a value"},
    };
    for (const UsageCase& c : cases) {
        const autorun::test::ToolRun run = autorun::test::RunDiscTool(c.args, work_);
        EXPECT_EQ(run.status, c.status) << c.says;
        EXPECT_NE(run.LineWith({c.says}), "") << c.says << "\n" << run.out << run.err;
    }
}

}  // namespace
