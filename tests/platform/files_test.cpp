// Win32 paths, file access and the module's name.
#include "test_support.h"
#include "shared/win32_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

using namespace autorun::platform;

namespace {

class Files : public autorun::test::Session {};

TEST_F(Files, ComponentsAreFoundIgnoringCase) {
    const autorun::test::TempDir scratch("platform-files");
    const std::filesystem::path dir = scratch.Path();
    autorun::test::WriteBytes(dir / "Disc" / "AUTORUN" / "BMPS" / "MAIN_MEN.BMP", "bm");
    autorun::test::WriteBytes(dir / "Disc" / "exact.txt", "e");
    struct Case {
        std::string asked;
        std::string host;  // relative to dir; empty: missing
    } cases[] = {
        {"Disc\\autorun\\bmps\\main_men.bmp", "Disc/AUTORUN/BMPS/MAIN_MEN.BMP"},
        {"disc/Autorun\\Bmps/Main_Men.Bmp", "Disc/AUTORUN/BMPS/MAIN_MEN.BMP"},
        {"Disc\\\\exact.txt", "Disc/exact.txt"},
        {"Disc\\autorun\\bmps\\missing.bmp", ""},
        {"Disc\\nowhere\\main_men.bmp", ""},
        // As Windows normalises names: a last one without its trailing
        // periods and blanks, a folder's without one trailing period.
        {"Disc\\exact.txt.", "Disc/exact.txt"},
        {"Disc\\exact.txt . ", "Disc/exact.txt"},
        {"Disc\\autorun.\\bmps\\MAIN_MEN.BMP", "Disc/AUTORUN/BMPS/MAIN_MEN.BMP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        const ResolvedPath p = ResolveWin32Path(autorun::test::Win32(dir) + "\\" + c.asked);
        EXPECT_EQ(p.exists, !c.host.empty());
        if (!c.host.empty()) {
            EXPECT_EQ(p.host, (dir / c.host).string());
        }
    }
    const ResolvedPath missing =
        ResolveWin32Path(autorun::test::Win32(dir) + "\\disc\\autorun\\bmps\\missing.bmp");
    EXPECT_TRUE(missing.parent_exists);
    EXPECT_EQ(missing.host, (dir / "Disc/AUTORUN/BMPS/missing.bmp").string());
    EXPECT_FALSE(ResolveWin32Path(autorun::test::Win32(dir) + "\\nowhere\\x").parent_exists);
}

// A path spelt exactly as on the disc is found whole; the answer is the one
// the component-by-component walk gives, and nothing of it is kept: a
// changed disc is seen at once.
TEST_F(Files, ExactPathsAndAChangedDisc) {
    const autorun::test::TempDir scratch("platform-files");
    const std::filesystem::path dir = scratch.Path();
    autorun::test::WriteBytes(dir / "Disc" / "AUTORUN" / "MAIN.BMP", "m");
    autorun::test::WriteBytes(dir / "Disc" / "exact.txt", "e");
    ASSERT_EQ(symlink((dir / "Disc").c_str(), (dir / "Link").c_str()), 0);
    // Host names Windows could never open as spelt: the trailing period and
    // blank go, whatever the host holds.
    autorun::test::WriteBytes(dir / "Disc" / "exact.txt. ", "x");
    std::filesystem::create_directories(dir / "Disc" / "AUTORUN.");
    autorun::test::WriteBytes(dir / "Disc" / "AUTORUN." / "MAIN.BMP", "y");
    struct Case {
        std::string asked;
        std::string host;
    } cases[] = {
        {"Disc\\exact.txt", "Disc/exact.txt"},
        {"Disc\\.\\exact.txt", "Disc/./exact.txt"},
        {"Disc\\AUTORUN\\..\\exact.txt", "Disc/AUTORUN/../exact.txt"},
        {"Disc//AUTORUN\\\\MAIN.BMP", "Disc/AUTORUN/MAIN.BMP"},
        {"Disc\\AUTORUN\\", "Disc/AUTORUN"},
        {"Link\\AUTORUN\\MAIN.BMP", "Link/AUTORUN/MAIN.BMP"},
        {"Disc\\exact.txt. ", "Disc/exact.txt"},  // normalised even where the spelt name exists
        {"Disc\\AUTORUN.\\MAIN.BMP", "Disc/AUTORUN/MAIN.BMP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        const ResolvedPath p = ResolveWin32Path(autorun::test::Win32(dir) + "\\" + c.asked);
        EXPECT_TRUE(p.exists);
        EXPECT_TRUE(p.parent_exists);
        EXPECT_EQ(p.host, (dir / c.host).string());
    }
    const std::string asked = autorun::test::Win32(dir) + "\\Disc\\autorun\\main.bmp";
    EXPECT_EQ(ResolveWin32Path(asked).host, (dir / "Disc/AUTORUN/MAIN.BMP").string());
    // The exact name appears beside the caseless one: it wins from then on.
    autorun::test::WriteBytes(dir / "Disc" / "autorun" / "main.bmp", "n");
    EXPECT_EQ(ResolveWin32Path(asked).host, (dir / "Disc/autorun/main.bmp").string());
    // And gone again: the caseless match is back.
    ASSERT_EQ(unlink((dir / "Disc/autorun/main.bmp").c_str()), 0);
    ASSERT_EQ(rmdir((dir / "Disc/autorun").c_str()), 0);
    EXPECT_EQ(ResolveWin32Path(asked).host, (dir / "Disc/AUTORUN/MAIN.BMP").string());
    ASSERT_EQ(unlink((dir / "Disc/exact.txt").c_str()), 0);
    const ResolvedPath gone = ResolveWin32Path(autorun::test::Win32(dir) + "\\Disc\\exact.txt");
    EXPECT_FALSE(gone.exists);
    EXPECT_TRUE(gone.parent_exists);
}

TEST_F(Files, CreateReadWriteSeekAndErrors) {
    const autorun::test::TempDir scratch("platform-files");
    const std::filesystem::path dir = scratch.Path();
    const std::string name = autorun::test::Win32(dir) + "\\DATA.BIN";
    HANDLE h =
        CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD n = 0;
    ASSERT_TRUE(WriteFile(h, "abcdef", 6, &n, nullptr));
    EXPECT_EQ(n, 6u);
    CloseHandle(h);

    h = CreateFileA((autorun::test::Win32(dir) + "\\data.bin").c_str(), GENERIC_READ, FILE_SHARE_READ,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size;
    ASSERT_TRUE(GetFileSizeEx(h, &size));
    EXPECT_EQ(size.QuadPart, 6);
    LARGE_INTEGER to;
    to.QuadPart = 2;
    LARGE_INTEGER at;
    ASSERT_TRUE(SetFilePointerEx(h, to, &at, FILE_BEGIN));
    EXPECT_EQ(at.QuadPart, 2);
    char buf[16] = {};
    ASSERT_TRUE(ReadFile(h, buf, sizeof buf, &n, nullptr));
    EXPECT_EQ(n, 4u);  // end of file is success with fewer bytes
    EXPECT_STREQ(buf, "cdef");
    to.QuadPart = -10;
    EXPECT_FALSE(SetFilePointerEx(h, to, &at, FILE_CURRENT));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
    EXPECT_TRUE(CloseHandle(h));
    EXPECT_FALSE(CloseHandle(h));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

    struct Case {
        std::string name;
        DWORD error;
    } errors[] = {{"\\missing.bin", ERROR_FILE_NOT_FOUND}, {"\\no\\such\\dir.bin", ERROR_PATH_NOT_FOUND}};
    for (const Case& c : errors) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CreateFileA((autorun::test::Win32(dir) + c.name).c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr),
                  INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_EQ(GetFileAttributesA(autorun::test::Win32(dir).c_str()),
              static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(GetFileAttributesA((autorun::test::Win32(dir) + "\\nope").c_str()), INVALID_FILE_ATTRIBUTES);
    // Neither a file nor a folder: nothing to open and read as a file.
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0644), 0);
    EXPECT_EQ(GetFileAttributesA((autorun::test::Win32(dir) + "\\pipe").c_str()),
              static_cast<DWORD>(FILE_ATTRIBUTE_DEVICE));
}

TEST_F(Files, ModuleFileNameIsTheExecutableInWin32Form) {
    char buf[MAX_PATH * 4];
    const DWORD n = GetModuleFileNameA(nullptr, buf, sizeof buf);
    ASSERT_GT(n, 0u);
    const std::string name(buf, n);
    EXPECT_EQ(name[0], '\\');
    EXPECT_EQ(name.find('/'), std::string::npos);
    EXPECT_EQ(name.substr(name.find_last_of('\\') + 1), "platform_tests");
    std::string host = name;
    for (char& c : host)
        if (c == '\\') c = '/';
    struct stat st;
    EXPECT_EQ(stat(host.c_str(), &st), 0);
    EXPECT_EQ(HostToWin32Path("/a/b/autorun-menu"), "\\a\\b\\autorun-menu");

    char small[5];
    EXPECT_EQ(GetModuleFileNameA(nullptr, small, sizeof small), 5u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::string(small), name.substr(0, 4));
    EXPECT_EQ(GetModuleHandleA(nullptr), GetModuleHandleA("platform_tests"));
}

// Around the name's length n: a buffer of n + 1 holds it; one of n or less
// holds it cut to size - 1 and its null, and returns size. Nothing is
// written past the buffer.
TEST_F(Files, ModuleFileNameAtEveryBufferSizeAroundItsLength) {
    char whole[MAX_PATH * 4];
    const DWORD n = GetModuleFileNameA(nullptr, whole, sizeof whole);
    ASSERT_GT(n, 2u);
    ASSERT_LT(n + 3, sizeof whole);
    const struct {
        DWORD size;
        DWORD returned;
        DWORD chars;  // of the name written before the null
        bool short_of_room;
    } cases[] = {
        {n - 1, n - 1, n - 2, true}, {n, n, n - 1, true}, {n + 1, n, n, false},
        {n + 2, n, n, false},        {1, 1, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        char buffer[sizeof whole + 8];
        std::memset(buffer, 'X', sizeof buffer);
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, c.size), c.returned);
        EXPECT_EQ(std::string(buffer), std::string(whole, c.chars));
        EXPECT_EQ(GetLastError(), c.short_of_room ? DWORD(ERROR_INSUFFICIENT_BUFFER) : DWORD(ERROR_SUCCESS));
        for (DWORD i = c.size; i < c.size + 8; ++i) ASSERT_EQ(buffer[i], 'X') << "written at " << i;
    }
}

}  // namespace
