// Copies between bitmaps attached to memory the test owns: clipping,
// tiling, row order, and that attached memory is never freed.
#include "imaging_env.h"

#include <cstdlib>
#include <cstring>

namespace autorun::test {
namespace {

const uint8_t kUntouched = 0xAA;  // never a source value (see SourceValue)

// The remainder is at most 169, or 0xA9, just below kUntouched, so a copied pixel can never be
// mistaken for an untouched one.
uint8_t SourceValue(int x, int y) {
    return static_cast<uint8_t>((x * 3 + y * 7) % 170);
}

std::vector<uint8_t> Header(int width, int height) {
    std::vector<uint8_t> block(DIB_HEADER_BLOCK_SIZE, 0);
    BITMAPINFOHEADER h = {};
    h.biSize = 40;
    h.biWidth = width;
    // A positive height makes the rows bottom-up, which Buffer::At relies on.
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = 8;
    std::memcpy(block.data(), &h, sizeof h);
    return block;
}

// Records every CopyBits call, then copies.
class RecordingBitmap : public CDIBitmap {
public:
    struct Call {
        int x, y, cx, cy, xs, ys;
        bool operator==(const Call& o) const {
            return x == o.x && y == o.y && cx == o.cx && cy == o.cy && xs == o.xs && ys == o.ys;
        }
    };
    std::vector<Call> calls;
    // Notes the arguments as the caller passed them, then does the real copy, so a test can check
    // both the calls and the pixels.
    void CopyBits(CDIBitmap* pDest, int xDest, int yDest, int cx, int cy, int xSrc, int ySrc) override {
        calls.push_back({xDest, yDest, cx, cy, xSrc, ySrc});
        CDIBitmap::CopyBits(pDest, xDest, yDest, cx, cy, xSrc, ySrc);
    }
};

// A bitmap over memory owned here, every byte (padding too) preset.
template <class Bitmap = CDIBitmap>
struct Buffer {
    // Declaration order matters: stride is initialised before memory, whose size depends on it,
    // and bmp is destroyed before the memory it points into.
    int width, height, stride;
    std::vector<uint8_t> memory;
    Bitmap bmp;
    // The stride rounds the width up to a multiple of 4: 37 pixels take 40 bytes, leaving 3 bytes
    // of padding per row that must stay at kUntouched.
    Buffer(int w, int h, bool source)
        : width(w), height(h), stride((w + 3) & ~3), memory(stride * h, kUntouched) {
        // A local header is enough because the bitmap keeps its own copy; the pixels are not
        // copied and so live in the member.
        std::vector<uint8_t> header = Header(w, h);
        EXPECT_TRUE(bmp.AttachBits(reinterpret_cast<BITMAPINFO*>(header.data()), memory.data()));
        if (source)
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) *bmp.GetPixelAddress(x, y) = SourceValue(x, y);
    }
    // Here y counts from the top while the memory starts with the bottom row. In a buffer 29 high
    // with stride 40, (0, 0) is at byte 28 * 40 = 1120. An x from width up to stride - 1 reads the
    // padding.
    uint8_t At(int x, int y) const { return memory[(height - 1 - y) * stride + x]; }
};

// Every byte of dest, padding included: the source value inside `r`,
// untouched elsewhere.
void ExpectCopiedExactly(const Buffer<>& dest, const RECT& r) {
    for (int y = 0; y < dest.height; ++y)
        for (int x = 0; x < dest.stride; ++x) {
            // The same (x, y) is used for source and destination, so this fits only copies that
            // keep their position. An empty rectangle means that nothing at all may have changed.
            bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
            ASSERT_EQ(dest.At(x, y), inside ? SourceValue(x, y) : kUntouched) << x << "," << y;
        }
}

struct RectCase {
    const char* name;
    bool null;
    RECT rect;
    RECT copied;
    // Makes a failing test print the case name instead of the raw bytes of the struct.
    friend void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }
};

class CopyRectTest : public ImagingTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(CopyRectTest, CopiesTheClippedRectangleOnly) {
    Buffer<> src(37, 29, true);
    Buffer<> dest(37, 29, false);
    src.bmp.CopyRectTo(GetParam().null ? NULL : &GetParam().rect, &dest.bmp);
    ExpectCopiedExactly(dest, GetParam().copied);
}

// The last RECT of each case is the part expected to arrive. PastRightAndBottom asks for (30,
// 25)-(60, 90) in a 37 x 29 bitmap, so only 7 x 4 pixels are copied, and they stay at their own
// coordinates.
INSTANTIATE_TEST_SUITE_P(
    Rects, CopyRectTest,
    ::testing::Values(RectCase{"Null", true, {}, {0, 0, 37, 29}},
                      RectCase{"Inside", false, {10, 20, 30, 25}, {10, 20, 30, 25}},
                      RectCase{"PastRightAndBottom", false, {30, 25, 60, 90}, {30, 25, 37, 29}},
                      RectCase{"PastLeftAndTop", false, {-5, -3, 4, 2}, {0, 0, 4, 2}},
                      RectCase{"Outside", false, {40, 0, 50, 10}, {0, 0, 0, 0}},
                      RectCase{"Empty", false, {5, 5, 5, 9}, {0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<RectCase>& info) { return std::string(info.param.name); });

struct TileCase {
    const char* name;
    int srcW, srcH;
    bool null;
    RECT rect;
    int destW, destH;
    friend void PrintTo(const TileCase& c, std::ostream* os) { *os << c.name; }
};

class TileTest : public ImagingTest, public ::testing::WithParamInterface<TileCase> {};

TEST_P(TileTest, RepeatsTheSourceFromTheTopLeft) {
    const TileCase& c = GetParam();
    Buffer<> src(c.srcW, c.srcH, true);
    Buffer<> dest(c.destW, c.destH, false);
    src.bmp.TileTo(c.null ? NULL : &c.rect, &dest.bmp);
    // A null rectangle stands for the whole source as the tile.
    RECT s = c.null ? RECT{0, 0, c.srcW, c.srcH} : c.rect;
    int tw = s.right - s.left, th = s.bottom - s.top;
    for (int y = 0; y < c.destH; ++y)
        for (int x = 0; x < dest.stride; ++x) {
            // The remainder finds the place within the tile. With the rectangle (10, 10)-(20, 20),
            // destination x = 25 shows source column 10 + 25 % 10 = 15. Columns beyond the width
            // are padding and must be untouched.
            uint8_t want = x < c.destW ? SourceValue(s.left + x % tw, s.top + y % th) : kUntouched;
            ASSERT_EQ(dest.At(x, y), want) << x << "," << y;
        }
}

// The sizes cover tiles cut off at the edges, a tile smaller than its source, a single exact fit
// and a source larger than the destination.
INSTANTIATE_TEST_SUITE_P(Tiles, TileTest,
                         ::testing::Values(TileCase{"CutAtRightAndBottom", 100, 50, true, {}, 250, 120},
                                           TileCase{"SmallRect", 640, 480, false, {10, 10, 20, 20}, 640, 480},
                                           TileCase{"SameSize", 123, 45, true, {}, 123, 45},
                                           TileCase{"LargerSource", 90, 90, true, {}, 61, 33}),
                         [](const ::testing::TestParamInfo<TileCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ImagingTest, TilesGoThroughCopyBitsOncePerTile) {
    Buffer<RecordingBitmap> src(100, 50, true);
    Buffer<> dest(250, 120, false);
    src.bmp.TileTo(NULL, &dest.bmp);
    using C = RecordingBitmap::Call;
    // Tiles run left to right, then down. A width of 250 splits into 100, 100 and 50, and a height
    // of 120 into 50, 50 and 20; the cut is made in the size passed on, while the source origin
    // stays at (0, 0).
    std::vector<C> want = {{0, 0, 100, 50, 0, 0},   {100, 0, 100, 50, 0, 0},   {200, 0, 50, 50, 0, 0},
                           {0, 50, 100, 50, 0, 0},  {100, 50, 100, 50, 0, 0},  {200, 50, 50, 50, 0, 0},
                           {0, 100, 100, 20, 0, 0}, {100, 100, 100, 20, 0, 0}, {200, 100, 50, 20, 0, 0}};
    EXPECT_TRUE(src.bmp.calls == want);

    src.bmp.calls.clear();
    RECT r = {10, 10, 20, 20};
    Buffer<> big(640, 480, false);
    src.bmp.TileTo(&r, &big.bmp);  // 10 x 10 tiles of the source's (10, 10) to (19, 19)
    ASSERT_EQ(src.bmp.calls.size(), 64u * 48u);
    // The last tile starts one tile short of the corner, at (640 - 10, 480 - 10), and reads from
    // the rectangle's own origin.
    EXPECT_TRUE((src.bmp.calls.back() == C{630, 470, 10, 10, 10, 10}));

    src.bmp.calls.clear();
    // The source is 100 wide, so nothing of this rectangle lies inside it and no copy may be made.
    RECT outside = {200, 0, 300, 10};
    src.bmp.TileTo(&outside, &big.bmp);
    EXPECT_TRUE(src.bmp.calls.empty());
}

TEST_F(ImagingTest, CopyBitsWritesTheBottomRowFirst) {
    // Within one bitmap, copying rows 0-2 down by one row only comes out
    // right when the bottom row goes first.
    Buffer<> b(8, 6, true);
    // Row 2 goes to row 3, then 1 to 2, then 0 to 1. Starting at the top would overwrite row 1
    // before it was read and spread row 0 over all three rows.
    b.bmp.CopyBits(&b.bmp, 0, 1, 8, 3, 0, 0);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(b.At(x, 0), SourceValue(x, 0));
        EXPECT_EQ(b.At(x, 1), SourceValue(x, 0));
        EXPECT_EQ(b.At(x, 2), SourceValue(x, 1));
        EXPECT_EQ(b.At(x, 3), SourceValue(x, 2));
        // Row 4 lies just below the copied area and row 0 just above it; both must keep their
        // values.
        EXPECT_EQ(b.At(x, 4), SourceValue(x, 4));
    }
}

TEST_F(ImagingTest, CopyBitsOfNothingWritesNothing) {
    Buffer<> src(16, 16, true);
    Buffer<> dest(16, 16, false);
    // Zero and negative sizes, alone and combined with a valid one; none may write a byte, padding
    // included.
    const int sizes[][2] = {{0, 5}, {5, 0}, {5, -2}, {0, 0}, {-3, 4}};
    for (const auto& s : sizes) src.bmp.CopyBits(&dest.bmp, 2, 2, s[0], s[1], 0, 0);
    ExpectCopiedExactly(dest, RECT{0, 0, 0, 0});
}

TEST_F(ImagingTest, AttachedMemoryOutlivesTheBitmap) {
    std::vector<uint8_t> header = Header(10, 4);
    // A row of 10 pixels takes 12 bytes, and there are 4 rows. The block comes from malloc so that
    // the test itself decides when it is freed.
    BYTE* pixels = static_cast<BYTE*>(std::malloc(12 * 4));
    std::memset(pixels, 7, 12 * 4);
    auto* bmp = new CDIBitmap;
    ASSERT_TRUE(bmp->AttachBits(reinterpret_cast<BITMAPINFO*>(header.data()), pixels));
    // Byte 4 is the low byte of biWidth, so a bitmap still reading the caller's header would
    // report a width of 99.
    header[4] = 99;  // the object keeps its own copy of the header
    EXPECT_EQ(bmp->GetWidth(), 10);
    EXPECT_NE(static_cast<void*>(bmp->GetInfo()), static_cast<void*>(header.data()));
    EXPECT_EQ(bmp->m_bOwnsBits, FALSE);
    // Attaching bits creates neither a palette nor a one-to-one table.
    EXPECT_EQ(bmp->GetPalette(), nullptr);
    EXPECT_EQ(bmp->GetOneToOneTable(), nullptr);
    *bmp->GetPixelAddress(9, 0) = 42;
    delete bmp;
    // Still ours: a use after free or double free here shows under ASan.
    EXPECT_EQ(pixels[3 * 12 + 9], 42);
    // Writing as well as reading after the delete checks that the block is still allocated.
    pixels[0] = 1;
    std::free(pixels);
}

}  // namespace
}  // namespace autorun::test
