// A 5x7 pixel font for the labels of the contact sheet and the templates:
// upper-case letters, digits and a little punctuation (lower case is drawn
// as upper case, anything else as a blank).
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_LABEL_FONT_H
#define AUTORUN_TOOLS_AUTORUN_DISC_LABEL_FONT_H

#include <string>

#include <pictures/image.h>

namespace autorun::disc {

using pictures::Rgba;
using pictures::RgbaImage;

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;

// Draws text with its top-left corner at (x, y), each font pixel a
// scale x scale square; clipped to the image. Returns the width drawn.
int DrawLabel(RgbaImage* image, int x, int y, const std::string& text, Rgba colour, int scale = 1);
int LabelWidth(const std::string& text, int scale = 1);

}  // namespace autorun::disc

#endif
