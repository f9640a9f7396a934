// PNG files of whole screens: the headless backend's screenshots read back,
// and pictures of what a test expected written beside them. libpng does the
// work; nothing of the program's own is used.
#ifndef AUTORUN_TESTS_SUPPORT_PNG_FILES_H
#define AUTORUN_TESTS_SUPPORT_PNG_FILES_H

#include <pictures/image.h>

#include <string>

namespace autorun::test {

using pictures::RgbImage;

// False (and an empty image) when the file cannot be read.
bool ReadPng(const std::string& path, RgbImage* image);
bool WritePng(const std::string& path, const RgbImage& image);

}  // namespace autorun::test

#endif
