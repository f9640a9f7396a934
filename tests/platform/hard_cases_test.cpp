// Files and programs as a real disc and a real terminal give them: host
// names that hold a backslash, FIFOs where files should be, a sound file
// read once while it stays the same, installers that would read the
// terminal. A hang is a failure here: a watchdog ends the test process.
#include "test_support.h"

#include "shared/host_file.h"
#include <platform/process_start.h>
#include "winmm/wave_cache.h"
#include "shared/win32_path.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

using namespace autorun::platform;

namespace {

// Ends the process (a failed test) if what it guards blocks.
class Watchdog {
public:
    explicit Watchdog(unsigned seconds) { alarm(seconds); }
    ~Watchdog() { alarm(0); }
};

std::string Le32(uint32_t v) {
    return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}
std::string Le16(uint32_t v) {
    return std::string{char(v), char(v >> 8)};
}
std::string Wav(const std::string& samples) {
    std::string fmt = Le16(1) + Le16(1) + Le32(8000) + Le32(8000) + Le16(1) + Le16(8);
    std::string body =
        "WAVE" + std::string("fmt ") + Le32(16) + fmt + "data" + Le32(samples.size()) + samples;
    return "RIFF" + Le32(body.size()) + body;
}

class HardCases : public autorun::test::Session {};

TEST_F(HardCases, HostNamesHoldingABackslashAreFound) {
    const autorun::test::TempDir scratch("platform-hard-cases");
    const std::filesystem::path dir = scratch.Path();
    autorun::test::WriteBytes(dir / "disc\\one" / "AUTORUN" / "MAIN.BMP", "m");
    autorun::test::WriteBytes(dir / "both" / "x" / "plain.txt", "p");
    autorun::test::WriteBytes(dir / "both\\x" / "joined.txt", "j");
    autorun::test::WriteBytes(dir / "files" / "odd\\name.txt", "o");
    autorun::test::WriteBytes(dir / "deep\\a\\b" / "c.txt", "c");
    struct Case {
        std::string asked;  // below dir, Win32 form
        std::string host;   // relative to dir; empty: missing
        bool parent_exists;
    } cases[] = {
        {"disc\\one\\autorun\\main.bmp", "disc\\one/AUTORUN/MAIN.BMP", true},
        {"DISC\\ONE\\AUTORUN\\MAIN.BMP", "disc\\one/AUTORUN/MAIN.BMP", true},
        {"disc\\one\\autorun\\missing.bmp", "", true},
        // Where both readings name a directory, the plain one is taken, as
        // on Windows, and the joined one is not searched.
        {"both\\x\\plain.txt", "both/x/plain.txt", true},
        {"both\\x\\joined.txt", "", true},
        {"files\\odd\\name.txt", "files/odd\\name.txt", true},
        {"deep\\a\\b\\c.txt", "deep\\a\\b/c.txt", true},
        // A '/' or a run of separators is no backslash of a name.
        {"disc/one\\autorun\\main.bmp", "", false},
        {"disc\\\\one\\autorun\\main.bmp", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        const ResolvedPath p = ResolveWin32Path(autorun::test::Win32(dir) + "\\" + c.asked);
        EXPECT_EQ(p.exists, !c.host.empty());
        EXPECT_EQ(p.parent_exists, c.parent_exists);
        if (!c.host.empty()) {
            EXPECT_EQ(p.host, (dir / c.host).string());
        }
    }
    // The program's own path, as GetModuleFileName gives it, leads back to it.
    const ResolvedPath back = ResolveWin32Path(HostToWin32Path((dir / "disc\\one" / "AUTORUN").string()));
    EXPECT_TRUE(back.exists);
    EXPECT_EQ(back.host, (dir / "disc\\one" / "AUTORUN").string());
}

TEST_F(HardCases, NonRegularFilesCannotBeOpenedAndNothingBlocks) {
    const autorun::test::TempDir scratch("platform-hard-cases");
    const std::filesystem::path dir = scratch.Path();
    ASSERT_EQ(mkfifo((dir / "MAIN_MEN.bmp").c_str(), 0644), 0);
    ASSERT_EQ(mkfifo((dir / "swhoosh.wav").c_str(), 0644), 0);
    Watchdog watchdog(60);
    for (DWORD access : {DWORD(GENERIC_READ), DWORD(GENERIC_WRITE), DWORD(GENERIC_READ | GENERIC_WRITE)}) {
        SCOPED_TRACE(access);
        SetLastError(0);
        EXPECT_EQ(CreateFileA((autorun::test::Win32(dir) + "\\main_men.bmp").c_str(), access, FILE_SHARE_READ,
                              nullptr, OPEN_EXISTING, 0, nullptr),
                  INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    }
    EXPECT_EQ(CreateFileA("\\dev\\null", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(OpenRegularFile((dir / "MAIN_MEN.bmp").string(), O_RDONLY), -1);

    // The sound falls back to the default sound, as for a missing file.
    EXPECT_FALSE(
        PlaySoundA((autorun::test::Win32(dir) + "\\SWHOOSH.WAV").c_str(), nullptr, SND_FILENAME | SND_ASYNC));
    ASSERT_EQ(backend->log().size(), 1u);
    EXPECT_EQ(backend->log()[0], "0 sound default");
}

TEST_F(HardCases, TheSoundIsReadOnceWhileItsFileStaysTheSame) {
    const autorun::test::TempDir scratch("platform-hard-cases");
    const std::filesystem::path dir = scratch.Path();
    const std::string path = (dir / "swhoosh.wav").string();
    autorun::test::WriteBytes(path, Wav("abcd"));
    WaveCache cache;
    const Wave* first = cache.Load(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::string(first->data.begin(), first->data.end()), "abcd");
    for (int i = 0; i < 5; ++i) ASSERT_NE(cache.Load(path), nullptr);
    EXPECT_EQ(cache.reads(), 1);

    // Same size, new content: its time of change tells.
    struct stat before;
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    autorun::test::WriteBytes(path, Wav("wxyz"));
    timespec times[2] = {before.st_atim, before.st_mtim};
    times[1].tv_sec += 1;
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    const Wave* second = cache.Load(path);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(std::string(second->data.begin(), second->data.end()), "wxyz");
    EXPECT_EQ(cache.reads(), 2);

    // A refusal is kept as well: a file that is no wave is not read again.
    autorun::test::WriteBytes(path, "RIFF....WAVEnothing");
    EXPECT_EQ(cache.Load(path), nullptr);
    EXPECT_EQ(cache.Load(path), nullptr);
    EXPECT_EQ(cache.reads(), 3);

    // A file far bigger than any short sound is refused unread.
    const std::string big = (dir / "big.wav").string();
    {
        std::ofstream out(big, std::ios::binary);
        out << Wav("ab");
    }
    ASSERT_EQ(truncate(big.c_str(), WaveCache::kMaxWaveBytes + 1), 0);
    EXPECT_EQ(cache.Load(big), nullptr);
    EXPECT_EQ(cache.reads(), 3);
    // Trimmed back to a playable size, it is read.
    ASSERT_EQ(truncate(big.c_str(), static_cast<off_t>(Wav("ab").size())), 0);
    EXPECT_NE(cache.Load(big), nullptr);
    EXPECT_EQ(cache.reads(), 4);
}

// While it lives, no file can be opened: the process may hold no more
// descriptors than it holds now.
class NoFreeDescriptors {
public:
    NoFreeDescriptors() {
        getrlimit(RLIMIT_NOFILE, &old_);
        const int lowest = open("/dev/null", O_RDONLY);
        close(lowest);
        rlimit none = old_;
        none.rlim_cur = static_cast<rlim_t>(lowest);
        setrlimit(RLIMIT_NOFILE, &none);
    }
    ~NoFreeDescriptors() { setrlimit(RLIMIT_NOFILE, &old_); }
    NoFreeDescriptors(const NoFreeDescriptors&) = delete;
    NoFreeDescriptors& operator=(const NoFreeDescriptors&) = delete;

private:
    rlimit old_{};
};

// A hover whose sound could not be opened plays the default sound; the
// next hover opens the same, unchanged file again, and plays it.
TEST_F(HardCases, ASoundThatCouldNotBeOpenedIsOpenedAgainNextTime) {
    const autorun::test::TempDir scratch("platform-hard-cases");
    const std::filesystem::path dir = scratch.Path();
    autorun::test::WriteBytes(dir / "swhoosh.wav", Wav("abcd"));
    const std::string name = autorun::test::Win32(dir) + "\\swhoosh.wav";
    {
        const NoFreeDescriptors none;
        EXPECT_FALSE(PlaySoundA(name.c_str(), nullptr, SND_FILENAME | SND_ASYNC));
    }
    ASSERT_EQ(backend->log().size(), 1u);
    EXPECT_EQ(backend->log()[0], "0 sound default");
    backend->ClearLog();
    EXPECT_TRUE(PlaySoundA(name.c_str(), nullptr, SND_FILENAME | SND_ASYNC));
    ASSERT_EQ(backend->log().size(), 1u);
    EXPECT_EQ(backend->log()[0], "0 sound " + (dir / "swhoosh.wav").string());
}

TEST(HardCasesProcess, AnInstallerReadsNothingFromTheMenusInput) {
    const autorun::test::TempDir scratch("platform-hard-cases");
    const std::filesystem::path dir = scratch.Path();
    // The installer copies its input, then says it is done.
    autorun::test::WriteBytes(dir / "setup.sh", "#!/bin/sh\ncat > input.txt\nmv input.txt done.txt\n");
    chmod((dir / "setup.sh").c_str(), 0755);
    // What a user would type at the terminal the menu was started from.
    int typed[2];
    ASSERT_EQ(pipe(typed), 0);
    ASSERT_EQ(write(typed[1], "typed\n", 6), 6);
    close(typed[1]);
    const int saved_input = dup(STDIN_FILENO);
    ASSERT_GE(saved_input, 0);
    ASSERT_GE(dup2(typed[0], STDIN_FILENO), 0);
    close(typed[0]);
    const std::string d = dir.string() + "/";
    const bool started = StartDetachedProgram({"setup.sh", d, d + "setup.sh"});
    dup2(saved_input, STDIN_FILENO);
    close(saved_input);
    ASSERT_TRUE(started);
    // The installer is detached: wait for its result, with a generous limit.
    const auto done = dir / "done.txt";
    for (int i = 0; i < 6000 && !std::filesystem::exists(done); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(std::filesystem::exists(done));
    std::ifstream in(done);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "");
}

}  // namespace
