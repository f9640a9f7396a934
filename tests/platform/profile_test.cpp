// GetPrivateProfileStringA and GetPrivateProfileIntA over INI files, in the
// cases their documentation gives.
#include "test_support.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

namespace {

// Lines end in CRLF, LF or, after "Key=first", a lone CR. "[Unclosed" has no closing bracket and
// so starts no section, which leaves "Other=second" a key of [ Other ]. The list test below relies
// on that, so a change here changes its byte counts too.
const char kProfile[] =
    "Orphan=before any section\r\n"
    "; a comment\r\n"
    "[Menu]\r\n"
    "  Title =   KAVRO SELVANTIS  \r\n"
    "Quoted=\"  spaced  \"\n"
    "Single='one'\n"
    "Unmatched=\"open'\n"
    "Inline=a ; not a comment\n"
    "   ; Indented=comment\n"
    "Empty=\n"
    "NoEquals\n"
    "Long=0123456789\n"
    "[ Other ] trailing text\n"
    "Key=first\r"
    "AfterLoneCr=yes\n"
    "[Unclosed\n"
    "Other=second\n";

// Gives a test its own directory, with the profile in a folder spelt differently from the path
// used to open it. Lookups through file_ therefore depend on the path being matched without regard
// to case.
class Profile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = scratch_.Path();
        autorun::test::WriteBytes(dir_ / "Disc" / "menu.ini", kProfile);
        // A directory with the name of a profile: the path exists but cannot be read as a file.
        std::filesystem::create_directories(dir_ / "Disc" / "folder.ini");
        file_ = autorun::test::Win32(dir_) + "\\DISC\\MENU.INI";  // found ignoring case
    }
    const autorun::test::TempDir scratch_{"platform-profile"};
    std::filesystem::path dir_;
    std::string file_;
};

// One call and its outcome. The returned count leaves out the final null, so a value that was cut
// gives size - 1.
struct StringCase {
    const char* what;
    const char* section;
    const char* key;
    const char* fallback;  // the default
    // What the call is told, not the real size of the buffer. It may be at most 76, because the
    // test inspects four bytes past it in a buffer of 80.
    DWORD size;
    const char* file;  // NULL: the test's file
    std::string expected;
    DWORD returned;
};

TEST_F(Profile, StringsFollowTheDocumentedRules) {
    const std::string missing = autorun::test::Win32(dir_) + "\\Disc\\absent.ini";
    const std::string folder = autorun::test::Win32(dir_) + "\\Disc\\folder.ini";
    // The size cases turn on the ten digits of "Long". A size of 5 holds "0123" and a null and
    // returns 4; 10 holds nine digits and returns 9; 11 is the first size that holds the whole
    // value. A default is cut by the same rule: "default" needs 8 bytes, so 7 gives "defaul".
    // Quotes go only as a matching pair, which is why "Unmatched" keeps both of its marks.
    const StringCase cases[] = {
        {"blanks around = trimmed", "Menu", "Title", "d", 64, nullptr, "KAVRO SELVANTIS", 15},
        {"section and key ignore case", "MENU", "tItLe", "d", 64, nullptr, "KAVRO SELVANTIS", 15},
        {"double quotes discarded", "Menu", "Quoted", "d", 64, nullptr, "  spaced  ", 10},
        {"single quotes discarded", "Menu", "Single", "d", 64, nullptr, "one", 3},
        {"unmatched quotes kept", "Menu", "Unmatched", "d", 64, nullptr, "\"open'", 6},
        {"';' inside a value is text", "Menu", "Inline", "d", 64, nullptr, "a ; not a comment", 17},
        {"a comment line is no key", "Menu", "; Indented", "d", 64, nullptr, "d", 1},
        {"an empty value is found", "Menu", "Empty", "d", 64, nullptr, "", 0},
        {"a line without '=' is no key", "Menu", "NoEquals", "d", 64, nullptr, "d", 1},
        {"a key before any section is in none", "", "Orphan", "d", 64, nullptr, "d", 1},
        {"section name trimmed, text after ']' ignored", "Other", "Key", "d", 64, nullptr, "first", 5},
        {"a lone CR ends a line", "Other", "AfterLoneCr", "d", 64, nullptr, "yes", 3},
        {"a '[' line without ']' is no section", "Unclosed", "Other", "d", 64, nullptr, "d", 1},
        {"missing key: the default", "Menu", "Absent", "default", 64, nullptr, "default", 7},
        {"the default loses trailing blanks", "Menu", "Absent", "dflt  \t", 64, nullptr, "dflt", 4},
        {"no default: empty", "Menu", "Absent", nullptr, 64, nullptr, "", 0},
        {"missing section: the default", "Nowhere", "Title", "default", 64, nullptr, "default", 7},
        {"missing file: the default", "Menu", "Title", "default", 64, missing.c_str(), "default", 7},
        {"a directory is no file", "Menu", "Title", "default", 64, folder.c_str(), "default", 7},
        {"value longer than the buffer: size - 1", "Menu", "Long", "d", 5, nullptr, "0123", 4},
        {"value one longer than the buffer", "Menu", "Long", "d", 10, nullptr, "012345678", 9},
        {"value that fits exactly", "Menu", "Long", "d", 11, nullptr, "0123456789", 10},
        {"default longer than the buffer", "Menu", "Absent", "default", 4, nullptr, "def", 3},
        {"default one longer than the buffer", "Menu", "Absent", "default", 7, nullptr, "defaul", 6},
        {"default that fits exactly", "Menu", "Absent", "default", 8, nullptr, "default", 7},
    };
    for (const StringCase& c : cases) {
        SCOPED_TRACE(c.what);
        char buffer[80];
        // The filler makes untouched bytes recognisable. It also means that the string comparison
        // below succeeds only if the call wrote the ending null itself.
        std::memset(buffer, 'X', sizeof buffer);
        const DWORD n = GetPrivateProfileStringA(c.section, c.key, c.fallback, buffer, c.size,
                                                 c.file ? c.file : file_.c_str());
        EXPECT_EQ(n, c.returned);
        EXPECT_EQ(std::string(buffer), c.expected);
        // The four bytes just past the stated size must still hold the filler, which catches a
        // null written one byte too far.
        for (DWORD i = c.size; i < c.size + 4; ++i) EXPECT_EQ(buffer[i], 'X') << "written at " << i;
    }
}

// Whenever the default is returned, the last error says the file, section
// or key was not found.
TEST_F(Profile, WhatIsNotFoundSetsFileNotFound) {
    const std::string missing = autorun::test::Win32(dir_) + "\\Disc\\absent.ini";
    const struct {
        const char* what;
        const char* section;
        const char* key;
        const char* file;  // NULL: the test's file
    } cases[] = {
        {"a missing file", "Menu", "Title", missing.c_str()},
        {"a missing section", "Nowhere", "Title", nullptr},
        {"a missing key", "Menu", "Absent", nullptr},
        {"a line without '='", "Menu", "NoEquals", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const char* file = c.file ? c.file : file_.c_str();
        char buffer[16];
        // Cleared first, so that an error left by an earlier call cannot pass for one set by this
        // call.
        SetLastError(ERROR_SUCCESS);
        GetPrivateProfileStringA(c.section, c.key, "", buffer, sizeof buffer, file);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
        // Cleared again because the integer reader must set the error itself.
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(GetPrivateProfileIntA(c.section, c.key, 5, file), 5u);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    }
}

// One call with a NULL key, which asks for names instead of a value. With a NULL section as well,
// it asks for the names of the sections.
struct ListCase {
    const char* what;
    const char* section;  // NULL: the section names
    DWORD size;
    // Built with an explicit length, since a plain conversion from the literal would stop at the
    // first null. It holds a null after each name but not the extra one that closes the list.
    std::string expected;  // with its nulls, up to the final one
    // Leaves out the closing null when the list fits. When the list is cut it is size - 2, as two
    // nulls then end the buffer.
    DWORD returned;
};

TEST_F(Profile, NullSectionOrKeyListsNames) {
    // "Menu" and "Other" with a null each make 11 bytes, and the closing null makes 12. In 9 bytes
    // there is room for 7 characters, "Menu", a null and "Ot", followed by two nulls, so 7 is
    // returned. The keys of [Other] take 4 + 12 + 6 = 22 bytes, or 23 with the closing null.
    const ListCase cases[] = {
        {"every section", nullptr, 64, std::string("Menu\0Other\0", 11), 11},
        {"every key of a section", "other", 64, std::string("Key\0AfterLoneCr\0Other\0", 22), 22},
        {"a missing section lists nothing", "Nowhere", 64, std::string(), 0},
        {"too small: the last name cut, two nulls", nullptr, 9, std::string("Menu\0Ot\0", 8), 7},
        // The list of sections takes 12 bytes with its final null.
        {"one byte short: cut", nullptr, 11, std::string("Menu\0Othe\0", 10), 9},
        {"fits exactly", nullptr, 12, std::string("Menu\0Other\0", 11), 11},
        {"one byte to spare", nullptr, 13, std::string("Menu\0Other\0", 11), 11},
        // The keys of [Other] take 23.
        {"keys one byte short: cut", "Other", 22, std::string("Key\0AfterLoneCr\0Othe\0", 21), 20},
        {"keys fit exactly", "Other", 23, std::string("Key\0AfterLoneCr\0Other\0", 22), 22},
        {"a missing section in two bytes", "Nowhere", 2, std::string(), 0},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.what);
        char buffer[80];
        std::memset(buffer, 'X', sizeof buffer);
        // The default "d" must not show up in a list: a missing section gives an empty one.
        const DWORD n = GetPrivateProfileStringA(c.section, nullptr, "d", buffer, c.size, file_.c_str());
        EXPECT_EQ(n, c.returned);
        // Compared by length, because reading the buffer as a C string would end after the first
        // name.
        EXPECT_EQ(std::string(buffer, c.expected.size()), c.expected);
        EXPECT_EQ(buffer[c.expected.size()], '\0');  // the list's final null
        for (DWORD i = c.size; i < c.size + 4; ++i) EXPECT_EQ(buffer[i], 'X') << "written at " << i;
    }
}

// The result is unsigned, so a negative number comes back wrapped around: -5 is expected as 0u -
// 5u.
struct IntCase {
    const char* what;
    const char* text;  // the value in the file; NULL: no such key
    INT fallback;
    UINT expected;
};

TEST_F(Profile, IntegersTakeTheirLeadingDigits) {
    // The default stands in for a missing key alone; a key whose text has no digits gives 0, not
    // 7. "0x1F" is 1 * 16 + 15 = 31 and "0XaB" is 10 * 16 + 11 = 171. "0x1g2" stops at the g and
    // gives 1. "012" is 12, not the octal 10.
    const IntCase cases[] = {
        {"decimal", "480", 7, 480},
        {"blanks around it", "  42  ", 7, 42},
        {"digits followed by text", "102abc", 7, 102},
        {"no digits", "abc", 7, 0},
        {"a minus sign", "-5", 7, 0u - 5u},
        {"a plus sign", "+12", 7, 12},
        {"a sign alone", "-", 7, 0},
        {"leading zeros are decimal", "012", 7, 12},
        {"hex digits after 0x", "0x1F", 7, 31},
        {"hex after 0X, either case", "0XaB", 7, 171},
        {"hex digits until the first other", "0x1g2", 7, 1},
        {"0x without digits", "0x", 7, 0},
        {"a negative hex value", "-0x10", 7, 0u - 16u},
        {"hex digits without 0x are text", "1F", 7, 1},
        {"missing key: the default", nullptr, 7, 7},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a text the section is still written, so the default is returned for the missing
        // key and not for a missing section.
        const std::string text = c.text ? std::string("[Numbers]\nValue=") + c.text + "\n" : "[Numbers]\n";
        // The same path is rewritten for each case. "  42  " and "102abc" follow each other with
        // equal length, so a reader that went by size alone would return the older number.
        autorun::test::WriteBytes(dir_ / "numbers.ini", text);
        EXPECT_EQ(GetPrivateProfileIntA("numbers", "value", c.fallback,
                                        (autorun::test::Win32(dir_) + "\\numbers.ini").c_str()),
                  c.expected);
    }
    // A missing file gives the default as well; 9 sets it apart from the 7 used above.
    EXPECT_EQ(
        GetPrivateProfileIntA("Numbers", "Value", 9, (autorun::test::Win32(dir_) + "\\absent.ini").c_str()),
        9u);
}

}  // namespace

// Files as other editors write them: with a byte-order mark (UTF-8, UTF-16
// either way round) the text is read as Windows reads it and returned in
// UTF-8; a NUL ends its line, as it ends the system's strings.
struct EncodingCase {
    const char* what;
    // A std::string because the contents may include NULs, which would end a C string.
    std::string bytes;
    const char* section;
    const char* key;
    std::string expected;
};

// Writes the byte-order mark and then two bytes per character: "K" becomes 4B 00 in little-endian
// order and 00 4B in big-endian order. It works for characters up to U+00FF only, as the high byte
// is fixed at 0.
std::string Utf16(const std::string& ascii_with_umlaut, bool big_endian) {
    // "\x01" stands for U+00E4, the one character beyond ASCII here.
    std::string out = big_endian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii_with_umlaut) {
        const char low = c == '\x01' ? '\xE4' : c;  // every high byte here is 0
        // The braces build a string from two single characters, so the zero byte is kept.
        // Appending it as a literal would add nothing.
        out += big_endian ? std::string{'\0', low} : std::string{low, '\0'};
    }
    return out;
}

TEST_F(Profile, EncodingsAndNulsAsWindowsReadsThem) {
    const std::string text = "[Menu]\r\nTitle=K\x01vro\r\n";
    // Contents with a NUL inside need their length spelt out, and it must be counted again when
    // the text changes. "Ti" ends at its NUL before any '=' and so is no key. "[Me" ends before
    // its ']' and so is no section. Both give the default "d".
    const EncodingCase cases[] = {
        {"UTF-8 with its mark", "\xEF\xBB\xBF[Menu]\nTitle=K\xC3\xA4vro\n", "Menu", "Title", "K\xC3\xA4vro"},
        {"the mark is not part of the first section's name", "\xEF\xBB\xBF[Menu]\nA=1\n", "Menu", "A", "1"},
        {"UTF-16 little-endian", Utf16(text, false), "Menu", "Title", "K\xC3\xA4vro"},
        {"UTF-16 big-endian", Utf16(text, true), "menu", "TITLE", "K\xC3\xA4vro"},
        {"without a mark: byte for byte", "[Menu]\nTitle=K\xE4vro\n", "Menu", "Title", "K\xE4vro"},
        {"a NUL ends the value", std::string("[Menu]\nTitle=abc\0def\nNext=n\n", 27), "Menu", "Title", "abc"},
        {"the line after a NUL is read", std::string("[Menu]\nTitle=abc\0def\nNext=n\n", 27), "Menu", "Next",
         "n"},
        {"a NUL before '=' leaves no key", std::string("[Menu]\nTi\0tle=x\n", 16), "Menu", "Ti", "d"},
        {"a NUL in a section's line", std::string("[Me\0nu]\nA=1\n", 12), "Me", "A", "d"},
    };
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same file, so the reader must not answer from the contents of
        // the case before.
        autorun::test::WriteBytes(dir_ / "Disc" / "encoded.ini", c.bytes);
        char buffer[64];
        const DWORD n =
            GetPrivateProfileStringA(c.section, c.key, "d", buffer, sizeof buffer,
                                     (autorun::test::Win32(dir_) + "\\Disc\\encoded.ini").c_str());
        EXPECT_EQ(std::string(buffer), c.expected);
        // The count is in bytes of the result: the umlaut takes two in UTF-8, so "K\xC3\xA4vro"
        // counts 6 for five characters.
        EXPECT_EQ(n, c.expected.size());
    }
}

// The file is kept between calls while it is the same file; rewritten in
// place or replaced, it is read again, even when its size stays.
TEST_F(Profile, AChangedFileIsReadAgain) {
    const std::filesystem::path file = dir_ / "Disc" / "changing.ini";
    const std::string name = autorun::test::Win32(dir_) + "\\Disc\\changing.ini";
    // Reads the one key afresh; "d" means that the file or the key was not found.
    auto value = [&] {
        char buffer[16];
        GetPrivateProfileStringA("Menu", "Title", "d", buffer, sizeof buffer, name.c_str());
        return std::string(buffer);
    };
    // Changed long ago, as files on a disc are.
    auto age = [&](time_t seconds) {
        // Sets the access and the modification time to a whole second, so that the test decides
        // whether two versions of the file look alike in time.
        const timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    };
    autorun::test::WriteBytes(file, "[Menu]\nTitle=one\n");
    age(1000000000);
    EXPECT_EQ(value(), "one");
    // The second read finds the file unchanged, so a kept copy must give the same answer as the
    // first read.
    EXPECT_EQ(value(), "one");
    autorun::test::WriteBytes(file, "[Menu]\nTitle=two\n");  // same size, same inode
    // One second later than before: the modification time is what tells this version from the
    // last.
    age(1000000001);
    EXPECT_EQ(value(), "two");
    const std::filesystem::path other = dir_ / "Disc" / "other.ini";
    autorun::test::WriteBytes(other, "[Menu]\nTitle=six\n");
    std::filesystem::rename(other, file);  // same size and time, another inode
    // Back to the time of the version just read. Size and modification time now agree with it, so
    // going by those two would still give "two".
    age(1000000001);
    EXPECT_EQ(value(), "six");
    // No call to age() here, so the file carries the current time. A second write may follow
    // within the resolution of the file's clock, with size and inode unchanged, so a file this
    // fresh cannot be told from its next version by its time.
    autorun::test::WriteBytes(file, "[Menu]\nTitle=ten\n");  // just written: not kept, read again
    EXPECT_EQ(value(), "ten");
    autorun::test::WriteBytes(file, "[Menu]\nTitle=new\n");
    EXPECT_EQ(value(), "new");
    std::filesystem::remove(file);
    // A removed file gives the default, not the last value read.
    EXPECT_EQ(value(), "d");
}
