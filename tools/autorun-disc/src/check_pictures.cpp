/*
 * Checks one picture at a time for the disc checker and files what is wrong, with a way to mend
 * it, under the path in shown. Load comes first, as the other two checks need the bitmap it
 * returns; both then compare size and colour table with what the layout and the main menu's
 * picture ask for. A strip gets more: its own colours are copied, it is mapped to the main menu's
 * palette as the menu would do, and the two versions are compared pixel by pixel. From that come
 * the findings on lost pixels, red fringes and empty cells.
 */
#include "check_pictures.h"

#include <dibitmap.h>

#include <cstring>
#include <vector>

#include "check.h"
#include "menu_code.h"

namespace autorun::disc {

namespace {

// The options answer refusals listed below: BMP3: gives the 40-byte header and -compress none
// keeps RLE out.
const char kBmp3Hint[] = "convert IN.png -type Palette -colors 256 -compress none BMP3:OUT.bmp";

// The way out of each of the reader's refusals.
std::string RefusalFix(const std::string& message) {
    struct Hint {
        const char* message;
        const char* why;
    };
    // Matched as a part of the refusal's text, first hit wins, so these must follow the reader's
    // wording.
    static const Hint kHints[] = {
        {"Unknown DIB format",
         "the header is not the 40-byte (or 12-byte) kind the menu reads; ImageMagick writes a 124-byte (V5) "
         "header unless told BMP3:"},
        {"Compressed", "RLE compression (ImageMagick's choice for -type Palette); add -compress none"},
        {"Only 8-bit", "the menu shows 8-bit palette pictures only"},
        {"top-down", "rows stored top to bottom; write them bottom-up (ImageMagick's BMP3: does)"},
        {"more than 256", "an 8-bit picture has at most 256 colours"},
        {"Not a bitmap", "not a BMP file at all"},
    };
    for (const Hint& h : kHints)
        if (message.find(h.message) != std::string::npos)
            return std::string(h.why) + "; " + kImportHint + ", or `" + kBmp3Hint + "`";
    // A refusal that matches no hint still gets the two general ways out, without a reason in
    // front.
    return std::string(kImportHint) + ", or `" + kBmp3Hint + "`";
}

std::string Colour(const RGBQUAD& c) {
    return "(" + std::to_string(c.rgbRed) + "," + std::to_string(c.rgbGreen) + "," +
           std::to_string(c.rgbBlue) + ")";
}

// The fourth byte, rgbReserved, is left out: it is no part of the colour, and tables from
// different tools may fill it differently.
bool SameRgb(const RGBQUAD& a, const RGBQUAD& b) {
    return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue;
}

// "3, 7, 12-20, ..." for a sorted list of entries.
std::string Ranges(const std::vector<int>& entries) {
    std::string text;
    int shown = 0;
    for (size_t i = 0; i < entries.size();) {
        // j runs to the last entry of an unbroken run: from 12, 13, 14, 20 it stops at 14, giving
        // "12-14", and the next round starts at 20.
        size_t j = i;
        while (j + 1 < entries.size() && entries[j + 1] == entries[j] + 1) ++j;
        // Tested only once another run is known to exist, so exactly eight runs print in full and
        // a ninth becomes "...".
        if (shown == 8) return text + ", ...";
        if (!text.empty()) text += ", ";
        text += std::to_string(entries[i]);
        if (j > i) text += "-" + std::to_string(entries[j]);
        ++shown;
        i = j + 1;
    }
    return text;
}

std::string Size(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

std::string At(int x, int y) {
    return "at " + std::to_string(x) + "," + std::to_string(y);
}

// Red must be strong in itself and lead the larger of the other two by 64: (200,120,90) leads by
// 80 and counts, (200,140,90) leads by 60 and does not.
bool Reddish(const RGBQUAD& c) {
    const int other = c.rgbGreen > c.rgbBlue ? c.rgbGreen : c.rgbBlue;
    return c.rgbRed >= 128 && c.rgbRed - other >= 64;
}

}  // namespace

std::unique_ptr<CDIBitmap> PictureCheck::Load(const std::string& host_path) const {
    LoadedPicture picture = LoadPicture(host_path);
    if (!picture.bitmap)
        findings->Error(shown, "the menu cannot read it: " + picture.refusal, RefusalFix(picture.refusal));
    // The move is spelled out because a member of a local is not moved implicitly, and a
    // unique_ptr cannot be copied. After a refusal this hands back null, which the caller must
    // test.
    return std::move(picture.bitmap);
}

// Compares entry by entry in order, since pixels hold entry numbers: the same colours in another
// order still differ. The caller picks error or warning, and why ends the message.
bool PictureCheck::SameColours(const CDIBitmap& bitmap, const CDIBitmap& main_menu, bool error,
                               const std::string& why) const {
    const int n = bitmap.GetNumColors();
    const int main_n = main_menu.GetNumColors();
    std::vector<int> differ;
    for (int i = 0; i < n && i < main_n; ++i)
        if (!SameRgb(bitmap.GetColorTable()[i], main_menu.GetColorTable()[i])) differ.push_back(i);
    // Equal entries are not enough. A table of 200 that matches the first 200 of the main menu's
    // 256 has an empty differ, yet is reported for its length.
    if (differ.empty() && n == main_n) return true;
    std::string what;
    if (n != main_n)
        what = "its colour table has " + std::to_string(n) + " entries, the main menu's " +
               std::to_string(main_n);
    if (!differ.empty()) {
        // The first differing entry serves as the example, with both colours, so the message can
        // be checked by hand.
        const int e = differ.front();
        if (!what.empty()) what += ", and ";
        what += "its colour table differs from the main menu's in " + std::to_string(differ.size()) +
                " entries (" + Ranges(differ) + "; entry " + std::to_string(e) + " is " +
                Colour(bitmap.GetColorTable()[e]) + " here, " + Colour(main_menu.GetColorTable()[e]) +
                " there)";
    }
    what += ": " + why;
    const std::string fix = std::string("quantise all pictures together onto one table: ") + kImportHint;
    if (error)
        findings->Error(shown, what, fix);
    else
        findings->Warning(shown, what, fix);
    return false;
}

// A wrong size does not end this check, unlike in Strip: the colour tables can be compared
// whatever the dimensions, so one run may report both.
void PictureCheck::Background(const CDIBitmap& bitmap, const autorun::disc::Background& background,
                              const CDIBitmap* main_menu) const {
    if (bitmap.GetWidth() != layout.width || bitmap.GetHeight() != layout.height)
        findings->Error(
            shown,
            "is " + Size(bitmap.GetWidth(), bitmap.GetHeight()) + ", not " +
                Size(layout.width, layout.height) + ": the menu window shows " +
                Size(layout.width, layout.height) + " of it from the top-left corner",
            "scale it to exactly that size (`convert IN.png -resize " + Size(layout.width, layout.height) +
                "! OUT.png`, then import); `autorun-disc template` draws the frames at the right size");
    // The main menu's picture is the yardstick itself, and without a readable one there is nothing
    // to compare with.
    if (main_menu == nullptr || background.kind == Background::Kind::MainMenu) return;
    if (background.kind == Background::Kind::Farewell)
        SameColours(
            bitmap, *main_menu, false,
            "harmless as no button shows on the farewell, but one table keeps every screen's colours alike");
    else
        SameColours(
            bitmap, *main_menu, true,
            "the buttons keep the main menu's colour numbers, so on this screen they show in wrong colours");
}

// The order matters: size first, then whatever needs the strip's own colours, then the mapping,
// which changes the caller's bitmap, then the pixel counts.
void PictureCheck::Strip(CDIBitmap& bitmap, const ButtonSlot& slot, const CDIBitmap* main_menu) const {
    const int cells = layout.cells_across;
    const int width = slot.StripWidth(cells), height = slot.cell_height;
    if (bitmap.GetWidth() != width || bitmap.GetHeight() != height) {
        findings->Error(shown,
                        "is " + Size(bitmap.GetWidth(), bitmap.GetHeight()) + ", not " + Size(width, height) +
                            ": the button " + slot.Described() + " is " + std::to_string(cells) +
                            " cells of " + Size(slot.cell_width, slot.cell_height) +
                            " side by side (normal, hover, pressed), cut at every " +
                            std::to_string(slot.cell_width) + " pixels",
                        "draw the strip at exactly " + Size(width, height) +
                            " (`autorun-disc template` gives the cells), or give import three pictures of " +
                            Size(slot.cell_width, slot.cell_height));
        // Must stop here: the loops below run over the expected width and height, and would read
        // outside a smaller bitmap.
        return;
    }
    if (main_menu == nullptr) return;
    // The result is not used, as a strip with a different table still has its key colour and edges
    // checked.
    SameColours(bitmap, *main_menu, true,
                "the menu maps the strip to the main menu's colours by nearest match, so its colours shift");

    // RGBQUAD stores blue, green, red, reserved, so the key's parts go in reverse here, while the
    // RGB macro below takes red first.
    const RGBQUAD key{layout.key_blue, layout.key_green, layout.key_red, 0};
    bool has_key = false;
    for (int i = 0; i < bitmap.GetNumColors(); ++i) has_key |= SameRgb(bitmap.GetColorTable()[i], key);

    // The strip's own colours, before the menu renumbers them.
    std::vector<RGBQUAD> own(static_cast<size_t>(width) * height);
    // Pixels are numbers into the strip's table; the colour itself is kept, row by row at y *
    // width + x, because the numbers mean something else after the mapping.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            own[static_cast<size_t>(y) * width + x] = bitmap.GetColorTable()[*bitmap.GetPixelAddress(x, y)];

    // The key's number is one in the main menu's palette, so m_crKey is set before MapKeyColor and
    // m_nKeyIndex is read after it.
    CPalette* palette = main_menu->GetPalette();
    bitmap.MapToPalette(palette);
    bitmap.m_crKey = RGB(layout.key_red, layout.key_green, layout.key_blue);
    bitmap.MapKeyColor(palette);
    const BYTE key_index = bitmap.m_nKeyIndex;
    // Goes by the mapped number, not the colour: a visible pixel mapped to the key's entry counts
    // as transparent too, which is how lost pixels are found.
    auto transparent = [&](int x, int y) { return *bitmap.GetPixelAddress(x, y) == key_index; };

    if (!has_key) {
        int nearest = 0;
        long best = -1;
        for (int i = 0; i < bitmap.GetNumColors(); ++i) {
            const RGBQUAD& c = bitmap.GetColorTable()[i];
            // Squared distance from 255,0,0: (200,30,20) gives 3025 + 900 + 400 = 4325. On a tie
            // the lower entry stays.
            const long d = (255L - c.rgbRed) * (255L - c.rgbRed) + long(c.rgbGreen) * c.rgbGreen +
                           long(c.rgbBlue) * c.rgbBlue;
            if (best < 0 || d < best) best = d, nearest = i;
        }
        findings->Error(
            shown,
            "no pure red " + Colour(key) +
                " in its colour table, so what is meant to be transparent shows (its reddest colour is "
                "entry " +
                std::to_string(nearest) + " " + Colour(bitmap.GetColorTable()[nearest]) + ")",
            std::string("reserve pure red for the transparent pixels: ") + kImportHint);
    }
    int lost = 0, lost_x = 0, lost_y = 0;
    int edge = 0, edge_red = 0, inner = 0, inner_red = 0, red_x = 0, red_y = 0;
    std::vector<int> opaque_in_cell(cells, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (transparent(x, y)) {
                // Transparent now, but not the key's colour before: a lost pixel. The count goes
                // up for each, while the place is kept for the first alone.
                if (!SameRgb(own[static_cast<size_t>(y) * width + x], key) && lost++ == 0)
                    lost_x = x, lost_y = y;
                continue;
            }
            // Integer division finds the cell: with cells 60 wide, x = 130 lies in cell 2, the
            // third.
            ++opaque_in_cell[x / slot.cell_width];
            // An edge pixel has a transparent neighbour left, right, above or below. Diagonals do
            // not count, nor does the strip's outer border by itself.
            const bool at_edge =
                (x > 0 && transparent(x - 1, y)) || (x + 1 < width && transparent(x + 1, y)) ||
                (y > 0 && transparent(x, y - 1)) || (y + 1 < height && transparent(x, y + 1));
            // Looked up in the main menu's table, as the pixels carry its numbers since the
            // mapping.
            const bool red = Reddish(main_menu->GetColorTable()[*bitmap.GetPixelAddress(x, y)]);
            if (at_edge) {
                ++edge;
                if (red && edge_red++ == 0) red_x = x, red_y = y;
            } else {
                ++inner;
                inner_red += red;
            }
        }
    }
    // Without the key in the table the error above already covers the strip, so a second one about
    // lost pixels is held back.
    if (has_key && lost > 0) {
        const RGBQUAD c = own[static_cast<size_t>(lost_y) * width + lost_x];
        findings->Error(shown,
                        std::to_string(lost) + " visible pixels turn transparent (e.g. " + Colour(c) + " " +
                            At(lost_x, lost_y) +
                            "): their colour matches the key's entry in the main menu's table",
                        std::string("use pure red only where the button is transparent: ") + kImportHint);
    }
    // A fringe: reddish pixels along the transparent edges, far more often
    // than inside the button.
    const double edge_share = edge > 0 ? static_cast<double>(edge_red) / edge : 0;
    // No inner pixels give a share of 0 rather than a division by zero.
    const double inner_share = inner > 0 ? static_cast<double>(inner_red) / inner : 0;
    // Comparing with the inside spares buttons that are red all over. With 8 of 100 edge pixels
    // red, an inner share of 0.01 sets the limit at 0.07 and warns; 0.02 sets it at 0.09 and does
    // not. Fewer than 8 never warn.
    if (edge_red >= 8 && edge_share > 2 * inner_share + 0.05)
        findings->Warning(shown,
                          std::to_string(edge_red) + " near-red pixels along the transparent edges (e.g. " +
                              At(red_x, red_y) +
                              "): anti-aliasing against the key red shows as a pink fringe on every screen",
                          "draw the button on a transparent background and import it (alpha below one half "
                          "becomes transparent, the rest keeps its own colour), or anti-alias against the "
                          "menu's background instead of red");
    // Names exist for three phases; a cell beyond them is told by its number alone, counted from
    // 1.
    static const char* const kPhase[] = {"normal", "hover", "pressed"};
    for (int c = 0; c < cells; ++c)
        if (opaque_in_cell[c] == 0)
            findings->Warning(shown,
                              std::string("its ") + (c < 3 ? kPhase[c] : "") + " cell (" +
                                  std::to_string(c + 1) +
                                  ") is all transparent: the button vanishes in that phase",
                              "paint that cell");
}

}  // namespace autorun::disc
