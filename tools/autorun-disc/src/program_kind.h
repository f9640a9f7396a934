// What kind of program a file is, from its header: a Windows PE program, a
// 16-bit MZ or NE one, a Linux ELF program or library, a script, or none.
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_PROGRAM_KIND_H
#define AUTORUN_TOOLS_AUTORUN_DISC_PROGRAM_KIND_H

#include <cstdint>
#include <string>

namespace autorun::disc {

struct ProgramKind {
    enum class Format {
        Unreadable,  // cannot be opened
        Empty,
        Pe,  // a Win32 or Win64 program or DLL
        Mz,  // a DOS or 16-bit Windows program: no PE header
        Elf,
        Script,  // starts with "#!"
        Text,    // text that does not
        Other,
    };
    Format format = Format::Unreadable;
    // Pe: the machine (0x14c i386, 0x8664 x86-64, ...), the subsystem (2
    // GUI, 3 console) and whether it is a DLL.
    std::uint16_t pe_machine = 0;
    std::uint16_t pe_subsystem = 0;
    bool pe_dll = false;
    // Elf: 64-bit or 32-bit, the machine (62 x86-64, 3 i386, 40 ARM, 183
    // AArch64, ...), and whether it is a program (fixed address or PIE)
    // rather than a shared library or an object file.
    bool elf_64 = false;
    std::uint16_t elf_machine = 0;
    bool elf_program = false;

    bool IsWindowsGuiProgram() const;  // PE, i386 or x86-64, GUI, not a DLL
    bool IsWindowsProgram() const;     // PE, not a DLL
    bool IsX86_64LinuxProgram() const;
    bool IsLinuxProgram() const;  // an ELF program of any machine
    // "a Linux program (ELF, x86-64)", "a shell script without #!", ...
    std::string Describe() const;
};

ProgramKind ReadProgramKind(const std::string& host_path);

}  // namespace autorun::disc

#endif
