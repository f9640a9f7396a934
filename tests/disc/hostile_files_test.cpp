// import and template over hostile files: artwork that is a PNG bomb, a
// FIFO, a device or a folder; outputs where a link, a FIFO or a folder
// stands or the disk fills up. Each is refused or fails with a message, in
// time, and leaves every earlier file as it was, with nothing half-written
// and nothing written through a link.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <zlib.h>

#include "demo_disc_test.h"
#include "tool_run.h"

namespace fs = std::filesystem;

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's shadow memory needs more address space than any limit.
constexpr bool kCanLimitMemory = false;
#else
constexpr bool kCanLimitMemory = true;
#endif

// autorun-disc with the shell's limits set first (ulimit -v KB, -f blocks:
// past that, a write fails as on a full disk, or the file-size signal ends
// a tool that does not expect it), and never for more than a minute: a tool
// that blocks on a FIFO ends with 124.
autorun::test::ToolRun RunLimited(const std::string& limits, const std::vector<std::string>& args,
                                  const std::string& work) {
    std::vector<std::string> argv = {"sh", "-c", limits + "exec timeout 60 \"$0\" \"$@\"", AUTORUN_DISC_TOOL};
    argv.insert(argv.end(), args.begin(), args.end());
    return autorun::test::RunCommand(argv, work);
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every entry of a folder: regular files by their size and a hash of
// their bytes, the rest by kind.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        if (e.is_symlink())
            files[name] = "link to " + fs::read_symlink(e.path()).string();
        else if (e.is_regular_file()) {
            const std::string bytes = ReadAll(e.path().string());
            files[name] = std::to_string(bytes.size()) + " bytes, hash " +
                          std::to_string(std::hash<std::string>{}(bytes));
        } else
            files[name] = e.is_directory() ? "directory" : "special";
    }
    return files;
}

// A 1-bit grey PNG of 32767x32767: 130 KB that claim 4 GB as RGBA.
void WriteBomb(const std::string& path) {
    const unsigned side = 32767;
    std::string raw;
    const std::string row(1 + (side + 7) / 8, '\0');
    for (unsigned y = 0; y < side; ++y) raw += row;
    uLongf size = compressBound(raw.size());
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
              raw.size(), 9);
    packed.resize(size);
    auto chunk = [](const std::string& tag, const std::string& data) {
        auto be = [](uLong v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
        const std::string body = tag + data;
        return be(data.size()) + body +
               be(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size()));
    };
    const std::string ihdr =
        std::string{0, 0, char(0x7F), char(0xFF), 0, 0, char(0x7F), char(0xFF), 1, 0, 0, 0, 0};
    std::ofstream(path, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) +
                                                 chunk("IDAT", packed) + chunk("IEND", "");
}

class Hostile : public autorun::test::DemoDiscTest {
protected:
    Hostile() : DemoDiscTest("hostile") {}
    void SetUp() override {
        DemoDiscTest::SetUp();
        art_ = work_ + "/art";
        bmps_ = disc_ + "/autorun/bmps";
        outside_ = work_ + "/outside.bmp";
        std::ofstream(outside_) << "a file outside the disc";
        ASSERT_EQ(autorun::test::RunDiscTool({"template", art_}, work_).status, 0);
    }
    std::string art_, bmps_, outside_;
};

struct HostileCase {
    const char* name;
    // Makes the hostile file: art is the artwork folder, bmps the disc's
    // pictures, outside a file beside the disc.
    std::function<void(const std::string& art, const std::string& bmps, const std::string& outside)> make;
    const char* limits;  // for the shell before the tool runs; "" for none
    std::vector<std::string> says;
};

void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<HostileCase> ImportCases() {
    return {
        {"PngClaiming32767x32767",
         [](auto& art, auto&, auto&) { WriteBomb(art + "/MAIN_MEN.png"); },
         kCanLimitMemory ? "ulimit -v 1000000; " : "",
         {"MAIN_MEN.png: is 32767x32767, not 640x480"}},
        {"PngChunkClaiming1700MB",
         [](auto& art, auto&, auto&) {
             // A chunk's length as libpng reads it before the chunk: 66 bytes
             // that asked for 1.7 GB.
             std::string png = ReadAll(art + "/MAIN_ALD.png");
             png.insert(33, std::string("\x66\0\0\0sPLT", 8) + std::string(20, '\0'));
             std::ofstream(art + "/MAIN_ALD.png", std::ios::binary | std::ios::trunc) << png;
         },
         kCanLimitMemory ? "ulimit -v 1000000; " : "",
         {"MAIN_ALD.png: cannot read it as PNG: a chunk claims more bytes than the file holds"}},
        {"FifoAsArtwork",
         [](auto& art, auto&, auto&) {
             fs::remove(art + "/KAVRO_AL.png");
             ASSERT_EQ(mkfifo((art + "/KAVRO_AL.png").c_str(), 0644), 0);
         },
         "",
         {"KAVRO_AL.png: cannot read it as PNG: a FIFO"}},
        {"DeviceAsArtwork",
         [](auto& art, auto&, auto&) {
             fs::remove(art + "/final1.png");
             fs::create_symlink("/dev/zero", art + "/final1.png");
         },
         "",
         {"final1.png: cannot read it as PNG: a device"}},
        {"FolderAsArtwork",
         [](auto& art, auto&, auto&) {
             fs::remove(art + "/MAIN_EXI.png");
             fs::create_directory(art + "/MAIN_EXI.png");
         },
         "",
         {"MAIN_EXI.png: cannot read it as PNG: a directory"}},
        {"LinkAtAPicturesPlace",
         [](auto&, auto& bmps, auto& outside) {
             fs::remove(bmps + "/KAVRO_BE.bmp");
             fs::create_symlink(outside, bmps + "/KAVRO_BE.bmp");
         },
         "",
         {"KAVRO_BE.bmp is a symbolic link", "nothing written"}},
        {"FifoAtAPicturesPlace",
         [](auto&, auto& bmps, auto&) {
             fs::remove(bmps + "/PRODUCT4.bmp");
             ASSERT_EQ(mkfifo((bmps + "/PRODUCT4.bmp").c_str(), 0644), 0);
         },
         "",
         {"PRODUCT4.bmp is a FIFO", "nothing written"}},
        {"FolderAtALaterPicturesPlace",
         [](auto&, auto& bmps, auto&) {
             fs::remove(bmps + "/PRODUCT3.bmp");
             fs::create_directory(bmps + "/PRODUCT3.bmp");
         },
         "",
         {"PRODUCT3.bmp is a directory", "nothing written"}},
        {"DiskFullAtTheFirstPicture",
         [](auto&, auto&, auto&) {},
         "ulimit -f 200; ",
         {"cannot write", "MAIN_MEN.bmp", "File too large", "nothing written"}},
    };
}

class ImportHostile : public Hostile, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(ImportHostile, IsRefusedInTimeAndLeavesTheDiscAsItWas) {
    const HostileCase& c = GetParam();
    c.make(art_, bmps_, outside_);
    if (HasFatalFailure()) return;
    const auto before = Snapshot(bmps_);
    const autorun::test::ToolRun run = RunLimited(c.limits, {"import", art_, disc_}, work_);
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.LineWith(c.says), "") << run.err;
    EXPECT_EQ(Snapshot(bmps_), before) << "pictures changed, or temporary files left";
    EXPECT_EQ(ReadAll(outside_), "a file outside the disc");
}

INSTANTIATE_TEST_SUITE_P(Files, ImportHostile, ::testing::ValuesIn(ImportCases()),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<HostileCase> TemplateCases() {
    return {
        {"LinkAtATemplatesPlace",
         [](auto& art, auto&, auto& outside) {
             fs::remove(art + "/KAVRO_GA.png");
             fs::create_symlink(outside, art + "/KAVRO_GA.png");
         },
         "",
         {"KAVRO_GA.png is a symbolic link", "nothing written"}},
        {"FolderAtATemplatesPlace",
         [](auto& art, auto&, auto&) {
             fs::remove(art + "/PRODUCT2.png");
             fs::create_directory(art + "/PRODUCT2.png");
         },
         "",
         {"PRODUCT2.png is a directory", "nothing written"}},
        {"DiskFullAtTheFirstTemplate",
         [](auto&, auto&, auto&) {},
         "ulimit -f 2; ",
         {"cannot write", "MAIN_MEN.png", "nothing written"}},
    };
}

class TemplateHostile : public Hostile, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(TemplateHostile, IsRefusedAndLeavesTheEarlierTemplatesAsTheyWere) {
    const HostileCase& c = GetParam();
    // Templates of an earlier run that an artist has painted over.
    for (const auto& e : fs::directory_iterator(art_)) std::ofstream(e.path()) << "painted";
    c.make(art_, bmps_, outside_);
    const auto before = Snapshot(art_);
    // --force: template would refuse any file that is there, painted or not.
    const autorun::test::ToolRun run = RunLimited(c.limits, {"template", art_, "--force"}, work_);
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.LineWith(c.says), "") << run.err;
    EXPECT_EQ(Snapshot(art_), before) << "templates changed, or temporary files left";
    EXPECT_EQ(ReadAll(outside_), "a file outside the disc");
}

INSTANTIATE_TEST_SUITE_P(Files, TemplateHostile, ::testing::ValuesIn(TemplateCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hostile, RunningOutOfMemoryIsAnErrorWithAMessage) {
    if (!kCanLimitMemory) GTEST_SKIP() << "the sanitizer needs more address space than the limit";
    const auto before = Snapshot(bmps_);
    // Enough to start, far too little for 22 pictures.
    const autorun::test::ToolRun run = RunLimited("ulimit -v 20000; ", {"import", art_, disc_}, work_);
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.LineWith({"autorun-disc import: out of memory"}), "") << run.err;
    EXPECT_EQ(Snapshot(bmps_), before);
}

}  // namespace
