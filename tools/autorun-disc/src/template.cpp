#include "template.h"

#include <filesystem>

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

std::string ArtName(const std::string& disc_path) {
    const std::string file = fs::path(disc_path).filename().string();
    return file.substr(0, file.rfind('.')) + ".png";
}

}  // namespace

bool WriteTemplates(const std::string& out_dir, const DiscLayout& layout, std::string* error) {
    std::error_code ec;
    fs::create_directories(out_dir, ec);
    // Each picture is written beside its place and all are renamed in at the
    // end: never through a link, never half a set.
    StagedOutputs outputs;
    auto write = [&](const std::string& name, const RgbaImage& image, bool with_alpha) {
        const std::string path = JoinPath(out_dir, name);
        const std::string problem = OutputProblem(path);
        if (!problem.empty()) {
            *error = path + " " + problem + "; nothing written";
            return false;
        }
        std::string temp;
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
        const std::string title = (b.screen.empty() ? std::string("main menu") : b.screen) + " " +
                                  Size(layout.width, layout.height);
        DrawLabel(&image, 8, 8, title, kText, 2);
        for (const ButtonSlot* s : layout.ButtonsOn(b)) {
            Outline(&image, s->x, s->y, s->cell_width, s->cell_height, kSlot);
            DrawLabel(&image, s->x + 3, s->y + 3, s->name, kSlot);
            DrawLabel(&image, s->x + 3, s->y + 3 + kGlyphHeight + 2, Size(s->cell_width, s->cell_height),
                      kSlot);
        }
        if (!write(ArtName(b.path), image, false)) return false;
    }
    static const char* const kPhases[] = {"normal", "hover", "pressed"};
    for (const ButtonSlot& s : layout.buttons) {
        RgbaImage image(s.StripWidth(layout.cells_across), s.cell_height, kCell);
        for (int c = 0; c < layout.cells_across; ++c) {
            Outline(&image, c * s.cell_width, 0, s.cell_width, s.cell_height, kCellEdge);
            DrawLabel(&image, c * s.cell_width + 3, 3, c < 3 ? kPhases[c] : "", kCellEdge);
        }
        if (!write(ArtName(s.strip), image, true)) return false;
    }
    return outputs.Commit(error);
}

}  // namespace autorun::disc
