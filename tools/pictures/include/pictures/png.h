// The one PNG reader and writer of the disc tools and the tests, through
// libpng: any bit depth and colour type in. Tests read the headless
// backend's screenshots with it and write what they expected beside them;
// the disc tools read artwork and shots and write templates and sheets.
#ifndef AUTORUN_TOOLS_PICTURES_PICTURES_PNG_H
#define AUTORUN_TOOLS_PICTURES_PICTURES_PNG_H

#include <cstddef>
#include <memory>
#include <string>

#include "pictures/image.h"

namespace autorun::pictures {

// A PNG read in two steps: the header first, so that a reader can judge the
// size a file claims before anything that size is allocated (a small file
// can claim 32767x32767), then the pixels.
class PngReader {
public:
    PngReader();
    ~PngReader();
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    // Regular files only: a FIFO, a device or a directory is refused without
    // waiting for it (and a device without being opened).
    bool OpenFile(const std::string& path, std::string* error);
    // `data` must stay valid until the pixels are read.
    bool OpenMemory(const void* data, std::size_t size, std::string* error);
    // The header's size, once opened.
    int width() const { return width_; }
    int height() const { return height_; }
    // The pixels, once; false with libpng's message when they cannot be
    // decoded.
    bool Read(RgbaImage* image, std::string* error);
    // As RGB, a file's alpha removed the way libpng removes it.
    bool Read(RgbImage* image, std::string* error);

private:
    struct State;
    bool Begin(bool started, std::string* error);
    std::unique_ptr<State> state_;
    int width_ = 0;
    int height_ = 0;
};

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
