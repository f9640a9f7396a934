// PNG files through libpng's simplified interface: one read and one write,
// in the 8-bit layout asked for; the image types convert around them.
#include <png.h>

#include <cstring>

#include "pictures/png.h"

namespace autorun::pictures {

namespace {

png_image Blank() {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    return png;
}

bool Fail(png_image* png, std::string* error) {
    if (error != nullptr) *error = png->message;
    png_image_free(png);
    return false;
}

// The file's pixels as `format` (PNG_FORMAT_RGB or PNG_FORMAT_RGBA) bytes.
bool ReadBytes(const std::string& path, png_uint_32 format, int* width, int* height,
               std::vector<std::uint8_t>* bytes, std::string* error) {
    png_image png = Blank();
    if (!png_image_begin_read_from_file(&png, path.c_str())) return Fail(&png, error);
    png.format = format;
    bytes->resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, bytes->data(), 0, nullptr)) return Fail(&png, error);
    *width = static_cast<int>(png.width);
    *height = static_cast<int>(png.height);
    return true;
}

bool WriteBytes(const std::string& path, int width, int height, png_uint_32 format, const void* bytes,
                std::string* error) {
    png_image png = Blank();
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = format;
    // Contact sheets are large and short-lived: speed over size.
    png.flags = PNG_IMAGE_FLAG_FAST;
    if (!png_image_write_to_file(&png, path.c_str(), 0, bytes, 0, nullptr)) return Fail(&png, error);
    return true;
}

}  // namespace

bool ReadPng(const std::string& path, RgbaImage* image, std::string* error) {
    *image = RgbaImage();
    int width = 0, height = 0;
    std::vector<std::uint8_t> bytes;
    if (!ReadBytes(path, PNG_FORMAT_RGBA, &width, &height, &bytes, error)) return false;
    RgbaImage out(width, height);
    for (std::size_t i = 0; i < out.pixels.size(); ++i)
        out.pixels[i] = Rgba{bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2], bytes[i * 4 + 3]};
    *image = std::move(out);
    return true;
}

bool WritePng(const std::string& path, const RgbaImage& image, bool with_alpha, std::string* error) {
    const int channels = with_alpha ? 4 : 3;
    std::vector<std::uint8_t> bytes(image.pixels.size() * channels);
    std::uint8_t* out = bytes.data();
    for (const Rgba& p : image.pixels) {
        *out++ = p.r;
        *out++ = p.g;
        *out++ = p.b;
        if (with_alpha) *out++ = p.a;
    }
    return WriteBytes(path, image.width, image.height, with_alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB,
                      bytes.data(), error);
}

bool ReadPng(const std::string& path, RgbImage* image, std::string* error) {
    *image = RgbImage();
    int width = 0, height = 0;
    std::vector<std::uint8_t> bytes;
    if (!ReadBytes(path, PNG_FORMAT_RGB, &width, &height, &bytes, error)) return false;
    RgbImage out(width, height);
    for (std::size_t i = 0; i < out.pixels.size(); ++i)
        out.pixels[i] = MakeColor(bytes[i * 3], bytes[i * 3 + 1], bytes[i * 3 + 2]);
    *image = std::move(out);
    return true;
}

bool WritePng(const std::string& path, const RgbImage& image, std::string* error) {
    std::vector<std::uint8_t> bytes(image.pixels.size() * 3);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        bytes[i * 3] = Red(image.pixels[i]);
        bytes[i * 3 + 1] = Green(image.pixels[i]);
        bytes[i * 3 + 2] = Blue(image.pixels[i]);
    }
    return WriteBytes(path, image.width, image.height, PNG_FORMAT_RGB, bytes.data(), error);
}

}  // namespace autorun::pictures
