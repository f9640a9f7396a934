// The BMP reader: what it makes of good files, and that it refuses every
// file it cannot serve with its message, leaving the object as it was.
#include "bmp_builder.h"
#include "imaging_env.h"

#include <cstring>

namespace autorun::test {
namespace {

// Checks geometry, colours and pixels of a bitmap read from `layout`.
void ExpectMatches(const CDIBitmap& bmp, const BmpLayout& layout) {
    // The count splits the table check below: entries under n must hold the builder's colours, the
    // rest must be black.
    const int n = LayoutColors(layout);
    // A failed ASSERT leaves this helper only, which keeps the dereferences below from running on
    // null while the calling test goes on.
    ASSERT_NE(bmp.GetInfo(), nullptr);
    EXPECT_EQ(bmp.GetInfo()->bmiHeader.biSize, 40u);
    EXPECT_EQ(bmp.GetWidth(), layout.width);
    EXPECT_EQ(bmp.GetHeight(), layout.height);
    EXPECT_EQ(bmp.GetNumColors(), n);
    // Rows are padded to a multiple of four bytes: width 5 gives 8, width 641 gives 644.
    EXPECT_EQ(bmp.GetStride(), (layout.width + 3) / 4 * 4);
    const RGBQUAD* table = bmp.GetColorTable();
    // The loop runs over all 256 entries even for a 16-colour file, because the table in memory is
    // full size whatever the file holds.
    for (int i = 0; i < 256; ++i) {
        SCOPED_TRACE(i);
        if (i < n) {
            EXPECT_EQ(table[i].rgbBlue, TableBlue(i));
            EXPECT_EQ(table[i].rgbGreen, TableGreen(i));
            EXPECT_EQ(table[i].rgbRed, TableRed(i));
        } else {
            EXPECT_EQ(table[i].rgbBlue | table[i].rgbGreen | table[i].rgbRed, 0);
        }
    }
    // Here y counts from the top, as in PatternPixel; GetPixelAddress has to turn that into the
    // bottom-up storage order.
    for (int y = 0; y < layout.height; ++y)
        for (int x = 0; x < layout.width; ++x)
            ASSERT_EQ(*bmp.GetPixelAddress(x, y), PatternPixel(x, y, n)) << x << "," << y;
}

struct GoodCase {
    const char* name;
    BmpLayout layout;
    // gtest finds this by argument-dependent lookup and prints the case name instead of the raw
    // bytes of the struct.
    friend void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }
};

class ReaderGoodTest : public ImagingTest, public ::testing::WithParamInterface<GoodCase> {};

TEST_P(ReaderGoodTest, ReadsHeaderColoursAndPixels) {
    const BmpLayout& layout = GetParam().layout;
    CDIBitmap bmp;
    ASSERT_TRUE(ReadFromMemory(&bmp, BuildBmp(layout)));
    EXPECT_TRUE(Messages().empty());
    ExpectMatches(bmp, layout);
    // The object owns the pixels it has read, and no path is set below, since the data came from a
    // stream and not through Load.
    EXPECT_EQ(bmp.m_bOwnsBits, TRUE);
    ASSERT_NE(bmp.GetPalette(), nullptr);
    EXPECT_EQ(bmp.GetPalette()->GetEntryCount(), LayoutColors(layout));
    EXPECT_TRUE(bmp.m_strPath.IsEmpty());
}

// Starts from the default good file, 5 by 3 with 8 bits, and applies one change. Lambdas without
// captures convert to the function pointer, so a case can be written in place within the Values
// list.
BmpLayout Layout(void (*change)(BmpLayout&)) {
    BmpLayout l;
    change(l);
    return l;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReaderGoodTest,
    ::testing::Values(GoodCase{"Plain", BmpLayout{}},  // biClrUsed 0: 256 colours
                      GoodCase{"Used16", Layout([](BmpLayout& l) { l.clrUsed = 16; })},
                      GoodCase{"Used256", Layout([](BmpLayout& l) { l.clrUsed = 256; })},
                      GoodCase{"Used1", Layout([](BmpLayout& l) { l.clrUsed = 1; })},
                      GoodCase{"GapBeforePixels", Layout([](BmpLayout& l) { l.gap = 37; })},
                      GoodCase{"SizeImageIgnored", Layout([](BmpLayout& l) { l.sizeImage = 7; })},
                      GoodCase{"Core", Layout([](BmpLayout& l) { l.core = true; })},
                      GoodCase{"Width641", Layout([](BmpLayout& l) {
                                   // 641 is one more than a multiple of four, so each row ends in
                                   // three padding bytes.
                                   l.width = 641;
                                   l.height = 2;
                               })}),
    [](const ::testing::TestParamInfo<GoodCase>& info) { return std::string(info.param.name); });

// Writers that leave bfSize at 0, or at the size of the headers alone (as in
// the BMP suite's pal8os2-sz, pal8os2-hs and pal8os2v2-40sz), still store
// every row: the rows the header needs are read when the file holds them.
INSTANTIATE_TEST_SUITE_P(
    BfSizeUnderstated, ReaderGoodTest,
    ::testing::Values(GoodCase{"Zero", Layout([](BmpLayout& l) { l.bfSize = 0; })},
                      GoodCase{"HeadersOnly", Layout([](BmpLayout& l) { l.bfSize = 14 + 40; })},
                      GoodCase{"CoreHeadersOnly", Layout([](BmpLayout& l) {
                                   l.core = true;
                                   // The size of the two headers alone, 26 bytes, which ends
                                   // before the colour table starts.
                                   l.bfSize = 14 + 12;
                               })},
                      GoodCase{"BelowOffset", Layout([](BmpLayout& l) { l.bfSize = 100; })},
                      GoodCase{"OneByteShort", Layout([](BmpLayout& l) { l.bfSize = 14 + 40 + 1024 + 23; })},
                      GoodCase{"OneRowShortWithGap", Layout([](BmpLayout& l) {
                                   l.gap = 9;
                                   // Headers, table and gap, then 16 bytes of pixels: two of the
                                   // three 8-byte rows fall within bfSize, yet all three must be
                                   // read.
                                   l.bfSize = 14 + 40 + 1024 + 9 + 16;
                               })}),
    [](const ::testing::TestParamInfo<GoodCase>& info) { return std::string(info.param.name); });

TEST_F(ImagingTest, Used16ReadsSixtyFourTableBytesThenPixelsAtTheOffset) {
    // The bytes right after the 16 entries are pixel bytes, not colours:
    // a 17th entry read from there would not be black.
    BmpLayout l;
    l.clrUsed = 16;
    std::vector<uint8_t> bytes = BuildBmp(l);
    // File header, info header, 16 entries of 4 bytes and 3 rows of 8 bytes: 142 in all. A builder
    // that wrote a full table would make the check below meaningless.
    ASSERT_EQ(bytes.size(), 14u + 40 + 64 + 8 * 3);
    CDIBitmap bmp;
    ASSERT_TRUE(ReadFromMemory(&bmp, bytes));
    EXPECT_EQ(bmp.GetPalette()->GetEntryCount(), 16);
    EXPECT_EQ(bmp.GetColorTable()[16].rgbRed | bmp.GetColorTable()[16].rgbGreen, 0);
}

TEST_F(ImagingTest, TrailingBytesReadUpToBfSize) {
    BmpLayout l;
    std::vector<uint8_t> bytes = BuildBmp(l);
    // The builder's file ends with its 3 rows of 8 bytes, so the pixels start 24 bytes before the
    // end.
    const size_t offBits = bytes.size() - 8 * 3;
    bytes.resize(bytes.size() + 100, 0x5A);
    // The size field is the little-endian 32-bit value at byte 2 of the file header.
    for (int i = 0; i < 4; ++i)  // bfSize covers the extra bytes
        bytes[2 + i] = static_cast<uint8_t>(bytes.size() >> (8 * i));
    CDIBitmap bmp;
    ASSERT_TRUE(ReadFromMemory(&bmp, bytes));
    // The image itself needs 24 bytes; the 100 filler bytes after it must be in the buffer too,
    // because bfSize counts them.
    EXPECT_EQ(0, std::memcmp(bmp.m_pBits + 24, bytes.data() + offBits + 24, 100));
}

TEST_F(ImagingTest, CoreHeaderBecomesInfoHeader) {
    BmpLayout l;
    l.core = true;
    // 300 does not fit in one byte, so both bytes of the 16-bit core width have to be read.
    l.width = 300;
    l.height = 2;
    CDIBitmap bmp;
    ASSERT_TRUE(ReadFromMemory(&bmp, BuildBmp(l)));
    const BITMAPINFOHEADER& h = bmp.GetInfo()->bmiHeader;
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, 300);
    EXPECT_EQ(h.biHeight, 2);
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, 8);
    EXPECT_EQ(h.biCompression, 0u);
    EXPECT_EQ(h.biSizeImage, 0u);
    EXPECT_EQ(h.biXPelsPerMeter, 0);
    EXPECT_EQ(h.biYPelsPerMeter, 0);
    EXPECT_EQ(h.biClrUsed, 0u);
    EXPECT_EQ(h.biClrImportant, 0u);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(bmp.GetColorTable()[i].rgbReserved, 0) << i;
}

TEST_F(ImagingTest, ColourCountFollowsClrUsedOrTheBitCount) {
    struct Case {
        bool core;
        WORD bits;
        DWORD clrUsed;
        int expected;
    };
    // A core header has no biClrUsed: the bytes where it would lie are ignored.
    const Case cases[] = {
        {false, 8, 0, 256},  {false, 8, 16, 16}, {false, 24, 0, 0}, {false, 24, 7, 7},
        {false, 1, 0, 2},    {false, 4, 0, 16},  {true, 1, 300, 2}, {true, 4, 300, 16},
        {true, 8, 300, 256}, {true, 24, 300, 0}, {false, 16, 0, 0}, {false, 32, 0, 0},
    };
    for (const Case& c : cases) {
        // The block is a full 40 bytes even for a core header, leaving room for the misleading
        // values planted below.
        std::vector<uint8_t> block(sizeof(BITMAPINFOHEADER), 0);
        if (c.core) {
            BITMAPCOREHEADER h = {};
            h.bcSize = sizeof h;
            h.bcPlanes = 1;
            h.bcBitCount = c.bits;
            std::memcpy(block.data(), &h, sizeof h);
            // Where an info header keeps its bit count and colour count.
            block[14] = 8;
            // Offset 32 is where biClrUsed lies in an info header. A count that took a core header
            // for an info header would return 300 here, not the 2, 16, 256 or 0 the cases expect.
            std::memcpy(block.data() + 32, &c.clrUsed, sizeof c.clrUsed);
        } else {
            BITMAPINFOHEADER h = {};
            h.biSize = sizeof h;
            h.biBitCount = c.bits;
            h.biClrUsed = c.clrUsed;
            std::memcpy(block.data(), &h, sizeof h);
        }
        const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(block.data());
        EXPECT_EQ(DIBColorCount(header), c.expected) << c.core << " " << c.bits << " " << c.clrUsed;
        if (c.core) {
            // Exactly the 12 bytes of a core header: nothing past them is read.
            std::vector<uint8_t> alone(block.begin(), block.begin() + sizeof(BITMAPCOREHEADER));
            // Asks for a capacity of just the 12 bytes, so that a read past the header leaves the
            // allocation and a memory checker can report it.
            alone.shrink_to_fit();
            EXPECT_EQ(DIBColorCount(reinterpret_cast<const BITMAPINFOHEADER*>(alone.data())), c.expected);
        }
    }
}

TEST_F(ImagingTest, Width641HasStride644AndBottomUpRows) {
    BmpLayout l;
    l.width = 641;
    l.height = 3;
    CDIBitmap bmp;
    ASSERT_TRUE(ReadFromMemory(&bmp, BuildBmp(l)));
    EXPECT_EQ(bmp.GetStride(), 644);
    // Rows are stored bottom up: of three rows, the top one lies last at 2 * 644 = 1288, and the
    // bottom one, y = 2, starts at offset 0.
    EXPECT_EQ(bmp.GetPixelAddress(0, 0), bmp.m_pBits + 2 * 644);
    EXPECT_EQ(bmp.GetPixelAddress(640, 2), bmp.m_pBits + 640);
}

TEST_F(ImagingTest, ReadsFromTheStreamPosition) {
    BmpLayout l;
    l.gap = 3;
    std::vector<uint8_t> image = BuildBmp(l);
    // The image sits between 123 bytes of other data and 50 trailing ones. Its bfOffBits counts
    // from its own file header, so the pixels lie at 123 + 1081 = 1204 in the stream; an offset
    // taken from the start of the stream would hit the wrong bytes.
    std::vector<uint8_t> bytes(123 + image.size() + 50, 0x99);
    std::memset(bytes.data(), 0x42, 123);  // no "BM" at the start
    std::memcpy(bytes.data() + 123, image.data(), image.size());
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    file.Seek(123, CFile::begin);
    CDIBitmap bmp;
    ASSERT_TRUE(bmp.Read(&file));
    ExpectMatches(bmp, l);
}

TEST_F(ImagingTest, PixelsPastTheColourCountStayInsideTheTable) {
    BmpLayout l;
    l.clrUsed = 16;
    // With 16 colours the valid values are 0 to 15; 200 and 255 both fall in the zeroed part of
    // the table.
    l.pixels = {{0, 0, 200}, {4, 2, 255}};
    CDIBitmap bmp;
    ASSERT_TRUE(ReadFromMemory(&bmp, BuildBmp(l)));
    // Both map to the palette entry nearest black, like the zeroed entries.
    const UINT black = bmp.GetPalette()->GetNearestPaletteIndex(RGB(0, 0, 0));
    EXPECT_LT(black, 16u);
    EXPECT_EQ(*bmp.GetPixelAddress(0, 0), black);
    EXPECT_EQ(*bmp.GetPixelAddress(4, 2), black);
    // A pixel beside a replaced one keeps its own valid value.
    EXPECT_EQ(*bmp.GetPixelAddress(1, 0), PatternPixel(1, 0, 16));
}

// ---- refusals

struct BadCase {
    const char* name;
    BmpLayout layout;
    // Compared as a whole string, so the final full stop in the core table message counts.
    const char* message;
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

const char kNot8Bit[] = "Only 8-bit bitmaps can be read";
const char kCompressed[] = "Compressed bitmaps cannot be read";
const char kTooManyColors[] = "The color table has more than 256 entries";
const char kBadSize[] = "The bitmap's width and height must be positive (top-down bitmaps cannot be read)";
const char kTooLarge[] = "The bitmap is too large";
const char kOffsetPastEnd[] = "The bitmap data starts beyond the end of the file";
const char kOffsetAtEnd[] = "The bitmap data starts at the end of the file";

// Each entry damages the default good file in one respect. Truncation is counted in bytes from the
// file's start: 14 for the file header, 40 or 12 for the info or core header, then 4 or 3 for each
// colour, then 24 of pixels.
std::vector<BadCase> BadCases() {
    auto with = [](void (*change)(BmpLayout&)) { return Layout(change); };
    return {
        {"Empty", with([](BmpLayout& l) { l.truncateTo = 0; }), "Error reading file header"},
        {"ShortFileHeader", with([](BmpLayout& l) { l.truncateTo = 13; }), "Error reading file header"},
        {"ShortInfoHeader", with([](BmpLayout& l) { l.truncateTo = 14 + 39; }),
         "Error reading header information"},
        {"ShortCoreHeader", with([](BmpLayout& l) {
             l.core = true;
             // 44 bytes hold a whole core header, which ends at 26, but not the 40 bytes of an
             // info header. The refusal still comes at the header step, not at the colour table.
             l.truncateTo = 14 + 30;
         }),
         "Error reading header information"},
        {"Header0", with([](BmpLayout& l) { l.headerSize = 0; }), "Unknown DIB format"},
        {"Header64", with([](BmpLayout& l) { l.headerSize = 64; }), "Unknown DIB format"},
        {"Header108", with([](BmpLayout& l) { l.headerSize = 108; }), "Unknown DIB format"},
        {"Header124", with([](BmpLayout& l) { l.headerSize = 124; }), "Unknown DIB format"},
        {"ShortCoreTable", with([](BmpLayout& l) {
             l.core = true;
             // One hundred whole 3-byte entries and one byte of the next.
             l.truncateTo = 14 + 12 + 3 * 100 + 1;
         }),
         "Error reading color table data."},
        {"ShortTable", with([](BmpLayout& l) { l.truncateTo = 14 + 40 + 4 * 255; }),
         "Error reading color table"},
        {"TableCutInsideAnEntry", with([](BmpLayout& l) {
             l.clrUsed = 16;
             // Nine whole entries and half of the tenth, so the cut is not on an entry boundary.
             l.truncateTo = 14 + 40 + 4 * 9 + 2;
         }),
         "Error reading color table"},
        // The file holds 100 entries and its pixels: fewer bytes than 200
        // entries need.
        {"UsedClaimsMoreThanTheFileHolds", with([](BmpLayout& l) {
             l.clrUsed = 200;
             // 100 entries and the pixels make 424 bytes, while 200 entries take 800.
             l.tableEntries = 100;
         }),
         "Error reading color table"},
        {"ShortPixels", with([](BmpLayout& l) { l.truncateTo = 14 + 40 + 1024 + 23; }),
         "Error reading bitmap data"},
        {"HugeBfSize", with([](BmpLayout& l) { l.bfSize = 0xFFFFFFF0; }), "Error reading bitmap data"},
        {"Bits1", with([](BmpLayout& l) { l.bitCount = 1; }), kNot8Bit},
        {"Bits4", with([](BmpLayout& l) { l.bitCount = 4; }), kNot8Bit},
        {"Bits24", with([](BmpLayout& l) { l.bitCount = 24; }), kNot8Bit},
        {"CoreBits4", with([](BmpLayout& l) {
             l.core = true;
             l.bitCount = 4;
         }),
         kNot8Bit},
        {"Rle8", with([](BmpLayout& l) { l.compression = 1; }), kCompressed},
        {"Bitfields", with([](BmpLayout& l) { l.compression = 3; }), kCompressed},
        {"Used257", with([](BmpLayout& l) { l.clrUsed = 257; }), kTooManyColors},
        {"UsedHuge", with([](BmpLayout& l) {
             // Times 4 bytes this wraps to 4 in 32 bits, so the count must be checked before a
             // table size is computed from it.
             l.clrUsed = 0x40000001;
             l.tableEntries = 0;
         }),
         kTooManyColors},
        {"UsedNegative", with([](BmpLayout& l) {
             // Read as a signed number this is -1, which would pass a signed test against 256.
             l.clrUsed = 0xFFFFFFFF;
             l.tableEntries = 0;
         }),
         kTooManyColors},
        {"Width0", with([](BmpLayout& l) { l.width = 0; }), kBadSize},
        {"Height0", with([](BmpLayout& l) { l.height = 0; }), kBadSize},
        {"TopDown", with([](BmpLayout& l) { l.height = -3; }), kBadSize},
        {"NegativeWidth", with([](BmpLayout& l) { l.width = -5; }), kBadSize},
        {"CoreWidth0", with([](BmpLayout& l) {
             l.core = true;
             l.width = 0;
         }),
         kBadSize},
        {"WidthOverflows", with([](BmpLayout& l) {
             // Rounding this width up to a multiple of four goes past the largest signed 32-bit
             // value.
             l.width = 0x7FFFFFFE;
             l.height = 1;
         }),
         kTooLarge},
        {"AreaOverflows", with([](BmpLayout& l) {
             // The area is 2 to the power 32, which wraps to 0 in 32-bit arithmetic.
             l.width = 65536;
             l.height = 65536;
         }),
         kTooLarge},
        {"OffsetPastEnd", with([](BmpLayout& l) { l.bfOffBits = 100000; }), kOffsetPastEnd},
        {"OffsetAtEnd", with([](BmpLayout& l) { l.bfOffBits = 14 + 40 + 1024 + 24; }), kOffsetAtEnd},
        {"CutAtOffset", with([](BmpLayout& l) { l.truncateTo = 14 + 40 + 1024; }), kOffsetAtEnd},
        // An understated bfSize is no excuse for missing rows.
        {"BfSizeZeroRowsShort", with([](BmpLayout& l) {
             l.bfSize = 0;
             // One byte short of the 24 that the three rows need.
             l.truncateTo = 14 + 40 + 1024 + 23;
         }),
         "Error reading bitmap data"},
        {"BfSizeBelowOffsetRowsShort", with([](BmpLayout& l) {
             l.bfSize = 100;
             // Only one of the three rows is present.
             l.truncateTo = 14 + 40 + 1024 + 8;
         }),
         "Error reading bitmap data"},
    };
}

class ReaderBadTest : public ImagingTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(ReaderBadTest, RefusesWithItsMessageAndChangesNothing) {
    BmpLayout good;
    // 32 colours set the earlier bitmap apart from the default 256 and fix the number of palette
    // entries compared below.
    good.clrUsed = 32;
    // The case name is part of the file name, so cases do not overwrite each other's file.
    std::string goodPath = WriteTempFile(std::string("earlier_") + GetParam().name + ".bmp", BuildBmp(good));
    CDIBitmap bmp;
    ASSERT_TRUE(bmp.Load(goodPath.c_str()));
    ClearMessages();
    // The pointers show whether a failed read swapped a block; the copies made after them show
    // whether it wrote into one in place. Both are needed to prove that nothing changed.
    const BITMAPINFO* info = bmp.m_pInfo;
    const BYTE* bits = bmp.m_pBits;
    const CBitmapPalette* palette = bmp.m_pPalette;
    const BITMAPINFO* oneToOne = bmp.m_pOneToOneTable;
    std::vector<uint8_t> header(reinterpret_cast<const uint8_t*>(info),
                                reinterpret_cast<const uint8_t*>(info) + DIB_HEADER_BLOCK_SIZE);
    std::vector<uint8_t> pixels(bits, bits + bmp.GetHeight() * bmp.GetStride());
    PALETTEENTRY before[32];
    ASSERT_EQ(palette->GetPaletteEntries(0, 32, before), 32u);

    // The read goes into an object that already holds a bitmap, so a reader that released or
    // filled members before its last check would be caught.
    EXPECT_FALSE(ReadFromMemory(&bmp, BuildBmp(GetParam().layout)));
    // Comparing the whole list also proves that exactly one message was shown.
    EXPECT_EQ(Messages(), std::vector<std::string>{GetParam().message});

    EXPECT_EQ(bmp.m_pInfo, info);
    EXPECT_EQ(bmp.m_pBits, bits);
    EXPECT_EQ(bmp.m_pPalette, palette);
    EXPECT_EQ(bmp.m_pOneToOneTable, oneToOne);
    EXPECT_EQ(bmp.m_bOwnsBits, TRUE);
    EXPECT_STREQ(bmp.m_strPath, goodPath.c_str());
    EXPECT_EQ(0, std::memcmp(bmp.m_pInfo, header.data(), header.size()));
    EXPECT_EQ(0, std::memcmp(bmp.m_pBits, pixels.data(), pixels.size()));
    PALETTEENTRY after[32];
    ASSERT_EQ(bmp.m_pPalette->GetPaletteEntries(0, 32, after), 32u);
    EXPECT_EQ(0, std::memcmp(before, after, sizeof before));
}

INSTANTIATE_TEST_SUITE_P(Files, ReaderBadTest, ::testing::ValuesIn(BadCases()),
                         [](const ::testing::TestParamInfo<BadCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ImagingTest, FailedLoadKeepsTheEarlierBitmapAndPath) {
    BmpLayout l;
    std::vector<uint8_t> bytes = BuildBmp(l);
    std::string good = WriteTempFile("load_good.bmp", bytes);
    // Takes 5 bytes off the last 8-byte row, leaving 19 of the 24 pixel bytes while the headers
    // and table stay whole.
    bytes.resize(bytes.size() - 5);
    std::string truncated = WriteTempFile("load_truncated.bmp", bytes);
    std::string missing = std::string(AUTORUN_BINARY_DIR) + "/tests/imaging/no_such_file.bmp";

    CDIBitmap bmp;
    // On an empty object a failed Load must leave both the bitmap and the path empty.
    EXPECT_FALSE(bmp.Load(missing.c_str()));
    EXPECT_EQ(bmp.m_pInfo, nullptr);
    EXPECT_TRUE(bmp.m_strPath.IsEmpty());
    ASSERT_TRUE(bmp.Load(good.c_str()));
    EXPECT_STREQ(bmp.m_strPath, good.c_str());
    EXPECT_TRUE(Messages().empty());

    // Now the object holds a bitmap, so both kinds of failure have to leave it and its path alone.
    EXPECT_FALSE(bmp.Load(truncated.c_str()));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Error reading bitmap data"});
    EXPECT_FALSE(bmp.Load(missing.c_str()));
    EXPECT_EQ(Messages().size(), 1u);  // a missing file is silent
    EXPECT_STREQ(bmp.m_strPath, good.c_str());
    // The pixels and colours are checked again after both failures, not just the path.
    ExpectMatches(bmp, l);
}

}  // namespace
}  // namespace autorun::test
