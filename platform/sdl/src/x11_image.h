// An X image the size of a window, over pixel memory of our own, which the
// windows drawn through Xlib (8-bit PseudoColor, TrueColor without an SDL
// framebuffer format) fill and put to the X server.
#ifndef AUTORUN_PLATFORM_SDL_X11_IMAGE_H
#define AUTORUN_PLATFORM_SDL_X11_IMAGE_H

#include <X11/Xlib.h>

#include <vector>

namespace autorun::platform::sdl {

class X11Image {
public:
    X11Image() = default;
    ~X11Image() { Drop(); }
    X11Image(const X11Image&) = delete;
    X11Image& operator=(const X11Image&) = delete;

    // An image of w x h pixels of the visual's `depth`, made anew only when
    // the size changes; every pixel 0 (black) when it is. False when Xlib
    // cannot make one.
    bool Fit(Display* display, Visual* visual, int depth, int w, int h);
    XImage* image() const { return image_; }
    // The first byte of row y.
    char* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * image_->bytes_per_line; }

private:
    void Drop();
    XImage* image_ = nullptr;
    int width_ = 0, height_ = 0;
    std::vector<char> pixels_;
};

}  // namespace autorun::platform::sdl

#endif
