#include "x11_image.h"

#include <X11/Xutil.h>

namespace autorun::platform::sdl {

bool X11Image::Fit(Display* display, Visual* visual, int depth, int w, int h) {
    if (image_ != nullptr && w == width_ && h == height_) return true;
    Drop();
    width_ = w;
    height_ = h;
    image_ = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                          static_cast<unsigned>(w), static_cast<unsigned>(h), 32, 0);
    if (image_ == nullptr) return false;
    // Parts of the window off the screen show pixel value 0, black.
    pixels_.assign(static_cast<size_t>(image_->bytes_per_line) * h, 0);
    image_->data = pixels_.data();
    return true;
}

void X11Image::Drop() {
    if (image_ == nullptr) return;
    image_->data = nullptr;  // the pixels are ours, not Xlib's
    XDestroyImage(image_);
    image_ = nullptr;
}

}  // namespace autorun::platform::sdl
