// The fuzz targets without libFuzzer: feeds every file named on the command
// line, or found in a directory named there, to the target once. Every
// build replays the seed corpora this way, so a target that breaks on its
// own seeds fails in CTest, sanitizers or not. A seed named ok-... must be
// accepted and one named bad-... refused.
#include "fuzz_check.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

bool Replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read it\n", file.c_str());
        return false;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A block of its own, exactly as long as the input, as libFuzzer gives it.
    std::vector<uint8_t> data(bytes.begin(), bytes.end());
    const bool accepted = FuzzOneInput(data.empty() ? nullptr : data.data(), data.size());
    const std::string name = file.filename().string();
    const bool want_ok = name.rfind("ok-", 0) == 0, want_bad = name.rfind("bad-", 0) == 0;
    if ((want_ok && !accepted) || (want_bad && accepted)) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(),
                     accepted ? "accepted, but named bad-" : "refused, but named ok-");
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    int replayed = 0, failed = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg = argv[i];
        if (std::filesystem::is_directory(arg)) {
            for (const auto& entry : std::filesystem::directory_iterator(arg)) {
                if (!entry.is_regular_file()) continue;
                failed += !Replay(entry.path());
                ++replayed;
            }
        } else {
            failed += !Replay(arg);
            ++replayed;
        }
    }
    std::printf("replayed %d inputs, %d wrong\n", replayed, failed);
    // An empty corpus replays nothing and proves nothing.
    return replayed > 0 && failed == 0 ? 0 : 1;
}
