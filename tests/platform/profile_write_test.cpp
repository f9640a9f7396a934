// WritePrivateProfileStringA over INI files, in the cases its documentation
// gives, each read back as the file's bytes and through the reader.
#include "test_support.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// "At" stands in two sections, so an edit that strays into the wrong one shows. The indented "  At
// = 1,2", the blank line and the comments are there to be carried over byte for byte.
const char kBefore[] =
    "; the publisher's comment\r\n"
    "[Menu]\r\n"
    "Title=OLD\r\n"
    "Custom=kept\r\n"
    "\r\n"
    "; about KAVRO_AL\r\n"
    "[KAVRO_AL]\r\n"
    "  At = 1,2\r\n"
    "Show=1\r\n"
    "[Exit]\r\n"
    "At=553,442\r\n";

// One call with the whole file before and after it. A NULL value deletes the key, and a NULL key
// deletes the section.
struct WriteCase {
    const char* what;
    const char* before;  // NULL: no file
    const char* section;
    const char* key;
    const char* value;
    BOOL result;
    const char* after;  // NULL: still no file
};

// Replacing a value keeps the line up to and including its '=': "  At = 1,2" becomes "  At
// =10,20", losing the blank that followed the sign. A new key goes right after the section's last
// key, ahead of the blank line and the comment that precede the next section. Deleting [KAVRO_AL]
// removes its header and keys but leaves the comment above it. Deleting something absent succeeds
// and changes nothing, while refused names and values return FALSE and leave the file as it was.
const WriteCase kCases[] = {
    {"a new file", nullptr, "Menu", "Title", "NEW", TRUE, "[Menu]\r\nTitle=NEW\r\n"},
    {"replace a value in place, other lines kept", kBefore, "Menu", "Title", "NEW", TRUE,
     "; the publisher's comment\r\n[Menu]\r\nTitle=NEW\r\nCustom=kept\r\n\r\n; about KAVRO_AL\r\n"
     "[KAVRO_AL]\r\n  At = 1,2\r\nShow=1\r\n[Exit]\r\nAt=553,442\r\n"},
    {"names ignore case; the key keeps its spelling", kBefore, "kavro_al", "AT", "10,20", TRUE,
     "; the publisher's comment\r\n[Menu]\r\nTitle=OLD\r\nCustom=kept\r\n\r\n; about KAVRO_AL\r\n"
     "[KAVRO_AL]\r\n  At =10,20\r\nShow=1\r\n[Exit]\r\nAt=553,442\r\n"},
    {"a new key after the section's last key", kBefore, "Menu", "Sound", "a.wav", TRUE,
     "; the publisher's comment\r\n[Menu]\r\nTitle=OLD\r\nCustom=kept\r\nSound=a.wav\r\n\r\n"
     "; about KAVRO_AL\r\n[KAVRO_AL]\r\n  At = 1,2\r\nShow=1\r\n[Exit]\r\nAt=553,442\r\n"},
    {"a new section at the end", kBefore, "Main", "At", "0,0", TRUE,
     "; the publisher's comment\r\n[Menu]\r\nTitle=OLD\r\nCustom=kept\r\n\r\n; about KAVRO_AL\r\n"
     "[KAVRO_AL]\r\n  At = 1,2\r\nShow=1\r\n[Exit]\r\nAt=553,442\r\n[Main]\r\nAt=0,0\r\n"},
    {"delete a key with a NULL value", kBefore, "KAVRO_AL", "at", nullptr, TRUE,
     "; the publisher's comment\r\n[Menu]\r\nTitle=OLD\r\nCustom=kept\r\n\r\n; about KAVRO_AL\r\n"
     "[KAVRO_AL]\r\nShow=1\r\n[Exit]\r\nAt=553,442\r\n"},
    {"delete a section with a NULL key", kBefore, "KAVRO_AL", nullptr, nullptr, TRUE,
     "; the publisher's comment\r\n[Menu]\r\nTitle=OLD\r\nCustom=kept\r\n\r\n; about KAVRO_AL\r\n"
     "[Exit]\r\nAt=553,442\r\n"},
    {"deleting a missing key changes nothing", kBefore, "Menu", "Absent", nullptr, TRUE, kBefore},
    {"deleting a missing section changes nothing", kBefore, "Absent", nullptr, nullptr, TRUE, kBefore},
    {"deleting from a missing file makes none", nullptr, "Menu", "Title", nullptr, TRUE, nullptr},
    {"LF files get LF lines", "[Menu]\nTitle=a\n", "Menu", "Sound", "b", TRUE, "[Menu]\nTitle=a\nSound=b\n"},
    {"a last line without its end", "[Menu]\nTitle=a", "Menu", "Sound", "b", TRUE,
     "[Menu]\nTitle=a\nSound=b\n"},
    {"only the first section of a name", "[A]\nk=1\n[a]\nk=2\n", "A", "k", "3", TRUE, "[A]\nk=3\n[a]\nk=2\n"},
    {"a UTF-8 byte-order mark is kept", "\xEF\xBB\xBF[Menu]\r\nTitle=a\r\n", "Menu", "Title", "b", TRUE,
     "\xEF\xBB\xBF[Menu]\r\nTitle=b\r\n"},
    {"UTF-16 text is not edited as bytes", "\xFF\xFE[\0M\0]\0", "M", "k", "v", FALSE, "\xFF\xFE[\0M\0]\0"},
    {"a value with a line break is refused", kBefore, "Menu", "Title", "x\r\n[Evil]", FALSE, kBefore},
    {"a key with '=' is refused", kBefore, "Menu", "a=b", "c", FALSE, kBefore},
    {"a section with ']' is refused", kBefore, "Me]nu", "Title", "c", FALSE, kBefore},
};

// Opened in binary so that line ends and a byte-order mark are compared as they are stored. A file
// that cannot be opened reads as an empty string.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(ProfileWrite, FollowsTheDocumentedRules) {
    const autorun::test::TempDir scratch("platform-profile-write");
    const std::filesystem::path dir = scratch.Path();
    const std::filesystem::path file = dir / "menu.ini";
    const std::string name = autorun::test::Win32(dir) + "\\MENU.INI";  // found ignoring case
    for (const WriteCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // Each case starts without the file the previous one left, which the cases for a missing
        // file depend on.
        std::filesystem::remove(file);
        if (c.before) autorun::test::WriteBytes(file, c.before);
        // The upper-case name can match a file that exists. A file still to be created takes its
        // spelling from the call, so those cases pass "menu.ini", the name the checks below look
        // for.
        EXPECT_EQ(WritePrivateProfileStringA(
                      c.section, c.key, c.value,
                      c.before ? name.c_str() : (autorun::test::Win32(dir) + "\\menu.ini").c_str()),
                  c.result);
        if (c.after) {
            EXPECT_EQ(ReadText(file), c.after);
        } else {
            EXPECT_FALSE(std::filesystem::exists(file));
        }
        // Nothing left beside it.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), c.after ? 1 : 0);
    }
}

TEST(ProfileWrite, TheReaderSeesWhatWasWritten) {
    const autorun::test::TempDir scratch("platform-profile-write");
    const std::filesystem::path dir = scratch.Path();
    autorun::test::WriteBytes(dir / "menu.ini", kBefore);
    const std::string name = autorun::test::Win32(dir) + "\\menu.ini";
    // The blanks around the value do not come back when it is read: 3 characters are returned.
    ASSERT_TRUE(WritePrivateProfileStringA("Exit", "At", "  1,1  ", name.c_str()));
    // The quotes are stored with the value and removed by the reader. They are what protects the
    // blanks inside, so 2 + 6 + 2 = 10 characters come back.
    ASSERT_TRUE(WritePrivateProfileStringA("New", "Key", "\"  quoted  \"", name.c_str()));
    char buffer[64];
    EXPECT_EQ(GetPrivateProfileStringA("exit", "at", "", buffer, sizeof buffer, name.c_str()), 3u);
    EXPECT_STREQ(buffer, "1,1");
    EXPECT_EQ(GetPrivateProfileStringA("New", "Key", "", buffer, sizeof buffer, name.c_str()), 10u);
    EXPECT_STREQ(buffer, "  quoted  ");
}

TEST(ProfileWrite, KeepsTheFileModeAndFailsWithoutItsFolder) {
    const autorun::test::TempDir scratch("platform-profile-write");
    const std::filesystem::path dir = scratch.Path();
    autorun::test::WriteBytes(dir / "menu.ini", kBefore);
    // Set before the write, so that a writer which puts a new file in place of the old one has to
    // carry the mode over.
    chmod((dir / "menu.ini").c_str(), 0640);
    ASSERT_TRUE(
        WritePrivateProfileStringA("Menu", "Title", "x", (autorun::test::Win32(dir) + "\\menu.ini").c_str()));
    struct stat st;
    ASSERT_EQ(stat((dir / "menu.ini").c_str(), &st), 0);
    // The mask leaves the permission bits and drops the file type, which st_mode holds as well.
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // Cleared so that the error checked below must come from the failing call.
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(WritePrivateProfileStringA("Menu", "Title", "x",
                                            (autorun::test::Win32(dir) + "\\none\\a.ini").c_str()));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
    // The failed write must not create the missing folder on its way.
    EXPECT_FALSE(std::filesystem::exists(dir / "none"));
}

}  // namespace
