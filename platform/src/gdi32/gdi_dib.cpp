// CreateDIBSection for 8-bit sections.
#include "gdi32/gdi_state.h"

#include <new>

using namespace autorun::platform::gdi;

namespace {

// Far beyond any picture on a disc, small enough that the pixel block and
// stride arithmetic cannot overflow.
constexpr int64_t kMaxDimension = 1 << 15;
constexpr int64_t kMaxBytes = int64_t(256) << 20;

}  // namespace

HBITMAP WINAPI CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits, HANDLE hSection,
                                DWORD offset) {
    (void)offset;
    if (ppvBits) *ppvBits = nullptr;
    if (!pbmi || hSection) return nullptr;  // file-mapped sections are not offered
    const BITMAPINFOHEADER& h = pbmi->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > 1024 || h.biPlanes != 1 || h.biBitCount != 8 ||
        h.biCompression != BI_RGB || h.biClrUsed > 256)
        return nullptr;
    int64_t width = h.biWidth, height = h.biHeight;
    bool top_down = height < 0;
    if (top_down) height = -height;
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) return nullptr;
    int64_t stride = (width + 3) & ~int64_t(3);
    if (stride * height > kMaxBytes) return nullptr;

    const unsigned count = h.biClrUsed ? h.biClrUsed : 256;
    const uint8_t* table = reinterpret_cast<const uint8_t*>(pbmi) + h.biSize;
    auto bitmap = std::make_unique<Bitmap>();
    if (usage == DIB_RGB_COLORS) {
        const RGBQUAD* colors = reinterpret_cast<const RGBQUAD*>(table);
        for (unsigned i = 0; i < count; ++i)
            bitmap->colors[i] = RGBQUAD{colors[i].rgbBlue, colors[i].rgbGreen, colors[i].rgbRed, 0};
    } else if (usage == DIB_PAL_COLORS) {
        // Colour i is the entry the i-th index names in the DC's palette,
        // fixed now; an index past the palette's end gives black.
        Dc* dc = FindDc(hdc);
        if (!dc) return nullptr;
        Palette* pal = FindPalette(dc->palette);
        if (!pal) pal = FindPalette(StockObject(DEFAULT_PALETTE));
        const WORD* indices = reinterpret_cast<const WORD*>(table);
        for (unsigned i = 0; i < count; ++i) {
            WORD at = indices[i];
            if (at < pal->entries.size()) {
                const PALETTEENTRY& e = pal->entries[at];
                bitmap->colors[i] = RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0};
            }
        }
    } else {
        return nullptr;
    }

    size_t bytes = size_t(stride * height);
    bitmap->bits.reset(new (std::nothrow) uint8_t[bytes]());
    if (!bitmap->bits) return nullptr;
    bitmap->width = int(width);
    bitmap->height = int(height);
    bitmap->top_down = top_down;
    bitmap->stride = size_t(stride);
    void* bits = bitmap->bits.get();
    HBITMAP handle = Register(std::move(bitmap));
    if (ppvBits) *ppvBits = bits;
    return handle;
}
