#include "sdl_window.h"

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
bool Empty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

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

void SdlWindow::Destroy() {
    indexed_.reset();
    indexed_palette_set_ = false;
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    shown_ = false;
    dirty_ = {0, 0, 0, 0};
}

bool SdlWindow::Create() {
    window_ = SDL_CreateWindow(title_.c_str(), rect_.left, rect_.top, std::max(1, Width(rect_)),
                               std::max(1, Height(rect_)), SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
    if (window_ == nullptr) {
        error_ = SDL_GetError();
        return false;
    }
    if (indexed_x11_) {
        indexed_ = X11IndexedWindow::Attach(window_, &error_);
        if (!indexed_) {
            Destroy();
            return false;
        }
        return true;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr || !MakeTexture()) {
        error_ = SDL_GetError();
        Destroy();
        return false;
    }
    return true;
}

bool SdlWindow::MakeTexture() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    const int w = std::max(1, Width(rect_));
    const int h = std::max(1, Height(rect_));
    // XRGB8888 has the screen's own 0x00RRGGBB layout: true colour uploads without conversion.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (texture_ == nullptr) {
        return false;
    }
    // Parts of the window off the screen stay black.
    staging_.assign(static_cast<size_t>(w) * h, 0);
    SDL_UpdateTexture(texture_, nullptr, staging_.data(), w * 4);
    return true;
}

void SdlWindow::SetIcon(const IconImage& icon) {
    if (icon.width <= 0 || icon.height <= 0 ||
        icon.argb.size() < static_cast<size_t>(icon.width) * icon.height || icon.argb == icon_) {
        return;
    }
    icon_ = icon.argb;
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
        icon_.clear();
        return;
    }
    hwnd_ = state.hwnd;
    const bool resized = Width(state.rect) != Width(rect_) || Height(state.rect) != Height(rect_);
    const bool moved = state.rect.left != rect_.left || state.rect.top != rect_.top;
    rect_ = state.rect;
    if (window_ == nullptr) {
        title_ = state.title;
        if (!Create()) {
            // A window nobody can see is no menu: say so and end, rather
            // than run on invisibly.
            std::fprintf(stderr, "autorun: the window cannot be shown on this display: %s\n", error_.c_str());
            std::fflush(stderr);
            std::_Exit(1);
        }
    } else {
        if (resized) {
            SDL_SetWindowSize(window_, std::max(1, Width(rect_)), std::max(1, Height(rect_)));
            if (!indexed_) {
                MakeTexture();
            }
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
    }
}

void SdlWindow::MarkDirty(const RECT& screen_rect) {
    const RECT r = Intersect(screen_rect, rect_);
    if (Empty(r)) {
        return;
    }
    if (!dirty()) {
        dirty_ = r;
        return;
    }
    dirty_ = {std::min(dirty_.left, r.left), std::min(dirty_.top, r.top), std::max(dirty_.right, r.right),
              std::max(dirty_.bottom, r.bottom)};
}

void SdlWindow::Flush(const Screen& screen) {
    if (window_ == nullptr || !shown_) {
        return;
    }
    if (indexed_) {
        FlushIndexed(screen);
        return;
    }
    const bool palette = screen.kind == DisplayKind::Palette;
    if (palette && std::memcmp(palette_, screen.system_palette, sizeof palette_) != 0) {
        // A new system palette changes the colour of every pixel already shown.
        std::memcpy(palette_, screen.system_palette, sizeof palette_);
        MarkAllDirty();
    }
    if (!dirty()) {
        return;
    }
    const RECT on_screen = Intersect(dirty_, RECT{0, 0, screen.width, screen.height});
    dirty_ = {0, 0, 0, 0};
    if (!Empty(on_screen)) {
        const int w = Width(rect_);
        SDL_Rect target = {on_screen.left - rect_.left, on_screen.top - rect_.top, Width(on_screen),
                           Height(on_screen)};
        if (palette) {
            uint32_t colours[256];
            for (int i = 0; i < 256; ++i) {
                const PALETTEENTRY& e = palette_[i];
                colours[i] = (uint32_t{e.peRed} << 16) | (uint32_t{e.peGreen} << 8) | e.peBlue;
            }
            for (int y = on_screen.top; y < on_screen.bottom; ++y) {
                const uint8_t* src = &screen.index[static_cast<size_t>(y) * screen.width + on_screen.left];
                uint32_t* dst = &staging_[static_cast<size_t>(y - rect_.top) * w + target.x];
                for (int x = 0; x < target.w; ++x) {
                    dst[x] = colours[src[x]];
                }
            }
            SDL_UpdateTexture(texture_, &target, &staging_[static_cast<size_t>(target.y) * w + target.x],
                              w * 4);
        } else {
            SDL_UpdateTexture(texture_, &target,
                              &screen.rgb[static_cast<size_t>(on_screen.top) * screen.width + on_screen.left],
                              screen.width * 4);
        }
    }
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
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
    const RECT on_screen = Intersect(dirty_, RECT{0, 0, screen.width, screen.height});
    dirty_ = {0, 0, 0, 0};
    if (!Empty(on_screen)) {
        indexed_->Put(screen, rect_, on_screen);
    }
}

}  // namespace autorun::platform::sdl
