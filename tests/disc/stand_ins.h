// Stand-ins for the programs of a disc: the smallest files with the
// headers of a Windows PE program, a 16-bit MZ stub or a Linux ELF program,
// written here from the formats' documentation, never with the tool's
// reader. check reads nothing past the headers.
#ifndef AUTORUN_TESTS_DISC_STAND_INS_H
#define AUTORUN_TESTS_DISC_STAND_INS_H

#include <cstdint>
#include <string>

namespace autorun::test {

constexpr std::uint16_t kPeI386 = 0x14c;
constexpr std::uint16_t kPeX86_64 = 0x8664;
constexpr std::uint16_t kPeArm64 = 0xaa64;
constexpr std::uint16_t kPeGui = 2;
constexpr std::uint16_t kPeConsole = 3;

constexpr std::uint16_t kElfI386 = 3;
constexpr std::uint16_t kElfArm = 40;
constexpr std::uint16_t kElfX86_64 = 62;
constexpr std::uint16_t kElfAArch64 = 183;

enum class ElfKind { Pie, Fixed, SharedLibrary };

std::string PeProgram(std::uint16_t machine, std::uint16_t subsystem, bool dll = false);
// "MZ" and a DOS header whose e_lfanew leads to no PE header.
std::string MzStub();
// 64-bit for x86-64 and AArch64, else 32-bit. A PIE is ET_DYN with an
// interpreter, a fixed one ET_EXEC, a shared library ET_DYN without.
std::string ElfProgram(std::uint16_t machine, ElfKind kind = ElfKind::Pie);

// Writes `bytes` to `path` with the mode bits.
void WriteProgram(const std::string& path, const std::string& bytes, unsigned mode = 0755);

}  // namespace autorun::test

#endif
