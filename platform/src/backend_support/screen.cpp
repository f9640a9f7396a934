// The screen a backend shows (platform/backend.h): its size and kind, and
// the part of it whose pixels are kept.
#include <platform/backend.h>

#include <algorithm>

namespace autorun::platform {

// Resizing empties both pixel buffers and then lets Store allocate the one the display kind uses,
// for the whole screen or, when sparse, for nothing yet. Store moves the kept rectangle and
// carries over the pixels that the old and new ones share, and PixelRGB reads through that same
// rectangle. The generation rises whenever the layout changes, which tells the GDI shadow of the
// screen to start afresh.
void Screen::Resize(int w, int h, DisplayKind k, bool sparse_screen) {
    width = w > 0 ? w : 0;
    height = h > 0 ? h : 0;
    kind = k;
    sparse = sparse_screen;
    stored = {0, 0, 0, 0};
    rgb.clear();
    index.clear();
    ++generation;
    Store(sparse ? RECT{0, 0, 0, 0} : RECT{0, 0, width, height});
}

void Screen::Store(const RECT& area) {
    RECT r = {std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0), std::min<LONG>(area.right, width),
              std::min<LONG>(area.bottom, height)};
    // Every empty area becomes the same zero rectangle, so a second empty request matches the
    // stored one and returns early.
    if (r.left >= r.right || r.top >= r.bottom) r = {0, 0, 0, 0};
    if (r.left == stored.left && r.top == stored.top && r.right == stored.right && r.bottom == stored.bottom)
        return;
    ++generation;
    const size_t w = size_t(r.right - r.left), n = w * size_t(r.bottom - r.top);
    ScreenPixels new_rgb;
    std::vector<uint8_t> new_index;
    if (kind == DisplayKind::TrueColor)
        new_rgb.Reset(n);
    else
        new_index.assign(n, 0);
    // The rows both areas share move over.
    const LONG left = std::max(r.left, stored.left), right = std::min(r.right, stored.right);
    // With columns 0 to 100 stored and 50 to 150 wanted, columns 50 to 99 are shared and land at
    // column 0 of the new rows. At indexes by the old rectangle, so stored may change only after
    // this loop.
    for (LONG y = std::max(r.top, stored.top); y < std::min(r.bottom, stored.bottom) && left < right; ++y) {
        const size_t from = At(left, y), to = size_t(y - r.top) * w + size_t(left - r.left);
        if (kind == DisplayKind::TrueColor && from < rgb.size())
            std::copy_n(rgb.data() + from, right - left, new_rgb.data() + to);
        else if (kind == DisplayKind::Palette && from < index.size())
            std::copy_n(index.begin() + from, right - left, new_index.begin() + to);
    }
    std::swap(rgb, new_rgb);
    index.swap(new_index);
    stored = r;
}

uint32_t Screen::PixelRGB(int x, int y) const {
    if (!Stores(x, y)) return 0;
    const size_t at = At(x, y);
    if (kind == DisplayKind::TrueColor) return at < rgb.size() ? rgb[at] & 0xFFFFFF : 0;
    if (at >= index.size()) return 0;
    const PALETTEENTRY& e = system_palette[index[at]];
    return (uint32_t(e.peRed) << 16) | (uint32_t(e.peGreen) << 8) | e.peBlue;
}

}  // namespace autorun::platform
