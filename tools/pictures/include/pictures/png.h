// The one PNG reader and writer of the disc tools and the tests, through
// libpng: any bit depth and colour type in. Tests read the headless
// backend's screenshots with it and write what they expected beside them;
// the disc tools read artwork and shots and write templates and sheets.
#ifndef AUTORUN_PICTURES_PNG_H
#define AUTORUN_PICTURES_PNG_H

#include <string>

#include "pictures/image.h"

namespace autorun::pictures {

// False, an empty image and libpng's message in *error (when given) when
// the file cannot be read or written.
bool ReadPng(const std::string& path, RgbaImage* image, std::string* error = nullptr);
// with_alpha false writes RGB and drops the alpha channel.
bool WritePng(const std::string& path, const RgbaImage& image, bool with_alpha, std::string* error = nullptr);

// The same for true-colour images, read and written as RGB (a file's alpha
// removed the way libpng removes it).
bool ReadPng(const std::string& path, RgbImage* image, std::string* error = nullptr);
bool WritePng(const std::string& path, const RgbImage& image, std::string* error = nullptr);

}  // namespace autorun::pictures

#endif
