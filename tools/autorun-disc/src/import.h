// import: PNG artwork to the disc's pictures, all quantised together onto
// one colour table (libimagequant), the key red kept for transparency.
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_IMPORT_H
#define AUTORUN_TOOLS_AUTORUN_DISC_IMPORT_H

#include <string>
#include <vector>

#include <pictures/image.h>
#include <pictures/png.h>

#include "layout.h"

namespace autorun::disc {

using pictures::Rgba;
using pictures::RgbaImage;

// One picture of the disc and the artwork it is made from.
struct Artwork {
    std::string disc_path;  // e.g. autorun/bmps/MAIN_ALD.bmp
    RgbaImage image;        // at the picture's exact size
    bool keyed = false;     // a button strip: alpha below one half is transparent
};

// The artwork in an opened PNG, which must be w x h; the header's size is
// judged before any pixel is allocated. False with the problem (as it
// follows the file's name in a report) in *problem.
bool DecodeArtwork(pictures::PngReader* png, int w, int h, RgbaImage* image, std::string* problem);

// Finds and reads the artwork for every picture of the layout. Problems
// (missing files, wrong sizes) are appended to *problems, one a line.
std::vector<Artwork> ReadArtwork(const std::string& art_dir, const DiscLayout& layout,
                                 std::vector<std::string>* problems);

// For a language: the artwork that ART_DIR has (at least one picture);
// every other picture the language's menu shows is read from the disc as
// it is. Each is to be written in the language's folder
// (autorun/LANGUAGE/bmps/...), so that all of them share one colour table.
std::vector<Artwork> ReadLanguageArtwork(const std::string& art_dir, const std::string& disc,
                                         const DiscLayout& layout, std::vector<std::string>* problems);

struct ImportResult {
    bool ok = false;
    std::string error;
    int colours = 0;            // entries the pictures use, the static ones included
    double quantise_error = 0;  // libimagequant's mean square error
};

// Whether import dithers unless told otherwise: the choice with the smaller
// visible error (after a blur of one pixel) on both the demo disc's art and
// a smooth gradient, where an undithered table bands.
constexpr bool kDitherByDefault = true;

ImportResult WritePictures(const std::vector<Artwork>& art, const DiscLayout& layout, const std::string& disc,
                           bool dither);

}  // namespace autorun::disc

#endif
