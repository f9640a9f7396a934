// The compares a copy to the screen starts with: where two rows differ, and
// how many rows from the first are equal when one side is stored bottom-up
// (a DIB) and the other top-down (the screen).
#include <gtest/gtest.h>

#include "shared/byte_span.h"

#include <vector>

namespace {

using autorun::platform::gdi::DifferingSpan;
using autorun::platform::gdi::EqualRows;

// One table row of the EqualRows tests: which byte of which row differs
// (row kRows of the test: none), how many rows are asked, how many equal.
struct RowsCase {
    const char* what;
    int differing_row;
    int differing_column;
    int rows_asked;
    int expected;
};

TEST(EqualRows, CountsFromTheFirstRowToTheFirstThatDiffers) {
    constexpr int kRows = 5, kWidth = 24, kStride = 32;  // rows padded, as a DIB's are
    const RowsCase cases[] = {
        {"all equal", kRows, 0, kRows, kRows},
        {"the first row differs", 0, 3, kRows, 0},
        {"a middle row differs at its last byte", 2, kWidth - 1, kRows, 2},
        {"the last row differs", kRows - 1, 0, kRows, kRows - 1},
        {"fewer rows asked than are equal", 3, 0, 2, 2},
        {"padding past the width differs", kRows, kWidth, kRows, kRows},
    };
    for (const RowsCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> screen(kRows * kWidth), dib(kRows * kStride, 0xEE);
        for (int y = 0; y < kRows; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const uint8_t v = uint8_t(7 * y + x);
                screen[y * kWidth + x] = v;
                dib[(kRows - 1 - y) * kStride + x] = v;  // bottom-up
            }
        }
        if (c.differing_row < kRows) dib[(kRows - 1 - c.differing_row) * kStride + c.differing_column] ^= 1;
        if (c.differing_column >= kWidth) dib[(kRows - 1) * kStride + c.differing_column] ^= 1;
        EXPECT_EQ(EqualRows(screen.data(), kWidth, dib.data() + (kRows - 1) * kStride, -kStride, kWidth,
                            c.rows_asked),
                  c.expected);
    }
}

// Rows end to end on both sides, as the screen's record of a picture lies
// beside a bottom-up section read from its bottom row.
TEST(EqualRows, RowsEndToEndCountTheSameAsRowsApart) {
    constexpr int kRows = 6, kWidth = 20;
    const RowsCase cases[] = {
        {"all equal", kRows, 0, kRows, kRows},
        {"the first row differs", 0, 0, kRows, 0},
        {"a middle row differs at its first byte", 3, 0, kRows, 3},
        {"the last row differs at its last byte", kRows - 1, kWidth - 1, kRows, kRows - 1},
        {"a row past those asked differs", 4, 5, 4, 4},
        {"one row asked, equal", kRows, 0, 1, 1},
    };
    for (const RowsCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> a(kRows * kWidth), b;
        for (int i = 0; i < kRows * kWidth; ++i) a[i] = uint8_t(5 * i + 1);
        b = a;
        if (c.differing_row < kRows) b[c.differing_row * kWidth + c.differing_column] ^= 0x10;
        EXPECT_EQ(EqualRows(a.data(), kWidth, b.data(), kWidth, kWidth, c.rows_asked), c.expected);
    }
}

TEST(DifferingSpan, FromTheFirstDifferingByteToTheLast) {
    struct Case {
        std::vector<int> changed;  // byte positions in a row of 40
        int left, right;           // expected; left == right: empty
    } cases[] = {
        {{}, 0, 0}, {{0}, 0, 1}, {{39}, 39, 40}, {{5, 30}, 5, 31}, {{8, 15}, 8, 16}, {{0, 39}, 0, 40},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> a(40), b(40);
        for (int i = 0; i < 40; ++i) a[i] = b[i] = uint8_t(i * 3);
        for (int i : c.changed) b[i] ^= 0x40;
        const auto span = DifferingSpan(a.data(), b.data(), 40);
        EXPECT_EQ(span.empty(), c.left == c.right) << c.changed.size();
        if (!span.empty()) {
            EXPECT_EQ(span.left, c.left);
            EXPECT_EQ(span.right, c.right);
        }
    }
}

}  // namespace
