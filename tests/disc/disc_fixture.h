// Editing the pictures of a fixture disc with the independent BMP reader
// and writer (never the program's own), and making its usual mistakes with
// ImageMagick as a maker would.
#ifndef AUTORUN_TESTS_DISC_DISC_FIXTURE_H
#define AUTORUN_TESTS_DISC_DISC_FIXTURE_H

#include <pictures/image.h>

#include <string>
#include <vector>

namespace autorun::test {

// The picture autorun/bmps/NAME.bmp of the disc.
pictures::IndexedImage ReadDiscPicture(const std::string& disc, const std::string& name);
void WriteDiscPicture(const std::string& disc, const std::string& name,
                      const pictures::IndexedImage& picture);
std::string PicturePath(const std::string& disc, const std::string& name);

// A menu.ini with a publisher's title and the menu's own layout, for a
// disc given pictures of its own (check warns of the demo's title there).
void GiveOwnTitle(const std::string& disc);

// Runs ImageMagick's convert; false when it failed.
bool Convert(const std::vector<std::string>& args, const std::string& work_dir);

}  // namespace autorun::test

#endif
