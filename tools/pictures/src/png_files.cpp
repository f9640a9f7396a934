// PNG files through libpng's simplified interface: one read and one write,
// in the 8-bit layout asked for; the image types convert around them.
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "pictures/png.h"

namespace autorun::pictures {

namespace {

// Reads and writes PNG files as 8-bit RGB or RGBA pixels through a zeroed libpng image struct.
// PngReader is opened on a file or on memory: the chunk lengths are checked, libpng reads the
// header, and the size is recorded. Read then decodes the pixels and uses up the open state, so a
// second Read fails. ReadPng joins the two steps for a file, while both forms of WritePng flatten
// their pixels into bytes for one shared writer. Failures return false and fill the error string
// if one was passed.
png_image Blank() {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    return png;
}

// Passes on libpng's own message and releases what it still holds for this image; png_image_free
// does nothing if there is nothing to release.
bool Fail(png_image* png, std::string* error) {
    if (error != nullptr) *error = png->message;
    png_image_free(png);
    return false;
}

bool Refuse(const std::string& why, std::string* error) {
    if (error != nullptr) *error = why;
    return false;
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// libpng sizes a chunk's buffer by the length the chunk claims, before it
// reads it: 66 bytes can claim 1.7 GB. A chunk longer than what is left of
// the file is cut off anyway, so such a file is refused before libpng sees
// it. `read_at(offset, 8 bytes)` reads a chunk's length and type.
template <class ReadAt>
bool ChunksFit(std::uint64_t size, ReadAt read_at, std::string* error) {
    std::uint64_t at = 8;  // past the signature
    unsigned char header[8];
    // Running out of bytes ends the walk without a refusal, so a file with no end chunk is left
    // for libpng to judge.
    while (at + 8 <= size && read_at(at, header)) {
        const std::uint64_t length = std::uint64_t{header[0]} << 24 | std::uint64_t{header[1]} << 16 |
                                     std::uint64_t{header[2]} << 8 | header[3];
        // The 4 bytes are the chunk's checksum. With size 66 and a chunk at 33, 25 bytes follow
        // its header: a length of 21 fits, 22 does not. The loop condition keeps the first
        // subtraction from going below zero.
        if (length > size - at - 8 || size - at - 8 - length < 4)
            return Refuse("a chunk claims more bytes than the file holds", error);
        if (std::memcmp(header + 4, "IEND", 4) == 0) break;
        // Length, type and checksum make 12 bytes around the data: a first chunk at 8 with 13 data
        // bytes puts the next one at 33.
        at += 12 + length;
    }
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
    // The zero row stride tells libpng that the rows are packed without gaps, which is how both
    // callers fill `bytes`.
    if (!png_image_write_to_file(&png, path.c_str(), 0, bytes, 0, nullptr)) return Fail(&png, error);
    return true;
}

}  // namespace

struct PngReader::State {
    png_image png = Blank();
    std::FILE* file = nullptr;
    // True from a successful begin until Finish; tells the destructor whether libpng's read state
    // is still to be freed.
    bool open = false;
    // The libpng state goes first, as it may still refer to the file closed after it.
    ~State() {
        if (open) png_image_free(&png);
        if (file != nullptr) std::fclose(file);
    }
    // The pixels as `format` bytes into `out`, which holds PNG_IMAGE_SIZE.
    bool Finish(png_uint_32 format, void* out, std::string* error) {
        if (!open) return Refuse("no PNG open", error);
        png.format = format;
        open = false;  // finish_read frees what it began, even when it fails
        if (!png_image_finish_read(&png, nullptr, out, 0, nullptr)) return Fail(&png, error);
        return true;
    }
};

PngReader::PngReader() : state_(std::make_unique<State>()) {}
// Defined here because unique_ptr needs the complete State to delete it.
PngReader::~PngReader() = default;

// Shared end of both opens: `started` is the result of libpng's header read, and the size becomes
// known only here.
bool PngReader::Begin(bool started, std::string* error) {
    if (!started) return Fail(&state_->png, error);
    state_->open = true;
    width_ = static_cast<int>(state_->png.width);
    height_ = static_cast<int>(state_->png.height);
    return true;
}

bool PngReader::OpenFile(const std::string& path, std::string* error) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return Refuse(std::strerror(errno), error);
    if (!S_ISREG(st.st_mode)) return Refuse(KindOf(st.st_mode), error);
    // Non-blocking, in case it has become a FIFO since.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Refuse(std::strerror(errno), error);
    // Checked again on the descriptor, since the path may have come to name something else after
    // the first check. This also refreshes the size that ChunksFit is given.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return Refuse(KindOf(st.st_mode), error);
    }
    // From here the stream owns the descriptor and State's destructor closes it, so the later
    // returns need no cleanup.
    state_->file = fdopen(fd, "rb");
    if (state_->file == nullptr) {
        close(fd);
        return Refuse(std::strerror(errno), error);
    }
    std::FILE* file = state_->file;
    auto read_at = [file](std::uint64_t at, unsigned char* header) {
        return fseeko(file, static_cast<off_t>(at), SEEK_SET) == 0 && std::fread(header, 1, 8, file) == 8;
    };
    if (!ChunksFit(static_cast<std::uint64_t>(st.st_size), read_at, error)) return false;
    // The chunk walk has moved the position, and libpng expects to start at the signature.
    std::rewind(file);
    return Begin(png_image_begin_read_from_stdio(&state_->png, state_->file) != 0, error);
}

// libpng reads from `data` again in Read, so the caller must keep the bytes alive and unchanged
// until then.
bool PngReader::OpenMemory(const void* data, std::size_t size, std::string* error) {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    // Needs no bounds check: ChunksFit asks only for offsets with 8 bytes left.
    auto read_at = [bytes](std::uint64_t at, unsigned char* header) {
        std::memcpy(header, bytes + at, 8);
        return true;
    };
    if (!ChunksFit(size, read_at, error)) return false;
    return Begin(png_image_begin_read_from_memory(&state_->png, data, size) != 0, error);
}

bool PngReader::Read(RgbaImage* image, std::string* error) {
    static_assert(sizeof(Rgba) == 4, "Rgba is the RGBA byte layout libpng writes");
    *image = RgbaImage(width_, height_);
    // Straight into the image: one copy of the pixels in memory, not two.
    if (!state_->Finish(PNG_FORMAT_RGBA, image->pixels.data(), error)) {
        *image = RgbaImage();
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, RgbaImage* image, std::string* error) {
    *image = RgbaImage();
    PngReader png;
    return png.OpenFile(path, error) && png.Read(image, error);
}

// Without alpha the value is dropped, not blended: a transparent pixel is written with its r, g
// and b unchanged.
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

bool PngReader::Read(RgbImage* image, std::string* error) {
    *image = RgbImage();
    // The zeros matter: with no background colour given, libpng blends transparent pixels onto
    // what the buffer holds, so they come out over black.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width_) * height_ * 3);
    if (!state_->Finish(PNG_FORMAT_RGB, bytes.data(), error)) return false;
    RgbImage out(width_, height_);
    for (std::size_t i = 0; i < out.pixels.size(); ++i)
        out.pixels[i] = MakeColor(bytes[i * 3], bytes[i * 3 + 1], bytes[i * 3 + 2]);
    *image = std::move(out);
    return true;
}

bool ReadPng(const std::string& path, RgbImage* image, std::string* error) {
    *image = RgbImage();
    PngReader png;
    return png.OpenFile(path, error) && png.Read(image, error);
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
