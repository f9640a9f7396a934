// The reader over the public BMP test suite in the shared folder, where it
// is present: the 8-bit uncompressed bottom-up files with a 40- or 12-byte
// header in g/ load, everything else either loads within those limits or is
// refused with one message, and nothing crashes.
#include "imaging_env.h"

#include <cstdio>
#include <filesystem>

namespace autorun::test {
namespace {

struct RawHeader {
    uint32_t size = 0;
    int64_t width = 0, height = 0;
    int bits = 0;
    uint32_t compression = 0;
};

// An independent look at the header: the suite's own claims about a file.
bool Peek(const std::string& path, RawHeader* h) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    uint8_t b[14 + 40] = {};
    size_t n = std::fread(b, 1, sizeof b, f);
    std::fclose(f);
    if (n < 14 + 12) return false;
    auto u32 = [&](int at) {
        return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
               uint32_t(b[at + 3]) << 24;
    };
    auto u16 = [&](int at) { return int(b[at] | b[at + 1] << 8); };
    h->size = u32(14);
    if (h->size == 12) {
        h->width = u16(18);
        h->height = u16(20);
        h->bits = u16(24);
    } else {
        h->width = int32_t(u32(18));
        h->height = int32_t(u32(22));
        h->bits = u16(28);
        h->compression = u32(30);
    }
    return true;
}

bool Servable(const RawHeader& h) {
    return (h.size == 40 || h.size == 12) && h.bits == 8 && h.compression == 0 && h.width > 0 && h.height > 0;
}

TEST_F(ImagingTest, BmpSuite) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(AUTORUN_SOURCE_DIR) / ".." / "shared" / "bmpsuite";
    if (!fs::is_directory(root)) GTEST_SKIP() << "no bmpsuite beside the source tree";
    int loadedGood = 0;
    for (const char* dir : {"g", "q", "b", "x"}) {
        if (!fs::is_directory(root / dir)) continue;
        for (const auto& entry : fs::directory_iterator(root / dir)) {
            const std::string path = entry.path().string();
            SCOPED_TRACE(path);
            RawHeader h;
            const bool peeked = Peek(path, &h);
            ClearMessages();
            CDIBitmap bmp;
            const bool loaded = bmp.Load(path.c_str());
            if (std::string(dir) == "g") {
                ASSERT_TRUE(peeked);
                EXPECT_EQ(loaded, Servable(h));
                loadedGood += loaded;
            }
            if (loaded) {
                EXPECT_TRUE(peeked && Servable(h));
                EXPECT_TRUE(Messages().empty());
                EXPECT_EQ(bmp.GetWidth(), h.width);
                EXPECT_EQ(bmp.GetHeight(), h.height);
            } else {
                EXPECT_EQ(Messages().size(), 1u);
                EXPECT_STREQ(bmp.m_strPath, "");
            }
        }
    }
    EXPECT_GT(loadedGood, 0);
}

}  // namespace
}  // namespace autorun::test
