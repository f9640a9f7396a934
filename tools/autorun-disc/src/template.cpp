/*
 * Draws a labelled picture for each background and each button strip of a layout and stores them
 * as PNG files in one folder. Without `replace`, a search for files already there ends the run
 * before the folder is even made. Each picture goes from drawing to the `write` lambda, which
 * settles its path, checks it, stages a temporary file and encodes into that. A failure on the way
 * returns before Commit, the last step, which puts the whole set in place.
 */
#include "template.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include <pictures/png.h>

#include "disc_files.h"
#include "label_font.h"
#include "output_files.h"

namespace autorun::disc {

namespace fs = std::filesystem;

namespace {

const Rgba kSlot{TemplateColours::kSlotR, TemplateColours::kSlotG, TemplateColours::kSlotB, 255};
const Rgba kText{240, 240, 240, 255};
const Rgba kCell{200, 200, 200, 255};
const Rgba kCellEdge{60, 60, 60, 255};

// The frame lies inside the rectangle: x 10 with w 100 paints columns 10 to 109. A frame drawn one
// pixel further out would run into the neighbouring cell of a strip.
void Outline(RgbaImage* image, int x, int y, int w, int h, Rgba colour) {
    for (int i = x; i < x + w; ++i) {
        image->Paste(RgbaImage(1, 1, colour), i, y);
        image->Paste(RgbaImage(1, 1, colour), i, y + h - 1);
    }
    for (int j = y; j < y + h; ++j) {
        image->Paste(RgbaImage(1, 1, colour), x, j);
        image->Paste(RgbaImage(1, 1, colour), x + w - 1, j);
    }
}

std::string Size(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

// "ART/MAIN.BMP" becomes "MAIN.png": the folder is dropped, so pictures from different folders
// share one flat name space. A name without a dot is kept whole, as rfind then gives npos.
std::string ArtName(const std::string& disc_path) {
    const std::string file = fs::path(disc_path).filename().string();
    return file.substr(0, file.rfind('.')) + ".png";
}

// Where the template goes: over the file import would read, if there is one
// in another case, so that no two pictures differ in case only.
std::string TargetPath(const std::string& out_dir, const std::string& name) {
    const DiscFile file = FindOnDisc(out_dir, name);
    return file.found ? file.host_path : JoinPath(out_dir, name);
}

// The files WriteTemplates writes that are there already, in any case (as
// import finds them).
std::vector<std::string> ExistingTemplates(const std::string& out_dir, const DiscLayout& layout) {
    std::vector<std::string> names;
    for (const Background& b : layout.backgrounds) names.push_back(ArtName(b.path));
    for (const ButtonSlot& s : layout.buttons) names.push_back(ArtName(s.strip));
    std::vector<std::string> existing;
    for (const std::string& name : names) {
        const DiscFile file = FindOnDisc(out_dir, name);
        // Several slots may name the same strip; listing its file once keeps the count in the
        // error message right.
        if (file.found && std::find(existing.begin(), existing.end(), file.host_path) == existing.end())
            existing.push_back(file.host_path);
    }
    return existing;
}

}  // namespace

bool WriteTemplates(const std::string& out_dir, const DiscLayout& layout, bool replace, std::string* error) {
    if (!replace) {
        const std::vector<std::string> existing = ExistingTemplates(out_dir, layout);
        if (!existing.empty()) {
            *error = std::to_string(existing.size()) + " of the templates are there already (" +
                     existing.front() + (existing.size() > 1 ? ", ..." : "") +
                     "); nothing written: give another OUT_DIR, or --force to replace them";
            return false;
        }
    }
    std::error_code ec;
    fs::create_directories(out_dir, ec);
    // Each picture is written beside its place and all are renamed in at the
    // end: never through a link, never half a set.
    StagedOutputs outputs;
    // Stops at the first problem and leaves the text in *error, so callers just return false.
    auto write = [&](const std::string& name, const RgbaImage& image, bool with_alpha) {
        const std::string path = TargetPath(out_dir, name);
        const std::string problem = OutputProblem(path);
        if (!problem.empty()) {
            *error = path + " " + problem + "; nothing written";
            return false;
        }
        std::string temp;
        // The encoder gets the temporary's name, while messages name the final path, which is the
        // one the user knows.
        if (!outputs.Stage(path, &temp, error)) return false;
        if (!pictures::WritePng(temp, image, with_alpha, error)) {
            *error = "cannot write " + path + ": " + *error + "; nothing written";
            return false;
        }
        return true;
    };
    const unsigned char f = TemplateColours::kFill;
    for (const Background& b : layout.backgrounds) {
        RgbaImage image(layout.width, layout.height, Rgba{f, f, f, 255});
        const std::string title = b.Title() + " " + Size(layout.width, layout.height);
        DrawLabel(&image, 8, 8, title, kText, 2);
        // Slots are drawn over the fill at their menu positions, so the artist sees which areas
        // the buttons will cover.
        for (const ButtonSlot* s : layout.ButtonsOn(b)) {
            Outline(&image, s->x, s->y, s->cell_width, s->cell_height, kSlot);
            DrawLabel(&image, s->x + 3, s->y + 3, s->Title(), kSlot);
            // The size goes on a second line, one glyph height and 2 pixels below the title.
            DrawLabel(&image, s->x + 3, s->y + 3 + kGlyphHeight + 2, Size(s->cell_width, s->cell_height),
                      kSlot);
        }
        // Backgrounds are opaque and saved without alpha; the strips below keep theirs.
        if (!write(ArtName(b.path), image, false)) return false;
    }
    static const char* const kPhases[] = {"normal", "hover", "pressed"};
    for (const ButtonSlot& s : layout.buttons) {
        RgbaImage image(s.StripWidth(layout.cells_across), s.cell_height, kCell);
        for (int c = 0; c < layout.cells_across; ++c) {
            Outline(&image, c * s.cell_width, 0, s.cell_width, s.cell_height, kCellEdge);
            // There are names for three phases only. With cells_across at 4, the cell at index 3
            // gets its outline and an empty label, and kPhases is not read past its end.
            DrawLabel(&image, c * s.cell_width + 3, 3, c < 3 ? kPhases[c] : "", kCellEdge);
        }
        if (!write(ArtName(s.strip), image, true)) return false;
    }
    return outputs.Commit(error);
}

}  // namespace autorun::disc
