/*
 * Draws a window on a TrueColor screen by turning each screen pixel into the pixel value its
 * visual expects. Attach builds one table of 256 values for each of red, green and blue from the
 * visual's masks. Put looks the channels up, joins them with OR, writes them to a window-sized X
 * image and sends the changed area. Palette screens are resolved to colours here, so a new palette
 * shows only where Put runs again.
 */
#include "x11_truecolor.h"

#include "x11_image.h"
#include "x11_window_of.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>

namespace autorun::platform::sdl {

namespace {

// The pixel values of the 256 levels of one colour whose bits are `mask`.
void Levels(unsigned long mask, unsigned long (&levels)[256]) {
    // Shifting the mask down to bit 0 leaves the channel's highest level in mask and its position
    // in shift. For 0xF800 these are 31 and 11.
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    // Scales 0..255 to 0..mask, rounded to nearest by the 127. With mask 31 and shift 11, v = 128
    // gives 4095 / 255 = 16, stored as 0x8000, and v = 255 gives 0xF800. A zero mask gives 0 for
    // every level.
    for (int v = 0; v < 256; ++v) levels[v] = ((static_cast<unsigned long>(v) * mask + 127) / 255) << shift;
}

}  // namespace

unsigned long TrueColorX11Visual(SDL_Window* window) {
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11WindowOf(window, &display, &xwindow)) return 0;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, xwindow, &attributes)) return 0;
    Visual* visual = DefaultVisual(display, XScreenNumberOfScreen(attributes.screen));
    return visual != nullptr && visual->c_class == TrueColor ? XVisualIDFromVisual(visual) : 0;
}

struct X11TrueColorWindow::Impl {
    Display* display = nullptr;
    ::Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    X11Image image;
    unsigned long red[256], green[256], blue[256];

    ~Impl() {
        if (gc != nullptr) XFreeGC(display, gc);
        XFlush(display);
    }
};

X11TrueColorWindow::X11TrueColorWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
X11TrueColorWindow::~X11TrueColorWindow() = default;

std::unique_ptr<X11TrueColorWindow> X11TrueColorWindow::Attach(SDL_Window* window, std::string* why) {
    auto impl = std::make_unique<Impl>();
    if (!X11WindowOf(window, &impl->display, &impl->window)) {
        *why = "the window is not on an X display";
        return nullptr;
    }
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(impl->display, impl->window, &attributes) || attributes.visual == nullptr ||
        attributes.visual->c_class != TrueColor) {
        *why = "the window's X visual is not TrueColor";
        return nullptr;
    }
    impl->visual = attributes.visual;
    impl->depth = attributes.depth;
    // The tables depend only on the visual, so they are filled once and Put needs no scaling per
    // pixel.
    Levels(impl->visual->red_mask, impl->red);
    Levels(impl->visual->green_mask, impl->green);
    Levels(impl->visual->blue_mask, impl->blue);
    impl->gc = XCreateGC(impl->display, impl->window, 0, nullptr);
    if (impl->gc == nullptr) {
        *why = "no graphics context for the window";
        return nullptr;
    }
    return std::unique_ptr<X11TrueColorWindow>(new X11TrueColorWindow(std::move(impl)));
}

void X11TrueColorWindow::Put(const Screen& screen, const PALETTEENTRY (&palette)[256],
                             const RECT& window_rect, const RECT& area) {
    const int w = window_rect.right - window_rect.left, h = window_rect.bottom - window_rect.top;
    if (w <= 0 || h <= 0 || !impl_->image.Fit(impl_->display, impl_->visual, impl_->depth, w, h)) return;
    const int x0 = area.left - window_rect.left, y0 = area.top - window_rect.top;
    const int aw = area.right - area.left, ah = area.bottom - area.top;
    const Impl& m = *impl_;
    for (int y = 0; y < ah; ++y) {
        // Index of the row's first pixel, used for whichever of index and rgb the screen kind
        // selects.
        const size_t row = screen.At(area.left, area.top + y);
        for (int x = 0; x < aw; ++x) {
            unsigned long value;
            if (screen.kind == DisplayKind::Palette) {
                const PALETTEENTRY& e = palette[screen.index[row + x]];
                value = m.red[e.peRed] | m.green[e.peGreen] | m.blue[e.peBlue];
            } else {
                // Red is in bits 16 to 23, green in 8 to 15, blue in 0 to 7: 0xFF8000 looks up
                // red[255], green[128] and blue[0].
                const uint32_t c = screen.rgb[row + x];
                value = m.red[(c >> 16) & 0xFF] | m.green[(c >> 8) & 0xFF] | m.blue[c & 0xFF];
            }
            // XPutPixel follows the image's own pixel size and byte order, which differ between
            // displays, so a plain 32-bit store would not do.
            XPutPixel(impl_->image.image(), x0 + x, y0 + y, value);
        }
    }
    XPutImage(impl_->display, impl_->window, impl_->gc, impl_->image.image(), x0, y0, x0, y0,
              static_cast<unsigned>(aw), static_cast<unsigned>(ah));
    XFlush(impl_->display);
}

}  // namespace autorun::platform::sdl
