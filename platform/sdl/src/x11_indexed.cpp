/*
 * Draws a window on an 8-bit PseudoColor screen by copying palette indices unchanged into an X
 * image and sending the changed part. IndexedX11Visual tells which visual a window needs; Attach
 * then checks the window made and gives it a writable colormap. SetPalette fills that colormap and
 * Put sends pixels, independently of each other: a palette change recolours what is already
 * displayed without a new Put.
 */
#include "x11_indexed.h"

#include "x11_image.h"
#include "x11_window_of.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>

namespace autorun::platform::sdl {

namespace {

bool IsIndexed(const Visual* visual, int depth) {
    return visual != nullptr && depth == 8 && visual->c_class == PseudoColor && visual->map_entries == 256;
}

}  // namespace

unsigned long IndexedX11Visual(SDL_Window* window) {
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11WindowOf(window, &display, &xwindow)) return 0;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, xwindow, &attributes)) return 0;
    const int screen = XScreenNumberOfScreen(attributes.screen);
    // The screen's default visual counts here, not the one the window has: the window only tells
    // which screen to ask about.
    Visual* visual = DefaultVisual(display, screen);
    return IsIndexed(visual, DefaultDepth(display, screen)) ? XVisualIDFromVisual(visual) : 0;
}

struct X11IndexedWindow::Impl {
    Display* display = nullptr;
    ::Window window = 0;
    Visual* visual = nullptr;
    Colormap colormap = 0;
    GC gc = nullptr;
    X11Image image;

    ~Impl() {
        if (gc != nullptr) XFreeGC(display, gc);
        if (colormap != 0) XFreeColormap(display, colormap);
        XFlush(display);
    }
};

X11IndexedWindow::X11IndexedWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
X11IndexedWindow::~X11IndexedWindow() = default;

std::unique_ptr<X11IndexedWindow> X11IndexedWindow::Attach(SDL_Window* window, std::string* why) {
    auto impl = std::make_unique<Impl>();
    if (!X11WindowOf(window, &impl->display, &impl->window)) {
        *why = "the window is not on an X display";
        return nullptr;
    }
    XWindowAttributes attributes;
    // Checked on the window itself, before the colormap is made: AllocAll needs a visual with
    // writable cells, and Put relies on one byte per pixel.
    if (!XGetWindowAttributes(impl->display, impl->window, &attributes) ||
        !IsIndexed(attributes.visual, attributes.depth)) {
        *why = "the window's X visual is not 8-bit PseudoColor";
        return nullptr;
    }
    impl->visual = attributes.visual;
    // A colormap of its own, all 256 cells writable: the system palette.
    impl->colormap = XCreateColormap(impl->display, impl->window, impl->visual, AllocAll);
    impl->gc = XCreateGC(impl->display, impl->window, 0, nullptr);
    if (impl->colormap == 0 || impl->gc == nullptr) {
        *why = "no colormap or graphics context for the window";
        return nullptr;
    }
    XSetWindowColormap(impl->display, impl->window, impl->colormap);
    return std::unique_ptr<X11IndexedWindow>(new X11IndexedWindow(std::move(impl)));
}

void X11IndexedWindow::SetPalette(const PALETTEENTRY (&palette)[256]) {
    XColor colours[256];
    for (int i = 0; i < 256; ++i) {
        colours[i].pixel = static_cast<unsigned long>(i);
        // X colour channels have 16 bits; times 257 repeats the byte in both halves, so 255
        // becomes 65535 and 128 (0x80) becomes 0x8080.
        colours[i].red = static_cast<unsigned short>(palette[i].peRed * 257);
        colours[i].green = static_cast<unsigned short>(palette[i].peGreen * 257);
        colours[i].blue = static_cast<unsigned short>(palette[i].peBlue * 257);
        colours[i].flags = DoRed | DoGreen | DoBlue;
    }
    XStoreColors(impl_->display, impl_->colormap, colours, 256);
    // A window manager installs the colormap of the window with the focus;
    // without one (a bare X server) nobody would, and the window would show
    // the default colormap's colours.
    XInstallColormap(impl_->display, impl_->colormap);
    XFlush(impl_->display);
}

void X11IndexedWindow::Put(const Screen& screen, const RECT& window_rect, const RECT& area) {
    const int w = window_rect.right - window_rect.left, h = window_rect.bottom - window_rect.top;
    if (w <= 0 || h <= 0 || !impl_->image.Fit(impl_->display, impl_->visual, 8, w, h)) return;
    // The area's place inside the window: with the window's left edge at 100 and the area's at
    // 130, x0 is 30. Nothing is clipped here, so the area must lie inside window_rect.
    const int x0 = area.left - window_rect.left, y0 = area.top - window_rect.top;
    const int aw = area.right - area.left, ah = area.bottom - area.top;
    for (int y = 0; y < ah; ++y) {
        // At depth 8 a pixel is one byte, the palette index itself, so a row can be copied whole.
        // Row() allows for the padding at the end of image rows.
        const uint8_t* src = &screen.index[screen.At(area.left, area.top + y)];
        std::copy(src, src + aw, reinterpret_cast<uint8_t*>(impl_->image.Row(y0 + y)) + x0);
    }
    // Source and destination offsets are equal because the image covers the whole window; only the
    // changed area is sent.
    XPutImage(impl_->display, impl_->window, impl_->gc, impl_->image.image(), x0, y0, x0, y0,
              static_cast<unsigned>(aw), static_cast<unsigned>(ah));
    XFlush(impl_->display);
}

}  // namespace autorun::platform::sdl
