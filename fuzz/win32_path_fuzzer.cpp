// libFuzzer target: Win32 paths resolved on the host, below a small tree
// made at start-up with what discs hold (upper-case names, names holding a
// backslash, a FIFO, symbolic links, a loop). What is found exists, lies in
// a directory that exists, and is found again from its own Win32 form.
#include "fuzz_check.h"
#include "shared/win32_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace autorun::platform;

namespace {

std::string g_top;   // removed at exit
std::string g_root;  // the tree, a few levels down so that ".." stays inside

void Touch(const std::filesystem::path& p) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << "x";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char top[] = "/tmp/autorun-fuzz-paths-XXXXXX";
    if (!mkdtemp(top)) std::abort();
    g_top = top;
    const std::filesystem::path root = std::filesystem::path(top) / "a" / "b" / "c" / "tree";
    g_root = root.string();
    Touch(root / "Disc" / "AUTORUN" / "BMPS" / "MAIN_MEN.BMP");
    Touch(root / "Disc" / "AUTORUN" / "swhoosh.wav");
    Touch(root / "Disc" / "autorun" / "readme.txt");  // differs from AUTORUN only in case
    Touch(root / "Disc" / "Kavro" / "install.exe");
    Touch(root / "cd\\drive" / "disc" / "F.TXT");
    Touch(root / "odd\\name.txt");
    Touch(root / "x\\y\\z" / "deep.txt");
    if (mkfifo((root / "fifo").c_str(), 0644) != 0) std::abort();
    std::filesystem::create_directory_symlink("Disc", root / "link");
    std::filesystem::create_symlink("loop", root / "loop");
    std::atexit([] { std::filesystem::remove_all(g_top); });
    return 0;
}

bool FuzzOneInput(const uint8_t* data, size_t size) {
    // A C string ends at its first NUL, as every path the program passes does.
    const std::string asked = std::string(reinterpret_cast<const char*>(data), size).c_str();
    const std::string path = HostToWin32Path(g_root) + "\\" + asked;
    const ResolvedPath p = ResolveWin32Path(path);
    FUZZ_CHECK(!p.host.empty());
    if (p.exists) {
        FUZZ_CHECK(p.parent_exists);
        struct stat st;
        FUZZ_CHECK(lstat(p.host.c_str(), &st) == 0);
    }
    // Outside the tree (".." enough times) other programs change what is
    // there while this runs: only the tree's own answers must repeat.
    const std::string normal = std::filesystem::path(p.host).lexically_normal().string();
    if (normal.compare(0, g_top.size() + 1, g_top + "/") != 0) return p.exists;
    const ResolvedPath again = ResolveWin32Path(path);
    FUZZ_CHECK(again.host == p.host && again.exists == p.exists && again.parent_exists == p.parent_exists);
    if (p.exists) {
        const ResolvedPath back = ResolveWin32Path(HostToWin32Path(p.host));
        FUZZ_CHECK(back.exists && back.host == p.host);
    }
    return p.exists;
}
