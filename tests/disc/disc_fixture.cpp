/*
 * Helpers that turn a disc folder and a bare picture name into a path, read or write the 8-bit BMP
 * there, replace the menu file, and run convert, keeping no state between calls.
 */
#include "disc_fixture.h"

#include <filesystem>
#include <fstream>

#include <pictures/bmp.h>

#include "tool_run.h"

namespace autorun::test {

void GiveOwnTitle(const std::string& disc) {
    // An ofstream creates no missing folders; one already there is fine.
    std::filesystem::create_directories(disc + "/autorun");
    // Binary mode keeps each \r\n as written, and trunc drops any earlier menu.
    std::ofstream(disc + "/autorun/menu.ini", std::ios::binary | std::ios::trunc)
        << "[Menu]\r\nTitle=PUZZLE POND\r\n";
}

std::string PicturePath(const std::string& disc, const std::string& name) {
    // The name comes without its extension: MAIN_MEN gives autorun/bmps/MAIN_MEN.bmp under the
    // disc.
    return disc + "/autorun/bmps/" + name + ".bmp";
}

pictures::IndexedImage ReadDiscPicture(const std::string& disc, const std::string& name) {
    pictures::IndexedImage p;
    pictures::ReadBmp8(PicturePath(disc, name), &p);
    return p;
}

void WriteDiscPicture(const std::string& disc, const std::string& name,
                      const pictures::IndexedImage& picture) {
    pictures::WriteBmp8(PicturePath(disc, name), picture);
}

bool Convert(const std::vector<std::string>& args, const std::string& work_dir) {
    std::vector<std::string> argv = {"convert"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunCommand(argv, work_dir).status == 0;
}

}  // namespace autorun::test
