// Editing the pictures of a fixture disc with the test-support BMP reader
// and writer (never the program's own), and making its usual mistakes with
// ImageMagick as a maker would.
#ifndef AUTORUN_TESTS_DISC_DISC_FIXTURE_H
#define AUTORUN_TESTS_DISC_DISC_FIXTURE_H

#include <string>
#include <vector>

#include "diskit/image.h"

namespace autorun::test {

struct Picture {
    diskit::IndexedImage image;
    diskit::Palette palette{};
};

// The picture autorun/bmps/NAME.bmp of the disc.
Picture ReadDiscPicture(const std::string& disc, const std::string& name);
void WriteDiscPicture(const std::string& disc, const std::string& name, const Picture& picture);
std::string PicturePath(const std::string& disc, const std::string& name);

// Runs ImageMagick's convert; false when it failed.
bool Convert(const std::vector<std::string>& args, const std::string& work_dir);

}  // namespace autorun::test

#endif
