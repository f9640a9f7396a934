/*
 * Keeps one SDL window in step with the state of a top-level window and shows the changed parts of
 * a Screen in it. Update creates, moves, shows, hides or destroys the window; MarkDirty collects
 * changed areas in screen coordinates, and Flush sends them out by one of three ways: palette
 * indices on X11, X images on X11, or SDL's window framebuffer. With the framebuffer, the Screen's
 * pixel storage may be the framebuffer itself, lent to it to save a copy. Such a loan has to end
 * before SDL can free that memory, so resizing and destroying return the pixels first.
 */
#include "sdl_window.h"

#include "x11_desktop.h"
#include "x11_window_watch.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace autorun::platform::sdl {
namespace {

int Width(const RECT& r) {
    return r.right - r.left;
}
int Height(const RECT& r) {
    return r.bottom - r.top;
}
// Right and bottom are exclusive, so equal edges already mean empty; crossed edges from an
// intersection count as empty too.
bool Empty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// Areas that do not meet give the zero rectangle instead of crossed edges: spans 0 to 10 and 20 to
// 30 would otherwise leave left 20 and right 10.
RECT Intersect(const RECT& a, const RECT& b) {
    RECT r = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
    if (Empty(r)) {
        r = {0, 0, 0, 0};
    }
    return r;
}

}  // namespace

SdlWindow::~SdlWindow() {
    Destroy();
}

// Ends the loan made in Framebuffer, and does nothing when there is none. It reaches through
// lent_to_, so a Screen must outlive its loan.
void SdlWindow::ReturnPixels() {
    if (lent_to_ != nullptr) {
        lent_to_->rgb.Own();
    }
    lent_to_ = nullptr;
}

// Also cleans up after a Create that failed halfway, and may run twice, since what it frees is
// reset. The loan ends first because the framebuffer goes with the window, and the X11 drawers go
// before the window they are attached to.
void SdlWindow::Destroy() {
    ReturnPixels();
    indexed_.reset();
    indexed_palette_set_ = false;
    truecolor_.reset();
    if (staging_ != nullptr) {
        SDL_FreeSurface(staging_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    staging_ = nullptr;
    window_ = nullptr;
    shown_ = false;
    presented_ = false;
    dirty_.clear();
}

// Makes the window hidden, leaving it to Update to show it. The drawing method is settled here for
// the window's whole life. On failure error_ holds the reason and no window is left behind.
bool SdlWindow::Create() {
    window_ = SDL_CreateWindow(title_.c_str(), rect_.left, rect_.top, std::max(1, Width(rect_)),
                               std::max(1, Height(rect_)), SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
    if (window_ == nullptr) {
        error_ = SDL_GetError();
        return false;
    }
    WatchX11Window(window_);
    TagX11Window(window_, class_name_);
    if (indexed_x11_) {
        indexed_ = X11IndexedWindow::Attach(window_, &error_);
        if (!indexed_) {
            Destroy();
            return false;
        }
        return true;
    }
    if (truecolor_x11_) {
        truecolor_ = X11TrueColorWindow::Attach(window_, &error_);
        if (!truecolor_) {
            Destroy();
            return false;
        }
        return true;
    }
    // The framebuffer the pixels go to; without one nothing could show.
    if (SDL_GetWindowSurface(window_) == nullptr) {
        // Copied before Destroy, whose own SDL calls could replace SDL's message.
        error_ = SDL_GetError();
        Destroy();
        return false;
    }
    return true;
}

// Skips an icon with too few pixels for its size (32 by 32 needs 1024) and one whose pixels are
// already set, so repeated updates cost only a comparison.
void SdlWindow::SetIcon(const IconImage& icon) {
    if (icon.width <= 0 || icon.height <= 0 ||
        icon.argb.size() < static_cast<size_t>(icon.width) * icon.height || icon.argb == icon_) {
        return;
    }
    icon_ = icon.argb;
    // The surface only points into icon_, without a copy. SDL_SetWindowIcon takes its own copy, so
    // the surface can be freed right after.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon_.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface != nullptr) {
        SDL_SetWindowIcon(window_, surface);
        SDL_FreeSurface(surface);
    }
}

void SdlWindow::Update(const TopLevelState& state) {
    if (state.destroyed) {
        Destroy();
        hwnd_ = nullptr;
        // Forgotten so that a later window gets its icon even if the pixels are the same; SetIcon
        // would otherwise skip it.
        icon_.clear();
        return;
    }
    hwnd_ = state.hwnd;
    // Both comparisons need the old rect_, so they come before it is overwritten.
    const bool resized = Width(state.rect) != Width(rect_) || Height(state.rect) != Height(rect_);
    const bool moved = state.rect.left != rect_.left || state.rect.top != rect_.top;
    rect_ = state.rect;
    if (window_ == nullptr) {
        title_ = state.title;
        class_name_ = state.class_name;
        if (!Create()) {
            // A window nobody can see is no menu: say so and end, rather
            // than run on invisibly.
            std::fprintf(stderr, "autorun: the window cannot be shown on this display: %s\n", error_.c_str());
            // _Exit runs no destructors or exit handlers and need not flush streams, so the
            // message is pushed out first.
            std::fflush(stderr);
            std::_Exit(1);
        }
    } else {
        if (resized) {
            // SDL makes a new framebuffer for the new size when it is next asked for.
            ReturnPixels();
            SDL_SetWindowSize(window_, std::max(1, Width(rect_)), std::max(1, Height(rect_)));
        }
        if (moved) {
            SDL_SetWindowPosition(window_, rect_.left, rect_.top);
        }
        if (state.title != title_) {
            title_ = state.title;
            SDL_SetWindowTitle(window_, title_.c_str());
        }
    }
    if (state.big_icon != nullptr) {
        SetIcon(*state.big_icon);
    }
    // Dirty areas are in screen coordinates, so a window that moved covers another part of the
    // screen and needs all its pixels again.
    if (resized || moved) {
        MarkAllDirty();
    }
    if (state.visible && !shown_) {
        SDL_ShowWindow(window_);
        SDL_RaiseWindow(window_);
        shown_ = true;
        MarkAllDirty();
    } else if (!state.visible && shown_) {
        SDL_HideWindow(window_);
        shown_ = false;
        // Makes the backend's ApplyCursor wait for pixels again after the window has been hidden.
        presented_ = false;
    }
}

// Adds the part of the area that lies in the window. For example, spans 0 to 10 and 10 to 20 on
// the same rows touch and are kept as one span, 0 to 20.
void SdlWindow::MarkDirty(const RECT& screen_rect) {
    RECT r = Intersect(screen_rect, rect_);
    if (Empty(r)) {
        return;
    }
    // Rectangles that overlap or touch become one, until none does.
    for (size_t i = 0; i < dirty_.size();) {
        const RECT& d = dirty_[i];
        if (d.left <= r.right && r.left <= d.right && d.top <= r.bottom && r.top <= d.bottom) {
            r = {std::min(d.left, r.left), std::min(d.top, r.top), std::max(d.right, r.right),
                 std::max(d.bottom, r.bottom)};
            dirty_.erase(dirty_.begin() + static_cast<std::ptrdiff_t>(i));
            // The grown rectangle may now reach ones already passed, so the search starts over.
            // Each merge removes an entry, so this ends.
            i = 0;
        } else {
            ++i;
        }
    }
    dirty_.push_back(r);
    // Beyond the limit one bounding box replaces the list: some unchanged pixels are sent again,
    // but the list stays short.
    if (dirty_.size() > kMaxDirtyRects) {
        RECT all = dirty_[0];
        for (const RECT& d : dirty_) {
            all = {std::min(all.left, d.left), std::min(all.top, d.top), std::max(all.right, d.right),
                   std::max(all.bottom, d.bottom)};
        }
        dirty_.assign(1, all);
    }
}

// Copies r, given in screen coordinates, to its place relative to the window. The target must have
// 32-bit pixels, and r must lie within both the window and the stored part of the screen. With the
// window at (100, 50) and a pitch of 1600, pixel (110, 52) lands at byte 2 * 1600 + 10 * 4 = 3240.
void SdlWindow::CopyToFramebuffer(const Screen& screen, const RECT& r, SDL_Surface* framebuffer) {
    const int w = Width(r);
    auto* base = static_cast<uint8_t*>(framebuffer->pixels);
    if (screen.kind == DisplayKind::Palette) {
        // Palette entries are packed once per call as 0x00RRGGBB, so each pixel costs one lookup:
        // red 255, green 128, blue 0 becomes 0xFF8000.
        uint32_t colours[256];
        for (int i = 0; i < 256; ++i) {
            const PALETTEENTRY& e = palette_[i];
            colours[i] = (uint32_t{e.peRed} << 16) | (uint32_t{e.peGreen} << 8) | e.peBlue;
        }
        for (int y = r.top; y < r.bottom; ++y) {
            const uint8_t* src = &screen.index[screen.At(r.left, y)];
            auto* dst =
                reinterpret_cast<uint32_t*>(base + static_cast<size_t>(y - rect_.top) * framebuffer->pitch) +
                (r.left - rect_.left);
            for (int x = 0; x < w; ++x) {
                dst[x] = colours[src[x]];
            }
        }
    } else {
        for (int y = r.top; y < r.bottom; ++y) {
            std::memcpy(base + static_cast<size_t>(y - rect_.top) * framebuffer->pitch +
                            static_cast<size_t>(r.left - rect_.left) * 4,
                        &screen.rgb[screen.At(r.left, y)], static_cast<size_t>(w) * 4);
        }
    }
}

// Gets SDL's framebuffer and, where the layouts agree, lends it to the screen as pixel storage. A
// stale loan is returned before SDL_GetWindowSurface, which may free the old framebuffer.
SDL_Surface* SdlWindow::Framebuffer(Screen& screen) {
    const int w = std::max(1, Width(rect_));
    const int h = std::max(1, Height(rect_));
    if (lent_to_ != nullptr) {
        // A new size (ours, or the window manager's) has SDL free the
        // framebuffer when it is next asked for.
        int now_w = 0, now_h = 0;
        SDL_GetWindowSize(window_, &now_w, &now_h);
        if (now_w != lent_w_ || now_h != lent_h_ || w != lent_w_ || h != lent_h_ || lent_to_ != &screen) {
            ReturnPixels();
        }
    }
    SDL_Surface* framebuffer = SDL_GetWindowSurface(window_);
    if (framebuffer == nullptr || framebuffer->w != w || framebuffer->h != h) {
        return nullptr;  // the new size is not there yet; what changed waits for it
    }
    const bool direct = framebuffer->format->format == SDL_PIXELFORMAT_RGB888 ||
                        framebuffer->format->format == SDL_PIXELFORMAT_ARGB8888;
    const RECT& s = screen.stored;
    // Lending needs the same pixel at the same offset on both sides: no padding at the row ends
    // and a stored area equal to the window's. The last test keeps an existing loan from being
    // made again.
    if (direct && screen.kind == DisplayKind::TrueColor && framebuffer->pitch == w * 4 &&
        s.left == rect_.left && s.top == rect_.top && s.right == rect_.right && s.bottom == rect_.bottom &&
        screen.rgb.data() != framebuffer->pixels) {
        screen.rgb.Lend(static_cast<uint32_t*>(framebuffer->pixels));
        lent_to_ = &screen;
        lent_w_ = w;
        lent_h_ = h;
        MarkAllDirty();  // the framebuffer holds all of them now
    }
    return framebuffer;
}

// Called after Update so that drawing can go straight into the framebuffer before the first Flush.
// The result can be ignored, because Flush asks for the framebuffer again.
void SdlWindow::LendFramebuffer(Screen& screen) {
    if (window_ != nullptr && !indexed_) {
        Framebuffer(screen);
    }
}

// Returning early for a hidden window, or for a framebuffer that is not ready, leaves dirty_ as it
// is, so a later Flush still shows those areas.
void SdlWindow::Flush(Screen& screen) {
    if (window_ == nullptr || !shown_) {
        return;
    }
    if (indexed_) {
        FlushIndexed(screen);
        return;
    }
    if (truecolor_) {
        FlushTrueColorX11(screen);
        return;
    }
    const bool palette = screen.kind == DisplayKind::Palette;
    // Checked before the dirty test, because a palette change alone must repaint the window.
    if (palette && std::memcmp(palette_, screen.system_palette, sizeof palette_) != 0) {
        // A new system palette changes the colour of every pixel already shown.
        std::memcpy(palette_, screen.system_palette, sizeof palette_);
        MarkAllDirty();
    }
    if (!dirty()) {
        return;
    }
    SDL_Surface* framebuffer = Framebuffer(screen);
    if (framebuffer == nullptr) {
        return;
    }
    const int w = framebuffer->w;
    const int h = framebuffer->h;
    const bool direct = framebuffer->format->format == SDL_PIXELFORMAT_RGB888 ||
                        framebuffer->format->format == SDL_PIXELFORMAT_ARGB8888;
    // CopyToFramebuffer writes only 32-bit RGB, so for other formats the pixels go through a
    // staging surface and SDL converts them in the blit.
    if (!direct && (staging_ == nullptr || staging_->w != w || staging_->h != h)) {
        if (staging_ != nullptr) {
            SDL_FreeSurface(staging_);
        }
        staging_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        if (staging_ == nullptr) {
            return;
        }
    }
    const bool in_place = screen.kind == DisplayKind::TrueColor && screen.rgb.data() == framebuffer->pixels;
    std::vector<SDL_Rect> rects;
    for (const RECT& d : dirty_) {
        // Parts of the window off the screen keep what they show (black).
        const RECT r = Intersect(d, screen.stored);
        if (Empty(r)) {
            continue;
        }
        SDL_Rect target = {r.left - rect_.left, r.top - rect_.top, Width(r), Height(r)};
        if (in_place) {
            // Already there.
        } else if (direct) {
            CopyToFramebuffer(screen, r, framebuffer);
        } else {
            CopyToFramebuffer(screen, r, staging_);
            // The staging surface is as large as the framebuffer, so source and target positions
            // are the same.
            SDL_Rect from = target;
            SDL_BlitSurface(staging_, &from, framebuffer, &target);
        }
        rects.push_back(target);
    }
    dirty_.clear();
    if (!rects.empty()) {
        SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
        presented_ = true;
    }
}

// Palette colours are resolved while drawing, so palette_ goes along with each Put and a changed
// palette repaints the whole window.
void SdlWindow::FlushTrueColorX11(const Screen& screen) {
    if (screen.kind == DisplayKind::Palette &&
        std::memcmp(palette_, screen.system_palette, sizeof palette_) != 0) {
        // A new system palette changes the colour of every pixel already shown.
        std::memcpy(palette_, screen.system_palette, sizeof palette_);
        MarkAllDirty();
    }
    for (const RECT& d : dirty_) {
        const RECT on_screen = Intersect(d, screen.stored);
        if (!Empty(on_screen)) {
            truecolor_->Put(screen, palette_, rect_, on_screen);
            presented_ = true;
        }
    }
    dirty_.clear();
}

void SdlWindow::FlushIndexed(const Screen& screen) {
    // The pixel values stay when the system palette changes: the colormap
    // alone recolours them, as on the hardware.
    if (!indexed_palette_set_ || std::memcmp(palette_, screen.system_palette, sizeof palette_) != 0) {
        std::memcpy(palette_, screen.system_palette, sizeof palette_);
        indexed_->SetPalette(palette_);
        indexed_palette_set_ = true;
    }
    if (!dirty()) {
        return;
    }
    for (const RECT& d : dirty_) {
        const RECT on_screen = Intersect(d, screen.stored);
        if (!Empty(on_screen)) {
            indexed_->Put(screen, rect_, on_screen);
            presented_ = true;
        }
    }
    dirty_.clear();
}

}  // namespace autorun::platform::sdl
