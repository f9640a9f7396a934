#include "disc_fixture.h"

#include <fstream>
#include <iterator>

#include "diskit/bmp.h"
#include "tool_run.h"

namespace autorun::test {

std::string PicturePath(const std::string& disc, const std::string& name) {
    return disc + "/autorun/bmps/" + name + ".bmp";
}

Picture ReadDiscPicture(const std::string& disc, const std::string& name) {
    std::ifstream in(PicturePath(disc, name), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    Picture p;
    diskit::decodeBmp8(bytes, p.image, p.palette);
    return p;
}

void WriteDiscPicture(const std::string& disc, const std::string& name, const Picture& picture) {
    diskit::writeBmp8(PicturePath(disc, name), picture.image, picture.palette);
}

bool Convert(const std::vector<std::string>& args, const std::string& work_dir) {
    std::vector<std::string> argv = {"convert"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunCommand(argv, work_dir).status == 0;
}

}  // namespace autorun::test
