#include "stand_ins.h"

#include <sys/stat.h>

#include <fstream>

namespace autorun::test {

namespace {

// Little-endian fields at fixed offsets, the file grown to hold them.
void Put(std::string* bytes, std::size_t at, std::uint64_t value, std::size_t size) {
    if (bytes->size() < at + size) bytes->resize(at + size, '\0');
    for (std::size_t i = 0; i < size; ++i) (*bytes)[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

}  // namespace

std::string PeProgram(std::uint16_t machine, std::uint16_t subsystem, bool dll) {
    const bool plus = machine != kPeI386;
    const std::size_t pe = 0x80;  // after the DOS header and a stub's room
    const std::size_t optional = pe + 4 + 20;
    const std::size_t optional_size = plus ? 240 : 224;
    std::string b = "MZ";
    Put(&b, 0x3c, pe, 4);
    b.resize(pe, '\0');
    b += std::string("PE\0\0", 4);
    Put(&b, pe + 4, machine, 2);
    Put(&b, pe + 4 + 16, optional_size, 2);
    // Executable image; a DLL says so too.
    Put(&b, pe + 4 + 18, 0x0002 | (plus ? 0x0020 : 0x0100) | (dll ? 0x2000 : 0), 2);
    Put(&b, optional, plus ? 0x20b : 0x10b, 2);
    Put(&b, optional + 68, subsystem, 2);
    b.resize(optional + optional_size, '\0');
    return b;
}

std::string MzStub() {
    std::string b = "MZ";
    Put(&b, 2, 0x90, 2);  // bytes on the last page
    Put(&b, 4, 1, 2);     // one page
    Put(&b, 0x3c, 0, 4);  // no new header
    b.resize(0x80, '\0');
    b += "\xb4\x4c\xcd\x21";  // mov ah,4Ch; int 21h
    return b;
}

std::string ElfProgram(std::uint16_t machine, ElfKind kind) {
    const bool is64 = machine == kElfX86_64 || machine == kElfAArch64;
    const std::size_t header = is64 ? 64 : 52;
    const std::size_t ph_size = is64 ? 56 : 32;
    std::string b =
        "\x7f"
        "ELF";
    b += static_cast<char>(is64 ? 2 : 1);  // class
    b += '\x01';                           // little-endian
    b += '\x01';                           // version
    b.resize(16, '\0');
    Put(&b, 16, kind == ElfKind::Fixed ? 2 : 3, 2);
    Put(&b, 18, machine, 2);
    Put(&b, 20, 1, 4);
    Put(&b, is64 ? 32 : 28, header, is64 ? 8 : 4);  // program headers right after this one
    Put(&b, is64 ? 52 : 40, header, 2);
    Put(&b, is64 ? 54 : 42, ph_size, 2);
    Put(&b, is64 ? 56 : 44, 1, 2);
    // One program header: the interpreter of a program, a bare load
    // segment of a library.
    const std::string interp = "/lib/ld.so";
    Put(&b, header, kind == ElfKind::SharedLibrary ? 1 : 3, 4);
    const std::size_t data = header + ph_size;
    Put(&b, header + (is64 ? 8 : 4), data, is64 ? 8 : 4);
    Put(&b, header + (is64 ? 32 : 16), interp.size() + 1, is64 ? 8 : 4);
    b.resize(data, '\0');
    b += interp;
    b += '\0';
    return b;
}

void WriteProgram(const std::string& path, const std::string& bytes, unsigned mode) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    chmod(path.c_str(), mode);
}

}  // namespace autorun::test
