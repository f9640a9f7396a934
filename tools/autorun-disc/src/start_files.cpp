#include "start_files.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace autorun::disc {

const char kDefaultLabel[] = "KAVRO_SELVANTIS";
const char kDiscIconName[] = "AUTORUN.ICO";

namespace {

// The first line of every AUTORUN.INF the kit writes.
const char kInfMark[] = "; Written by autorun-disc: master writes it anew with the disc's label and icon.";

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

StartFile AutostartFile(const DiscLayout& layout) {
    return {"autorun.sh",
            "#!/bin/sh\n"
            "# Started by the desktop when the disc is mounted (freedesktop autostart):\n"
            "# runs the menu from the disc's root, wherever that is mounted.\n"
            "cd \"$(dirname \"$0\")\" || exit 1\n"
            "exec ./" +
                layout.linux_program + "\n",
            0755};
}

StartFile AutorunInfFile(const std::string& program, const std::string& label, const std::string& icon) {
    return {"AUTORUN.INF",
            std::string(kInfMark) + "\r\n[autorun]\r\nopen=" + program +
                "\r\nicon=" + (icon.empty() ? program + ",0" : icon) + "\r\nlabel=" + label + "\r\n",
            0644};
}

bool IsKitStartFile(const std::string& host_path, const StartFile& file) {
    const std::string text = Contents(host_path);
    if (file.name == "AUTORUN.INF") return text.rfind(kInfMark, 0) == 0;
    return text == file.text;
}

bool WriteStartFile(const std::string& path, const StartFile& file, std::string* error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << file.text;
    out.close();
    if (!out || chmod(path.c_str(), file.mode) != 0) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace autorun::disc
