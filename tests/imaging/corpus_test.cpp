// Replays the fuzz target's seed corpus through Read in every build: ok-
// files load, bad- files are refused with one message.
#include "imaging_env.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace autorun::test {
namespace {

TEST_F(ImagingTest, SeedCorpusReplays) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(AUTORUN_SOURCE_DIR) / "fuzz" / "corpus" / "bmp";
    ASSERT_TRUE(fs::is_directory(dir));
    bool sawOk = false, sawBad = false;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ClearMessages();
        CDIBitmap bmp;
        const bool ok = ReadFromMemory(&bmp, bytes);
        if (name.rfind("ok-", 0) == 0) {
            sawOk = true;
            EXPECT_TRUE(ok);
            EXPECT_TRUE(Messages().empty());
        } else {
            sawBad = true;
            EXPECT_FALSE(ok);
            EXPECT_EQ(Messages().size(), 1u);
            EXPECT_EQ(bmp.GetInfo(), nullptr);
        }
    }
    EXPECT_TRUE(sawOk && sawBad);
}

}  // namespace
}  // namespace autorun::test
