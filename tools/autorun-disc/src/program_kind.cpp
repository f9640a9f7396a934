/*
 * Classifies a file from its first 64 bytes, then lets ReadPe or ReadElf fill in the details of
 * those two formats with further reads through FileBytes. Multi-byte fields are decoded by Number,
 * which checks no bounds, so a block's size has to be settled before it is decoded. The result is
 * plain data: the predicates and Describe work from its fields and never go back to the file.
 */
#include "program_kind.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace autorun::disc {

namespace {

// PE: the DOS header's e_lfanew, the COFF header after "PE\0\0", and the
// optional header's subsystem (at the same offset in PE32 and PE32+).
constexpr std::size_t kLfanewAt = 0x3c;
constexpr std::size_t kCoffSize = 20;
// Counted from the start of the optional header; in the block ReadPe loads, the field is at 4 + 20
// + 68 = 92.
constexpr std::size_t kSubsystemAt = 68;
constexpr std::uint16_t kPeDll = 0x2000;
constexpr std::uint16_t kPe32 = 0x10b;
constexpr std::uint16_t kPe32Plus = 0x20b;

// ELF: only what tells a program from a library.
constexpr std::uint16_t kEtExec = 2;
constexpr std::uint16_t kEtDyn = 3;
constexpr std::uint32_t kPtDynamic = 2;
constexpr std::uint32_t kPtInterp = 3;
constexpr std::uint64_t kDtFlags1 = 0x6ffffffb;
constexpr std::uint64_t kDf1Pie = 0x08000000;
// More headers than a real program has: a damaged file is looked at no further.
constexpr std::uint64_t kMaxEntries = 4096;

// Random access to one open file. A failed read does not spoil later ones, so a reader can try an
// offset taken from a damaged header.
class FileBytes {
public:
    explicit FileBytes(const std::string& path) : in_(path, std::ios::binary) {}
    bool ok() const { return static_cast<bool>(in_); }
    // `size` bytes at `offset`; empty when the file is shorter.
    std::vector<unsigned char> At(std::uint64_t offset, std::size_t size) {
        std::vector<unsigned char> bytes(size);
        // A read past the end leaves the stream in a failed state, and without this every later
        // seek and read would fail too.
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(offset));
        in_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
        // An offset beyond the end, or one that turns negative in the cast, also ends here, since
        // nothing is read. No partial block is ever returned.
        if (static_cast<std::size_t>(in_.gcount()) != size) bytes.clear();
        return bytes;
    }

private:
    std::ifstream in_;
};

// A little- or big-endian number of `size` bytes at `at`.
std::uint64_t Number(const std::vector<unsigned char>& b, std::size_t at, std::size_t size, bool big) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // The most significant byte comes first: from the front when big, from the back when
        // little. Little-endian 64 86 gives 0x86, then 0x8664. The caller must make sure that at +
        // size lies within b.
        const unsigned char byte = b[big ? at + i : at + size - 1 - i];
        v = (v << 8) | byte;
    }
    return v;
}

// Leaves *kind untouched unless the headers hold up, so the Mz format that ReadProgramKind has
// already set stays for a program without a PE header.
void ReadPe(FileBytes& file, const std::vector<unsigned char>& dos, ProgramKind* kind) {
    const std::uint64_t pe_at = Number(dos, kLfanewAt, 4, false);
    const std::vector<unsigned char> head = file.At(pe_at, 4 + kCoffSize + kSubsystemAt + 2);
    // head is either the full 94 bytes or empty, so the size test catches an e_lfanew that points
    // past the end of the file.
    if (head.size() < 4 + kCoffSize || head[0] != 'P' || head[1] != 'E' || head[2] != 0 || head[3] != 0)
        return;
    const std::uint16_t optional_size = static_cast<std::uint16_t>(Number(head, 4 + 16, 2, false));
    const std::size_t optional_at = 4 + kCoffSize;
    const std::uint16_t magic = static_cast<std::uint16_t>(Number(head, optional_at, 2, false));
    // The optional header must reach past the two subsystem bytes, so at least 70 bytes; otherwise
    // the value read there would belong to something else.
    if (optional_size < kSubsystemAt + 2 || (magic != kPe32 && magic != kPe32Plus)) return;
    kind->format = ProgramKind::Format::Pe;
    kind->pe_machine = static_cast<std::uint16_t>(Number(head, 4, 2, false));
    kind->pe_dll = (Number(head, 4 + 18, 2, false) & kPeDll) != 0;
    kind->pe_subsystem = static_cast<std::uint16_t>(Number(head, optional_at + kSubsystemAt, 2, false));
}

// A PIE has an interpreter or says so in its dynamic section; a shared
// library has neither.
bool ElfDynIsProgram(FileBytes& file, const std::vector<unsigned char>& h, bool is64, bool big) {
    // The offsets differ by class because addresses and file offsets take 8 bytes in a 64-bit
    // header and 4 in a 32-bit one.
    const std::uint64_t ph_at = is64 ? Number(h, 32, 8, big) : Number(h, 28, 4, big);
    const std::uint64_t ph_size = Number(h, is64 ? 54 : 42, 2, big);
    const std::uint64_t ph_count = Number(h, is64 ? 56 : 44, 2, big);
    const std::size_t want = is64 ? 56 : 32;
    // Entries larger than the known layout are accepted, as the loop steps by ph_size and reads
    // only the first want bytes. A file with no program headers and a size of 0 ends here.
    if (ph_size < want || ph_count > kMaxEntries) return false;
    for (std::uint64_t i = 0; i < ph_count; ++i) {
        const std::vector<unsigned char> ph = file.At(ph_at + i * ph_size, want);
        if (ph.empty()) return false;
        const std::uint64_t type = Number(ph, 0, 4, big);
        if (type == kPtInterp) return true;
        if (type != kPtDynamic) continue;
        const std::uint64_t at = is64 ? Number(ph, 8, 8, big) : Number(ph, 4, 4, big);
        const std::uint64_t size = is64 ? Number(ph, 32, 8, big) : Number(ph, 16, 4, big);
        const std::size_t word = is64 ? 8 : 4;
        // A dynamic entry is a tag and a value, one word each: a 64-bit segment of 480 bytes holds
        // 480 / 16 = 30 entries. The cap bounds the reads when a damaged file gives a huge size.
        for (std::uint64_t n = 0; n < std::min<std::uint64_t>(size / (2 * word), kMaxEntries); ++n) {
            const std::vector<unsigned char> entry = file.At(at + n * 2 * word, 2 * word);
            if (entry.empty()) break;
            const std::uint64_t tag = Number(entry, 0, word, big);
            // A zero tag ends the table even when the segment has room for more; the search then
            // goes on with the next program header.
            if (tag == 0) break;
            if (tag == kDtFlags1 && (Number(entry, word, word, big) & kDf1Pie) != 0) return true;
        }
    }
    return false;
}

// Needs the whole 64-byte block, since the program header count of a 64-bit file ends at byte 58.
// The class and byte order are settled first because the other fields are decoded with them.
void ReadElf(FileBytes& file, const std::vector<unsigned char>& h, ProgramKind* kind) {
    kind->format = ProgramKind::Format::Elf;
    kind->elf_64 = h[4] == 2;
    const bool big = h[5] == 2;
    kind->elf_machine = static_cast<std::uint16_t>(Number(h, 18, 2, big));
    const std::uint64_t type = Number(h, 16, 2, big);
    // PIEs and shared libraries have the same type, so only kEtDyn needs the look at the program
    // headers. A relocatable object, type 1, is no program.
    kind->elf_program = type == kEtExec || (type == kEtDyn && ElfDynIsProgram(file, h, kind->elf_64, big));
}

// Judges only the bytes it is given. Those from 0x80 up pass, so UTF-8 counts as text, while a NUL
// or another control character does not.
bool LooksLikeText(const std::vector<unsigned char>& bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](unsigned char c) { return c == '\t' || c == '\n' || c == '\r' || c >= 0x20; });
}

std::string PeMachine(std::uint16_t machine) {
    switch (machine) {
    case 0x14c:
        return "i386";
    case 0x8664:
        return "x86-64";
    case 0xaa64:
        return "ARM64";
    case 0x1c0:
    case 0x1c4:
        return "ARM";
    case 0x200:
        return "Itanium";
    default:
        // The number is written in decimal: 0x166 becomes "machine 358".
        return "machine " + std::to_string(machine);
    }
}

// The machine, with its word size where the name does not tell it.
std::string ElfMachine(std::uint16_t machine, bool is64) {
    const std::string bits = is64 ? ", 64-bit" : ", 32-bit";
    switch (machine) {
    case 3:
        return "i386";
    case 62:
        // A 32-bit file can carry the x86-64 machine number (the x32 ABI), and then the word size
        // has to be told.
        return is64 ? "x86-64" : "x86-64" + bits;
    case 40:
        return "ARM";
    case 183:
        return "AArch64";
    case 243:
        return "RISC-V" + bits;
    case 8:
        return "MIPS" + bits;
    case 20:
    case 21:
        return "PowerPC" + bits;
    default:
        return "machine " + std::to_string(machine) + bits;
    }
}

}  // namespace

bool ProgramKind::IsWindowsGuiProgram() const {
    // Windows programs for ARM or Itanium fail this test but still pass IsWindowsProgram.
    return IsWindowsProgram() && pe_subsystem == 2 && (pe_machine == 0x14c || pe_machine == 0x8664);
}

bool ProgramKind::IsWindowsProgram() const {
    return format == Format::Pe && !pe_dll;
}

bool ProgramKind::IsX86_64LinuxProgram() const {
    return IsLinuxProgram() && elf_64 && elf_machine == 62;
}

bool ProgramKind::IsLinuxProgram() const {
    return format == Format::Elf && elf_program;
}

std::string ProgramKind::Describe() const {
    switch (format) {
    case Format::Unreadable:
        return "a file that cannot be read";
    case Format::Empty:
        return "an empty file";
    case Format::Mz:
        return "a 16-bit DOS or Windows program (MZ, no PE header)";
    case Format::Script:
        return "a script (#!)";
    case Format::Text:
        return "a text file without a #! line";
    case Format::Other:
        return "no program (no PE or ELF header, no #! line)";
    case Format::Pe: {
        std::string what = pe_dll ? "a Windows DLL" : "a Windows program";
        what += " (PE, " + PeMachine(pe_machine);
        // A DLL's subsystem is left out. An i386 program with subsystem 2 reads "a Windows program
        // (PE, i386, GUI)".
        if (!pe_dll) what += pe_subsystem == 2 ? ", GUI" : pe_subsystem == 3 ? ", console" : ", not GUI";
        return what + ")";
    }
    case Format::Elf:
        return std::string(elf_program ? "a Linux program" : "a Linux library or object file") + " (ELF, " +
               ElfMachine(elf_machine, elf_64) + ")";
    }
    // Each enumerator returns above, so this is reached only for a value outside the enum.
    return "";
}

ProgramKind ReadProgramKind(const std::string& host_path) {
    ProgramKind kind;
    FileBytes file(host_path);
    // The default format is Unreadable, so a file that does not open needs nothing set.
    if (!file.ok()) return kind;
    // At gives all 64 bytes or none, so an empty result means a short file as well as an empty
    // one.
    std::vector<unsigned char> head = file.At(0, 64);
    if (head.empty()) {
        // Shorter than any header: what there is of it.
        std::ifstream in(host_path, std::ios::binary);
        head.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (head.empty()) {
        kind.format = ProgramKind::Format::Empty;
        return kind;
    }
    if (head.size() >= 2 && head[0] == '#' && head[1] == '!') {
        kind.format = ProgramKind::Format::Script;
    } else if (head.size() >= 2 && head[0] == 'M' && head[1] == 'Z') {
        kind.format = ProgramKind::Format::Mz;
        // e_lfanew takes bytes 60 to 63, so a shorter MZ file has none to follow and stays Mz.
        if (head.size() == 64) ReadPe(file, head, &kind);
    } else if (head.size() == 64 && head[0] == 0x7f && head[1] == 'E' && head[2] == 'L' && head[3] == 'F' &&
               (head[4] == 1 || head[4] == 2)) {
        ReadElf(file, head, &kind);
    } else {
        // A truncated ELF file also lands here, and the class byte 1 or 2 after its magic makes it
        // Other, not Text.
        kind.format = LooksLikeText(head) ? ProgramKind::Format::Text : ProgramKind::Format::Other;
    }
    return kind;
}

}  // namespace autorun::disc
