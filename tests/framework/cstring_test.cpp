// CString: exact byte comparison, slicing at the edges, buffers.
#include <afxwin.h>

#include <gtest/gtest.h>

#include "case_name.h"

#include <cstring>

namespace {

struct CompareCase {
    const char* a;
    const char* b;
    int sign;  // of a.Compare(b)
};

class CStringCompare : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CStringCompare, IsExactAndByteWise) {
    const CompareCase& c = GetParam();
    CString a(c.a);
    // Compared for equality, so Compare has to return exactly -1, 0 or 1 and not just a value with
    // the right sign.
    EXPECT_EQ(a.Compare(c.b), c.sign);
    // The operators are checked against the same sign, with a plain C string and with a CString on
    // the right, so the overloads cannot drift apart from Compare.
    EXPECT_EQ(a == c.b, c.sign == 0);
    EXPECT_EQ(a == CString(c.b), c.sign == 0);
    EXPECT_EQ(a != c.b, c.sign != 0);
    EXPECT_EQ(a < CString(c.b), c.sign < 0);
    // Swapping the operands must negate the result.
    EXPECT_EQ(CString(c.b).Compare(c.a), -c.sign);
}

// Bytes compare as unsigned: 0x80 is 128 and sorts above 0x7f, while as signed chars it would be
// -128 and sort below. 'E' (0x45) precedes 'e' (0x65), and a string that is a prefix of the other
// sorts first, as with the trailing space.
INSTANTIATE_TEST_SUITE_P(
    Cases, CStringCompare,
    ::testing::Values(CompareCase{"Exit", "Exit", 0}, CompareCase{"Exit", "exit", -1},  // case matters
                      CompareCase{"KAVRO_AL", "KAVRO_AL ", -1},                         // no trimming
                      CompareCase{"Main", "Mai", 1}, CompareCase{"", "", 0}, CompareCase{"a", "", 1},
                      CompareCase{"\x80", "\x7f", 1},  // high bytes above ASCII
                      CompareCase{"\xe9t\xe9", "et\xe9", 1}, CompareCase{"\xc4", "\xe4", -1}),
    [](const ::testing::TestParamInfo<CompareCase>& info) {
        return autorun::test::CaseName({info.param.a, info.param.b});
    });

TEST(CString, CompareNoCaseFoldsAsciiOnly) {
    EXPECT_EQ(CString("ExIt").CompareNoCase("eXiT"), 0);
    // These two bytes are the upper and lower case of one letter in the Western code page, yet
    // they stay different.
    EXPECT_NE(CString("\xc4").CompareNoCase("\xe4"), 0);
    CString s("Product_Exit\xc4");
    s.MakeUpper();
    // The last byte comes through both conversions unchanged, here and in the lower-case check.
    EXPECT_STREQ(s, "PRODUCT_EXIT\xc4");
    s.MakeLower();
    EXPECT_STREQ(s, "product_exit\xc4");
}

// Builds a string through the append and plus forms, with a C string, a char and a CString on
// either side, and compares raw bytes so that 0xff and 0x01 count too.
TEST(CString, ConcatenationKeepsEveryByte) {
    CString s("autorun\\");
    s += "bmps\\";
    s += 'M';
    CString t = s + CString("\xff\x01") + "x" + 'y';
    t = "pre" + t;
    // 3 for "pre", 8 for "autorun\", 5 for "bmps\", 1 for 'M', 2 for the control bytes and 2 for
    // "xy" make 21.
    EXPECT_EQ(t.GetLength(), 21);
    // 22 bytes are compared to include the terminating null.
    EXPECT_EQ(0, std::memcmp(static_cast<LPCTSTR>(t), "preautorun\\bmps\\M\xff\x01xy", 22));
    // Index 17 follows "pre" (0 to 2), "autorun\" (3 to 10), "bmps\" (11 to 15) and 'M' (16). The
    // cast is needed where char is signed and 0xff would read as -1.
    EXPECT_EQ(static_cast<unsigned char>(t[17]), 0xffu);
    // A null pointer gives an empty string; the cast picks the string constructor, as bare NULL
    // may fit others.
    CString fromNull(static_cast<LPCTSTR>(NULL));
    EXPECT_TRUE(fromNull.IsEmpty());
    // Character first means repeat it; on the next line pointer first means take that many
    // characters.
    EXPECT_EQ(CString('-', 3), "---");
    EXPECT_EQ(CString("abcdef", 3), "abc");
}

// Positions in "autorun\bmps\MAIN_MEN.bmp" (25 bytes): '\' at 7 and 12,
// '.' at 21, "bmp" at 8 and 22.
const char kPath[] = "autorun\\bmps\\MAIN_MEN.bmp";

struct FindCase {
    const char* what;
    int start;
    int expected;
};

class CStringFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(CStringFind, ReturnsFirstMatchFromStart) {
    const FindCase& c = GetParam();
    CString s(kPath);
    EXPECT_EQ(s.Find(c.what, c.start), c.expected);
    // A one-character pattern is also passed as a char, so both overloads must agree on the same
    // start and result.
    if (std::strlen(c.what) == 1) {
        EXPECT_EQ(s.Find(c.what[0], c.start), c.expected);
    }
}

// The start itself counts: from 7 the backslash at 7 is found, from 8 the one at 12. A negative
// start acts as 0, and a start at or past the length of 25 finds nothing. "bmpx" from 22 matches
// three characters and then runs into the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, CStringFind,
    ::testing::Values(FindCase{"\\", 0, 7}, FindCase{"\\", 7, 7}, FindCase{"\\", 8, 12},
                      FindCase{"\\", 13, -1}, FindCase{"a", -5, 0}, FindCase{"p", 24, 24},
                      FindCase{"p", 25, -1}, FindCase{"p", 99, -1}, FindCase{"bmp", 0, 8},
                      FindCase{"bmp", 9, 22}, FindCase{"BMP", 0, -1}, FindCase{"bmpx", 22, -1}),
    [](const ::testing::TestParamInfo<FindCase>& info) {
        return autorun::test::CaseName({info.param.what, std::to_string(info.param.start)});
    });

TEST(CString, ReverseFindGivesLastMatch) {
    CString s(kPath);
    EXPECT_EQ(s.ReverseFind('\\'), 12);
    EXPECT_EQ(s.ReverseFind('.'), 21);
    // Case matters here as well: the 'A' in "MAIN_MEN" does not count, so the last 'a' is the
    // first character.
    EXPECT_EQ(s.ReverseFind('a'), 0);
    EXPECT_EQ(s.ReverseFind('z'), -1);
    EXPECT_EQ(CString().ReverseFind('a'), -1);
}

// Left and Right ignore first, and Mid with one argument ignores count; the table holds 0 in those
// places.
struct SliceCase {
    char op;  // 'L' Left, 'R' Right, 'm' Mid(first), 'M' Mid(first, count)
    int first;
    int count;
    const char* expected;
};

class CStringSlice : public ::testing::TestWithParam<SliceCase> {};

TEST_P(CStringSlice, ClampsToTheString) {
    const SliceCase& c = GetParam();
    CString s(kPath);
    CString r;
    switch (c.op) {
    case 'L':
        r = s.Left(c.count);
        break;
    case 'R':
        r = s.Right(c.count);
        break;
    case 'm':
        r = s.Mid(c.first);
        break;
    default:
        r = s.Mid(c.first, c.count);
        break;
    }
    EXPECT_EQ(r, c.expected);
}

// Out-of-range values are clamped, not refused. Negative counts give "", counts past the end stop
// there, and Mid from 25 or 30 is empty. In Mid(-3, 4) the start becomes 0 while the count stays
// 4, giving "auto" and not just "a".
INSTANTIATE_TEST_SUITE_P(Cases, CStringSlice,
                         ::testing::Values(SliceCase{'L', 0, -1, ""}, SliceCase{'L', 0, 0, ""},
                                           SliceCase{'L', 0, 8, "autorun\\"}, SliceCase{'L', 0, 25, kPath},
                                           SliceCase{'L', 0, 26, kPath}, SliceCase{'R', 0, -1, ""},
                                           SliceCase{'R', 0, 3, "bmp"}, SliceCase{'R', 0, 99, kPath},
                                           SliceCase{'m', -2, 0, kPath},
                                           SliceCase{'m', 13, 0, "MAIN_MEN.bmp"}, SliceCase{'m', 25, 0, ""},
                                           SliceCase{'m', 30, 0, ""}, SliceCase{'M', 8, 4, "bmps"},
                                           SliceCase{'M', 21, 100, ".bmp"}, SliceCase{'M', 3, -1, ""},
                                           SliceCase{'M', -3, 4, "auto"}, SliceCase{'M', 25, 1, ""}),
                         [](const ::testing::TestParamInfo<SliceCase>& info) {
                             const SliceCase& c = info.param;
                             return autorun::test::CaseName(
                                 {std::string(1, c.op), std::to_string(c.first), std::to_string(c.count)});
                         });

TEST(CString, BufferIsWrittenInPlace) {
    CString s("old");
    // Asks for room for ten characters; the text copied next needs eight and its null.
    char* p = s.GetBuffer(10);
    std::strcpy(p, "new text");
    // Without an argument the new length is taken from the terminating null, here 8. Until this
    // call the string does not know that its buffer was changed.
    s.ReleaseBuffer();
    EXPECT_EQ(s, "new text");
    EXPECT_EQ(s.GetLength(), 8);
    // A request for 0 keeps the contents and returns a writable pointer. It is fetched again
    // because the earlier one is not to be used after ReleaseBuffer(). The null at index 3 then
    // cuts "new text" to "new".
    p = s.GetBuffer(0);
    p[3] = '\0';
    s.ReleaseBuffer();
    EXPECT_EQ(s, "new");
    s.GetBuffer(5);
    // An explicit length overrides the search for the null, so "new" becomes "ne".
    s.ReleaseBuffer(2);
    EXPECT_EQ(s, "ne");
}

}  // namespace
