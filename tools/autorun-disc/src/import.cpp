/*
 * Turns PNG artwork into the disc's 8-bit BMP pictures, which share one colour table. ReadArtwork
 * gathers the pictures a layout names; ReadLanguageArtwork does so for a language, filling gaps
 * from the pictures already on the disc. Both return Artwork in full colour and report trouble as
 * lines in a problems list. WritePictures then takes the whole set at once, since the palette is
 * chosen from the colours of every picture together, and stages the files before committing them.
 */
#include "import.h"

#include <libimagequant.h>
#include <strings.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <unordered_map>

#include <dibitmap.h>

#include "disc_files.h"
#include "menu_code.h"
#include "output_files.h"
#include "diskit/palette.h"
#include "pictures/bmp.h"
#include "pictures/png.h"

namespace autorun::disc {

namespace fs = std::filesystem;

namespace {

// Button strips are small beside the backgrounds, but their few colours
// must come out exactly.
constexpr unsigned kStripWeight = 24;
constexpr unsigned kBackgroundWeight = 1;
// Applies to keyed pictures: alpha 128 is shown, 127 becomes the key colour. The BMP has no
// partial transparency.
constexpr std::uint8_t kOpaqueFrom = 128;  // alpha of one half and up shows

std::string BaseName(const std::string& path) {
    const std::string file = fs::path(path).filename().string();
    // "autorun/bmps/main.bmp" gives "main". Without a dot, rfind gives npos and the whole name
    // stays.
    return file.substr(0, file.rfind('.'));
}

// NAME.png in the folder, in any case; empty when there is none.
std::string FindArt(const std::string& dir, const std::string& name) {
    const std::string wanted = name + ".png";
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (strcasecmp(it->path().filename().c_str(), wanted.c_str()) == 0) return it->path().string();
    return "";
}

std::string Size(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

// Adds one line to problems, starting with the path, whenever it returns false, so callers need
// not report the failure again.
bool ReadSized(const std::string& path, int w, int h, RgbaImage* image, std::vector<std::string>* problems) {
    pictures::PngReader png;
    std::string error;
    if (!png.OpenFile(path, &error)) {
        problems->push_back(path + ": cannot read it as PNG: " + error);
        return false;
    }
    std::string problem;
    if (!DecodeArtwork(&png, w, h, image, &problem)) {
        problems->push_back(path + ": " + problem);
        return false;
    }
    return true;
}

// One deleter for the four libimagequant handles; the pointer's type picks the matching destroy
// call.
struct LiqDeleter {
    void operator()(liq_attr* p) const { liq_attr_destroy(p); }
    void operator()(liq_histogram* p) const { liq_histogram_destroy(p); }
    void operator()(liq_image* p) const { liq_image_destroy(p); }
    void operator()(liq_result* p) const { liq_result_destroy(p); }
};
template <class T>
using Liq = std::unique_ptr<T, LiqDeleter>;

// A colour as 0xRRGGBB, the key for counting pixels; {255, 128, 0} becomes 0xFF8000. WritePictures
// shifts the parts out again. Alpha is dropped, as just opaque pixels are counted.
std::uint32_t Pack(const Rgba& c) {
    return static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
}

// What libimagequant sees of a picture: shown pixels opaque in their own
// colour, the rest fully transparent.
std::vector<Rgba> Opaque(const Artwork& art) {
    std::vector<Rgba> pixels = art.image.pixels;
    for (Rgba& p : pixels) {
        // A background has no key, so its see-through pixels become opaque in their stored colour.
        // In a strip the hidden ones are cleared to one value, and the 255 or 0 left in alpha is
        // what WritePictures later tests.
        if (!art.keyed || p.a >= kOpaqueFrom)
            p.a = 255;
        else
            p = Rgba{0, 0, 0, 0};
    }
    return pixels;
}

}  // namespace

bool DecodeArtwork(pictures::PngReader* png, int w, int h, RgbaImage* image, std::string* problem) {
    // The size before the pixels: a few kilobytes can claim gigabytes.
    if (png->width() != w || png->height() != h) {
        *problem = "is " + Size(png->width(), png->height()) + ", not " + Size(w, h) +
                   " (`autorun-disc template` gives every picture at its size)";
        return false;
    }
    std::string error;
    if (!png->Read(image, &error)) {
        *problem = "cannot read it as PNG: " + error;
        return false;
    }
    return true;
}

// The result may be partial: a picture that is missing or wrong is left out and reported, and the
// rest are still read, so the user sees the problems together. Callers must look at problems, not
// just at the result.
std::vector<Artwork> ReadArtwork(const std::string& art_dir, const DiscLayout& layout,
                                 std::vector<std::string>* problems) {
    std::vector<Artwork> art;
    for (const Background& b : layout.backgrounds) {
        const std::string name = BaseName(b.path);
        const std::string file = FindArt(art_dir, name);
        Artwork a{b.path, {}, false};
        if (file.empty())
            problems->push_back(JoinPath(art_dir, name + ".png") + ": missing (the " + b.Title() +
                                " screen's background, " + Size(layout.width, layout.height) + ")");
        else if (ReadSized(file, layout.width, layout.height, &a.image, problems))
            art.push_back(std::move(a));
    }
    static const char* const kPhases[] = {"normal", "hover", "pressed"};
    for (const ButtonSlot& s : layout.buttons) {
        const std::string name = BaseName(s.strip);
        // Sized as the full strip from the start: the size is what a ready-made strip must match,
        // and the canvas the single cells are pasted on.
        Artwork a{s.strip, RgbaImage(s.StripWidth(layout.cells_across), s.cell_height), true};
        const std::string strip = FindArt(art_dir, name);
        if (!strip.empty()) {
            if (ReadSized(strip, a.image.width, a.image.height, &a.image, problems))
                art.push_back(std::move(a));
            // A strip that is there but unusable is not replaced by single cells; its problem
            // stands.
            continue;
        }
        bool complete = true;
        // Stops at three because kPhases has three names. Missing cells do not end the loop, so
        // each one is reported.
        for (int c = 0; c < layout.cells_across && c < 3; ++c) {
            const std::string cell_file = FindArt(art_dir, name + "-" + kPhases[c]);
            RgbaImage cell;
            if (cell_file.empty()) {
                problems->push_back(JoinPath(art_dir, name + "-" + kPhases[c] + ".png") +
                                    ": missing (or give " + name + ".png, the " + s.Described() +
                                    " button's strip of " + std::to_string(layout.cells_across) + " cells, " +
                                    Size(a.image.width, a.image.height) + ")");
                complete = false;
            } else if (ReadSized(cell_file, s.cell_width, s.cell_height, &cell, problems)) {
                // Cells lie side by side: with a cell width of 80 they start at x = 0, 80 and 160.
                a.image.Paste(cell, c * s.cell_width, 0);
            } else {
                complete = false;
            }
        }
        if (complete) art.push_back(std::move(a));
    }
    return art;
}

namespace {

// A picture of the disc as artwork: its colours, the key red transparent
// in a strip. False when the menu's reader refuses it.
bool DiscPictureAsArt(const std::string& host_path, bool keyed, RgbaImage* image) {
    // Goes through the menu's own picture loader, so a picture it refuses is refused here as well.
    LoadedPicture picture = LoadPicture(host_path);
    if (!picture.bitmap) return false;
    const CDIBitmap& bitmap = *picture.bitmap;
    const RGBQUAD* table = bitmap.GetColorTable();
    const int colours = bitmap.GetNumColors();
    *image = RgbaImage(bitmap.GetWidth(), bitmap.GetHeight());
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const int index = *bitmap.GetPixelAddress(x, y);
            // An index beyond the colour table shows as black instead of reading past its end.
            const RGBQUAD c = index < colours ? table[index] : RGBQUAD{0, 0, 0, 0};
            // An exact match: 255,0,0 turns transparent while 254,0,0 stays a shown red.
            // WritePictures relies on the same difference when it moves a shown colour off the
            // key.
            const bool key = keyed && c.rgbRed == 255 && c.rgbGreen == 0 && c.rgbBlue == 0;
            image->pixels[static_cast<size_t>(y) * image->width + x] =
                Rgba{c.rgbRed, c.rgbGreen, c.rgbBlue, static_cast<std::uint8_t>(key ? 0 : 255)};
        }
    }
    return true;
}

// autorun/bmps/X.bmp, or a language's autorun/pt/bmps/X.bmp, as the
// language's own autorun/LANGUAGE/bmps/X.bmp.
std::string InLanguageFolder(const std::string& path, const std::string& language) {
    std::string rest = path.substr(std::string("autorun/").size());
    // A path already in one of the language's folders loses that whole prefix, so the new folder
    // replaces the old one instead of nesting in it.
    for (const std::string& folder : LanguageFolders(language))
        if (path.rfind(folder, 0) == 0) rest = path.substr(folder.size());
    return "autorun/" + language + "/" + rest;
}

}  // namespace

std::vector<Artwork> ReadLanguageArtwork(const std::string& art_dir, const std::string& disc,
                                         const DiscLayout& layout, std::vector<std::string>* problems) {
    // What the art folder gives, as for the disc's own pictures; what it
    // lacks comes from the disc.
    std::vector<std::string> missing;
    // The problems go to a list of their own first, because a missing picture is no fault here:
    // the disc supplies it. Wrong sizes and unreadable files are passed on below.
    std::vector<Artwork> given = ReadArtwork(art_dir, layout, &missing);
    std::vector<Artwork> art;
    auto taken = [&given](const std::string& path) {
        for (const Artwork& a : given)
            if (a.disc_path == path) return true;
        return false;
    };
    for (const std::string& problem : missing)
        if (problem.find(": missing") == std::string::npos) problems->push_back(problem);
    if (given.empty() && problems->empty())
        problems->push_back(art_dir + ": no artwork for the language (`autorun-disc template --language " +
                            layout.language + "` gives the pictures' names and sizes)");
    std::vector<std::pair<std::string, bool>> pictures;
    for (const Background& b : layout.backgrounds) pictures.push_back({b.path, false});
    for (const ButtonSlot& s : layout.buttons) pictures.push_back({s.strip, true});
    for (const auto& [path, keyed] : pictures) {
        if (!path.empty() && path.rfind("autorun/", 0) != 0) {
            problems->push_back(path + ": outside autorun/, so no language folder can hold it");
            continue;
        }
        bool done = false;
        // Two layout paths can map to one language path, such as a strip shared by two buttons.
        // The first is kept, so no output is staged twice.
        for (const Artwork& a : art) done |= a.disc_path == InLanguageFolder(path, layout.language);
        if (done) continue;
        Artwork a{InLanguageFolder(path, layout.language), {}, keyed};
        if (taken(path)) {
            for (Artwork& g : given)
                if (g.disc_path == path) a.image = g.image;
        } else {
            // Not in the art folder, so the disc's picture is used, its name matched in any case.
            // It is turned back into full colour because WritePictures gives the set a new
            // palette.
            const DiscFile file = FindOnDisc(disc, path);
            if (!file.found || !DiscPictureAsArt(file.host_path, keyed, &a.image)) {
                problems->push_back(JoinPath(disc, path) + ": the menu cannot read it; give its artwork in " +
                                    art_dir);
                continue;
            }
        }
        art.push_back(std::move(a));
    }
    return art;
}

// Works in a fixed order: check the outputs, count colours, choose the palette, lay out the table,
// remap and stage each picture, commit. An early return carries its reason in error; ok is set
// after the commit alone.
ImportResult WritePictures(const std::vector<Artwork>& art, const DiscLayout& layout, const std::string& disc,
                           bool dither) {
    ImportResult result;
    // Every output judged before any work, so that a bad one costs nothing.
    for (const Artwork& a : art) {
        const std::string path = JoinPath(disc, a.disc_path);
        const std::string problem = OutputProblem(path);
        if (!problem.empty()) {
            result.error = path + " " + problem + "; nothing written";
            return result;
        }
    }
    const diskit::Rgb key{layout.key_red, layout.key_green, layout.key_blue};
    const auto& statics = diskit::StaticColours();

    // The display's static colours stay in their places (so that a palette
    // display shows the pictures unchanged); the key is one of them, and is
    // left out of what the quantiser may give a shown pixel.
    Liq<liq_attr> attr(liq_attr_create());
    // The key's place is subtracted, as no shown pixel may use it.
    liq_set_max_colors(attr.get(), static_cast<int>(statics.size()) - 1 + diskit::kFreeEntries);
    liq_set_speed(attr.get(), 3);
    Liq<liq_histogram> histogram(liq_histogram_create(attr.get()));
    for (const diskit::Rgb& c : statics)
        if (c != key) liq_histogram_add_fixed_color(histogram.get(), liq_color{c.r, c.g, c.b, 255}, 0);

    std::vector<std::vector<Rgba>> inputs;
    for (const Artwork& a : art) {
        inputs.push_back(Opaque(a));
        std::unordered_map<std::uint32_t, unsigned> counts;
        // Hidden pixels are left out, so they cannot claim a palette entry. Equal colours are
        // merged with their weight: 100 strip pixels of one colour count 2400, as much as 2400
        // background pixels.
        for (const Rgba& p : inputs.back())
            if (p.a == 255) counts[Pack(p)] += a.keyed ? kStripWeight : kBackgroundWeight;
        std::vector<liq_histogram_entry> entries;
        entries.reserve(counts.size());
        for (const auto& [rgb, count] : counts)
            entries.push_back(
                {liq_color{static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8),
                           static_cast<unsigned char>(rgb), 255},
                 count});
        // A strip with no shown pixels has no entries and is simply skipped.
        if (!entries.empty() && liq_histogram_add_colors(histogram.get(), attr.get(), entries.data(),
                                                         static_cast<int>(entries.size()), 0) != LIQ_OK) {
            result.error = "the quantiser refused the colours of " + a.disc_path;
            return result;
        }
    }
    liq_result* raw = nullptr;
    if (liq_histogram_quantize(histogram.get(), attr.get(), &raw) != LIQ_OK) {
        result.error = "the quantiser found no palette";
        return result;
    }
    Liq<liq_result> quantised(raw);
    liq_set_dithering_level(quantised.get(), dither ? 1.0f : 0.0f);
    // The palette belongs to quantised and is valid as long as that lives.
    const liq_palette* found = liq_get_palette(quantised.get());
    result.quantise_error = liq_get_quantization_error(quantised.get());

    // The disc's table: statics at 0-9 and 246-255, the quantiser's own
    // colours between; no shown colour may equal the key.
    diskit::Palette table{};
    // s advances at static entries alone, so the statics must be listed in table order: after
    // entry 9 takes the tenth, entry 246 takes the eleventh.
    for (int i = 0, s = 0; i < 256; ++i)
        if (diskit::IsStaticEntry(i)) table[i] = statics[s++];
    // Maps the quantiser's colour numbers to entries of the disc's table, which are numbered
    // differently.
    std::vector<std::uint8_t> slot_of(found->count, 0);
    int next_free = diskit::kFirstFreeEntry;
    for (unsigned i = 0; i < found->count; ++i) {
        diskit::Rgb c{found->entries[i].r, found->entries[i].g, found->entries[i].b};
        int slot = -1;
        // A colour equal to a static one reuses that entry and leaves a free one unspent. The key
        // is passed over, since a shown pixel given its entry would vanish.
        for (int e = 0; e < 256 && slot < 0; ++e)
            if (diskit::IsStaticEntry(e) && table[e] == c && c != key) slot = e;
        if (slot < 0) {
            // With a key of 255,0,0 a shown pure red becomes 254,0,0: hardly a visible change, but
            // no longer transparent.
            if (c == key) c.r = 254;
            slot = next_free < diskit::kFirstFreeEntry + diskit::kFreeEntries ? next_free++ : 0;
            table[slot] = c;
        }
        slot_of[i] = static_cast<std::uint8_t>(slot);
    }
    // Counts the statics, key included, plus the free entries handed out: 20 statics and 100
    // others give 120.
    result.colours = static_cast<int>(statics.size()) + (next_free - diskit::kFirstFreeEntry);
    std::vector<pictures::Color> colors;
    for (const diskit::Rgb& c : table) colors.push_back(diskit::ToColor(c));

    // All pictures or none: a disc never gets some new pictures beside old
    // ones, or a cut-off one, as a full disk would leave them.
    StagedOutputs outputs;
    std::error_code ec;
    for (size_t n = 0; n < art.size(); ++n) {
        const Artwork& a = art[n];
        // libimagequant borrows these pixels without copying them, so inputs must stay alive and
        // unchanged while image exists.
        Liq<liq_image> image(
            liq_image_create_rgba(attr.get(), inputs[n].data(), a.image.width, a.image.height, 0));
        pictures::IndexedImage out(a.image.width, a.image.height, colors);
        if (!image || liq_write_remapped_image(quantised.get(), image.get(), out.pixels.data(),
                                               out.pixels.size()) != LIQ_OK) {
            result.error = "the quantiser could not remap " + a.disc_path;
            return result;
        }
        // The remapped bytes are still the quantiser's numbers; slot_of turns them into table
        // entries. Hidden pixels take the key's index whatever the quantiser chose for them.
        for (size_t i = 0; i < out.pixels.size(); ++i)
            out.pixels[i] = inputs[n][i].a == 255 ? slot_of[out.pixels[i]] : diskit::kKeyIndex;
        const std::string path = JoinPath(disc, a.disc_path);
        // A language's folder may not be on the disc yet.
        fs::create_directories(fs::path(path).parent_path(), ec);
        std::string temp;
        if (!outputs.Stage(path, &temp, &result.error)) return result;
        if (!pictures::WriteBmp8(temp, out)) {
            result.error = "cannot write " + path + ": " + std::strerror(errno) + "; nothing written";
            return result;
        }
    }
    // Reached once every picture has been written in full under its temporary name.
    if (!outputs.Commit(&result.error)) return result;
    result.ok = true;
    return result;
}

}  // namespace autorun::disc
