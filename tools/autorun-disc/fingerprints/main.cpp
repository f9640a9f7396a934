// demo-fingerprints BMPS_DIR OUT.inc: the fingerprints of the demo disc's
// pictures, as C++ initialisers for check, which tells a publisher where
// the demo's are left on their disc.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fingerprint.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: demo-fingerprints BMPS_DIR OUT.inc\n");
        return 2;
    }
    std::vector<std::filesystem::path> pictures;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1], ec))
        if (entry.path().extension() == ".bmp") pictures.push_back(entry.path());
    // Directory iteration has no fixed order; sorting keeps the output the same from run to run.
    std::sort(pictures.begin(), pictures.end());
    // When the directory cannot be opened, ec is set and the loop runs zero times, so that case
    // ends here too, before the output file is touched.
    if (ec || pictures.empty()) {
        std::fprintf(stderr, "demo-fingerprints: no pictures in %s\n", argv[1]);
        return 1;
    }
    std::ofstream out(argv[2], std::ios::trunc);
    out << "// Written by demo-fingerprints from the demo disc's pictures.\n";
    for (const auto& picture : pictures) {
        std::uint64_t fingerprint = 0;
        if (!autorun::disc::FingerprintFile(picture.string(), &fingerprint)) {
            std::fprintf(stderr, "demo-fingerprints: cannot read %s\n", picture.c_str());
            return 1;
        }
        char line[128];
        // The number is padded to sixteen digits: a fingerprint of 255 is written as
        // 0x00000000000000ff.
        std::snprintf(line, sizeof line, "{0x%016" PRIx64 "ULL, \"%s\"},\n", fingerprint,
                      picture.filename().c_str());
        out << line;
    }
    out.close();
    // The stream remembers a failed write, and close flushes what is buffered, so one test covers
    // the whole output.
    return out ? 0 : 1;
}
