// The transparent copy of a cell into a buffer: the hot loop of every redraw.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "sprite.h"

namespace {

// One pixel: the source byte unless it is the key. A select on a mask, no
// branch.
inline uint8_t Select(uint8_t d, uint8_t s, uint8_t key) {
    const uint8_t keep = static_cast<uint8_t>(-(s == key));  // 0xFF where transparent
    return static_cast<uint8_t>((d & keep) | (s & ~keep));
}

const int kBlock = 16;

// One block of fixed length, through local copies: compilers turn this
// into one wide load of each side, a compare and a blend, at -O2 already
// and without any question of aliasing.
inline void BlitBlock(uint8_t* dst, const uint8_t* src, uint8_t key) {
    uint8_t d[kBlock], s[kBlock];
    std::memcpy(d, dst, kBlock);
    std::memcpy(s, src, kBlock);
    for (int k = 0; k < kBlock; ++k) {
        d[k] = Select(d[k], s[k], key);
    }
    std::memcpy(dst, d, kBlock);
}

// One line. The select is idempotent (a second pass over the same bytes
// leaves them as the first one did), so the ragged end of a line of at
// least one block is one block ending at its last byte. It goes first: its
// store has left the store buffer by the time the main pass reads the
// bytes it shares with it.
inline void BlitLine(uint8_t* dst, const uint8_t* src, int n, uint8_t key) {
    if (n < kBlock) {
        for (int i = 0; i < n; ++i) {
            dst[i] = Select(dst[i], src[i], key);
        }
        return;
    }
    if (n % kBlock != 0) {
        BlitBlock(dst + n - kBlock, src + n - kBlock, key);
    }
    int i = 0;
    for (; i + 4 * kBlock <= n; i += 4 * kBlock) {
        BlitBlock(dst + i, src + i, key);
        BlitBlock(dst + i + kBlock, src + i + kBlock, key);
        BlitBlock(dst + i + 2 * kBlock, src + i + 2 * kBlock, key);
        BlitBlock(dst + i + 3 * kBlock, src + i + 3 * kBlock, key);
    }
    for (; i + kBlock <= n; i += kBlock) {
        BlitBlock(dst + i, src + i, key);
    }
}

bool HasPixels(const CDIBitmap* pBitmap) {
    return pBitmap->GetInfo() != NULL && pBitmap->m_pBits != NULL && pBitmap->GetWidth() > 0 &&
           pBitmap->GetHeight() > 0;
}

}  // namespace

void CSprite::TransparentBlit(CDIBitmap* pDest, int x, int y, int cx, int cy, int xs, int ys) {
    // Enabled means exactly TRUE, as the hit test reads it.
    if (m_bEnabled != TRUE || cx <= 0 || cy <= 0 || pDest == NULL) {
        return;
    }
    // A strip that failed to load, or a buffer without memory, has nothing
    // to copy from or to.
    if (!HasPixels(this) || !HasPixels(pDest)) {
        return;
    }
    // Clip the rectangle to the destination and, moving both sides alike,
    // to the strip; what remains lies inside both bitmaps.
    const int64_t dw = pDest->GetWidth(), dh = pDest->GetHeight();
    const int64_t sw = GetWidth(), sh = GetHeight();
    int64_t left = 0, top = 0, right = cx, bottom = cy;  // relative to (x, y) and (xs, ys)
    auto clip = [&](int64_t origin, int64_t extent, int64_t& lo, int64_t& hi) {
        if (origin + lo < 0) lo = -origin;
        if (origin + hi > extent) hi = extent - origin;
    };
    clip(x, dw, left, right);
    clip(xs, sw, left, right);
    clip(y, dh, top, bottom);
    clip(ys, sh, top, bottom);
    if (left >= right || top >= bottom) {
        return;
    }
    const int width = static_cast<int>(right - left);
    const int lines = static_cast<int>(bottom - top);
    const ptrdiff_t dstStride = pDest->GetStride();
    const ptrdiff_t srcStride = GetStride();
    // Rows are stored bottom-up: start at the rectangle's bottom line, the
    // first in memory, and step one stored row up per line.
    uint8_t* dst = pDest->GetPixelAddress(static_cast<int>(x + left), static_cast<int>(y + bottom - 1));
    const uint8_t* src = GetPixelAddress(static_cast<int>(xs + left), static_cast<int>(ys + bottom - 1));
    const uint8_t key = m_nKeyIndex;
    for (int j = 0; j < lines; ++j) {
        BlitLine(dst, src, width, key);
        dst += dstStride;
        src += srcStride;
    }
}
