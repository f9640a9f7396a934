// PlaySound, ShellExecute, MessageBox and WinHelp as the backend records them.
#include "test_support.h"
#include "winmm/wave_file.h"

#include <sys/stat.h>

using namespace autorun::platform;

namespace {

// Builds small wave files and programs on disk, passes them to the sound, shell and message box
// calls, and compares the backend's log lines with the expected text. A log line starts with the
// virtual clock, so the expected prefix is the time the test has set, 0 if it never moved the
// clock. The wave parser and the program starter are also called directly, without a session, for
// inputs they must refuse. Tables of cases drive most of this, with the log cleared before each
// case where one is used.
std::string Le32(uint32_t v) {
    return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}
std::string Le16(uint32_t v) {
    return std::string{char(v), char(v >> 8)};
}

// A PCM wave; data_claim lets the data chunk claim more than it holds.
std::string Wav(int channels, int rate, int bits, const std::string& samples, uint32_t data_claim = 0) {
    // The fields add up to the 16 bytes announced below: 2 + 2 + 4 + 4 + 2 + 2.
    std::string fmt = Le16(1) + Le16(channels) + Le32(rate) + Le32(rate * channels * bits / 8) +
                      Le16(channels * bits / 8) + Le16(bits);
    // Only the data chunk's size can be overstated. The RIFF size is taken from the real body, so
    // the two disagree when data_claim is set.
    std::string body = "WAVE" + std::string("fmt ") + Le32(16) + fmt + "data" +
                       Le32(data_claim ? data_claim : samples.size()) + samples;
    return "RIFF" + Le32(body.size()) + body;
}

class Sound : public autorun::test::Session {};

TEST_F(Sound, PlaySoundRecordsWhatItPlays) {
    const autorun::test::TempDir scratch("platform-sound-shell");
    const std::filesystem::path dir = scratch.Path();
    // Stored in upper case and asked for in lower case: the lookup must ignore case, and the log
    // must show the name as it is on disk.
    autorun::test::WriteBytes(dir / "AUTORUN" / "SWHOOSH.WAV", Wav(1, 11025, 16, std::string(8, '\1')));
    autorun::test::WriteBytes(dir / "garbage.wav", "RIFF....WAVEnothing here");
    // A clock other than zero shows that the record carries the current time; hence the prefix "5
    // " below.
    backend->AdvanceClock(5);
    struct Case {
        const char* name;  // relative to dir; NULL stops
        DWORD flags;
        std::string record;  // expected log line without the time; empty: none
    } cases[] = {
        {nullptr, SND_FILENAME | SND_ASYNC, "sound stop"},
        {"\\autorun\\swhoosh.wav", SND_FILENAME | SND_ASYNC,
         "sound " + (dir / "AUTORUN/SWHOOSH.WAV").string()},
        {"\\missing.wav", SND_FILENAME | SND_ASYNC, "sound default"},
        {"\\garbage.wav", SND_FILENAME | SND_ASYNC, "sound default"},
        {"\\garbage.wav", SND_FILENAME | SND_ASYNC | SND_NODEFAULT, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "NULL");
        backend->ClearLog();
        // Kept in a variable because PlaySoundA gets a pointer into it.
        const std::string name = c.name ? autorun::test::Win32(dir) + c.name : std::string();
        PlaySoundA(c.name ? name.c_str() : nullptr, nullptr, c.flags);
        if (c.record.empty()) {
            EXPECT_TRUE(backend->log().empty());
        } else {
            ASSERT_EQ(backend->log().size(), 1u);
            EXPECT_EQ(backend->log()[0], "5 " + c.record);
        }
    }
    // The loop ended with a file that cannot be played, so the good one is played again before its
    // decoded form is inspected.
    PlaySoundA((autorun::test::Win32(dir) + "\\autorun\\swhoosh.wav").c_str(), nullptr,
               SND_FILENAME | SND_ASYNC);
    EXPECT_EQ(backend->last_wave().channels, 1);
    EXPECT_EQ(backend->last_wave().sample_rate, 11025);
    EXPECT_EQ(backend->last_wave().bits_per_sample, 16);
    EXPECT_EQ(backend->last_wave().data.size(), 8u);
}

TEST(WaveFile, RejectsWhatIsNotPlayablePcmAndCutsOverlongData) {
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        // Bytes left after parsing. A claim of 1000 over 6 real bytes gives 6, and 5 bytes of
        // 16-bit mono give 4, since a frame takes 2.
        size_t data;
    } cases[] = {
        {"8-bit stereo", Wav(2, 8000, 8, std::string(6, 'x')), true, 6},
        {"claims more than it has", Wav(1, 8000, 16, std::string(6, 'x'), 1000), true, 6},
        {"odd byte of a 16-bit frame", Wav(1, 8000, 16, std::string(5, 'x')), true, 4},
        {"24 bits", Wav(1, 8000, 24, std::string(6, 'x')), false, 0},
        {"no data", Wav(1, 8000, 8, ""), false, 0},
        {"truncated header", Wav(1, 8000, 8, "abc").substr(0, 30), false, 0},
        {"not RIFF", "RIFX" + Wav(1, 8000, 8, "abc").substr(4), false, 0},
    };
    // The truncated case keeps 30 of 47 bytes. The format fields occupy bytes 20 to 35, so the cut
    // falls inside them and not in the samples.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Wave w;
        std::string why;
        EXPECT_EQ(ParseWaveFile(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), &w, &why),
                  c.ok)
            << why;
        if (c.ok) {
            EXPECT_EQ(w.data.size(), c.data);
        }
    }
}

TEST_F(Sound, ShellExecuteResolvesAndRecordsEveryRequest) {
    const autorun::test::TempDir scratch("platform-sound-shell");
    const std::filesystem::path dir = scratch.Path();
    autorun::test::WriteBytes(dir / "TARNEL" / "SETUP.EXE", "#!/bin/sh\n");
    // The same directory in two spellings: this one is given to the call with other letter case
    // and backslashes, while host_dir is the real path expected in the log.
    const std::string tarnel = autorun::test::Win32(dir) + "\\Tarnel\\";
    const std::string host_dir = (dir / "TARNEL").string() + "/";
    struct Case {
        const char* op;
        std::string file;
        std::string directory;
        // ShellExecute reports success with a value above 32; the SE_ERR codes lie below that.
        uintptr_t result;
        // A program that is not found is still recorded, so install.exe has both an error result
        // and a log line.
        std::string record;  // empty: none
    } cases[] = {
        {nullptr, "setup.exe", tarnel, 42, "start setup.exe " + host_dir},
        {"open", "setup.exe", tarnel, 42, "start setup.exe " + host_dir},
        {nullptr, "install.exe", tarnel, SE_ERR_FNF, "start install.exe " + host_dir},
        {nullptr, autorun::test::Win32(dir) + "\\tarnel\\setup.exe", "", 42, ""},
        {"print", "setup.exe", tarnel, SE_ERR_NOASSOC, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        backend->ClearLog();
        HINSTANCE r = ShellExecuteA(nullptr, c.op, c.file.c_str(), nullptr,
                                    c.directory.empty() ? nullptr : c.directory.c_str(), SW_SHOWNORMAL);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(r), c.result);
        // With an empty record only the result is compared, and the log is not looked at.
        if (!c.record.empty()) {
            ASSERT_EQ(backend->log().size(), 1u);
            EXPECT_EQ(backend->log()[0], "0 " + c.record);
        }
    }
}

TEST_F(Sound, MessageBoxRecordsAndAnswersOkWinHelpFails) {
    // Returns IDOK at once, with nobody to press a button. The record holds the text but neither
    // the title nor the flags.
    EXPECT_EQ(MessageBoxA(nullptr, "Cannot read the file", "autorun", MB_OK | MB_ICONERROR), IDOK);
    ASSERT_EQ(backend->log().size(), 1u);
    EXPECT_EQ(backend->log()[0], "0 msgbox Cannot read the file");
    EXPECT_FALSE(WinHelpA(nullptr, "autorun.hlp", HELP_FINDER, 0));
    MessageBeep(0);
    EXPECT_EQ(backend->log().back(), "0 sound default");
}

}  // namespace

#include <platform/process_start.h>

namespace {

TEST(ProcessStart, ExecFailuresAreReportedAndGoodProgramsStart) {
    const autorun::test::TempDir scratch("platform-sound-shell");
    const std::filesystem::path dir = scratch.Path();
    autorun::test::WriteBytes(dir / "ok.sh", "#!/bin/sh\nexit 0\n");
    autorun::test::WriteBytes(dir / "garbage.exe",
                              "\x7f"
                              "not really a program");
    autorun::test::WriteBytes(dir / "readme.txt", "text");
    // Without the execute bit garbage.exe would be refused for its permissions, and the case is
    // about content that cannot be run. readme.txt goes without the bit, so it counts as a
    // document.
    chmod((dir / "ok.sh").c_str(), 0755);
    chmod((dir / "garbage.exe").c_str(), 0755);
    const std::string d = dir.string() + "/";
    struct Case {
        const char* what;
        // Holds the name as asked, the directory and the resolved host path, which is empty when
        // no file was found.
        StartRequest request;
        // Pointing PATH at the scratch directory hides any opener installed on the machine, so the
        // document case gives the same answer everywhere.
        const char* path;  // PATH while starting
        bool started;
    } cases[] = {
        {"executable", {"ok.sh", d, d + "ok.sh"}, "/usr/bin:/bin", true},
        {"exec fails", {"garbage.exe", d, d + "garbage.exe"}, "/usr/bin:/bin", false},
        {"missing file", {"gone.exe", d, ""}, "/usr/bin:/bin", false},
        {"missing directory", {"ok.sh", d + "nowhere/", d + "ok.sh"}, "/usr/bin:/bin", false},
        {"no opener for a document", {"readme.txt", d, d + "readme.txt"}, dir.c_str(), false},
    };
    // Copied into a string because the pointer from getenv may not stay valid once setenv changes
    // the variable.
    const std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setenv("PATH", c.path, 1);
        EXPECT_EQ(StartDetachedProgram(c.request), c.started);
    }
    setenv("PATH", saved.c_str(), 1);
}

}  // namespace
