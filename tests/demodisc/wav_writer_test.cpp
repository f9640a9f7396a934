/*
 * Encodes a few samples and reads the resulting bytes back at fixed offsets, to hold the writer to
 * the 44-byte header and the byte order of a PCM wave file.
 */
#include <gtest/gtest.h>

#include <string>

#include "diskit/wav.h"

namespace {

// Joins four little-endian bytes. The top one is made unsigned before the shift, because 0x80 <<
// 24 does not fit an int.
std::uint32_t u32(const std::vector<std::uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}
std::uint32_t u16(const std::vector<std::uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8);
}
std::string tag(const std::vector<std::uint8_t>& b, size_t at) {
    return std::string(b.begin() + at, b.begin() + at + 4);
}

TEST(WavWriter, RiffHeaderDescribes16BitMonoPcm) {
    const auto file = autorun::diskit::EncodeWavPcm16Mono({1, -1, 300}, 22050);
    // Three samples of two bytes follow the header, 50 bytes in all, so the RIFF size below is 42.
    ASSERT_EQ(file.size(), 44u + 6);
    EXPECT_EQ(tag(file, 0), "RIFF");
    EXPECT_EQ(u32(file, 4), file.size() - 8);
    EXPECT_EQ(tag(file, 8), "WAVE");
    EXPECT_EQ(tag(file, 12), "fmt ");
    EXPECT_EQ(u32(file, 16), 16u);
    EXPECT_EQ(u16(file, 20), 1u);  // PCM
    EXPECT_EQ(u16(file, 22), 1u);  // mono
    EXPECT_EQ(u32(file, 24), 22050u);
    EXPECT_EQ(u32(file, 28), 44100u);  // bytes per second
    EXPECT_EQ(u16(file, 32), 2u);      // block align
    EXPECT_EQ(u16(file, 34), 16u);
    EXPECT_EQ(tag(file, 36), "data");
    EXPECT_EQ(u32(file, 40), 6u);
}

TEST(WavWriter, SamplesAreLittleEndianTwosComplement) {
    const auto file = autorun::diskit::EncodeWavPcm16Mono({0x1234, -2, -32768}, 8000);
    // -2 is 0xFFFE and -32768 is 0x8000, both stored low byte first.
    const std::uint8_t expected[] = {0x34, 0x12, 0xFE, 0xFF, 0x00, 0x80};
    for (size_t i = 0; i < sizeof expected; ++i) EXPECT_EQ(file[44 + i], expected[i]) << i;
}

}  // namespace
