#include "master.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "disc_files.h"
#include "master_extras.h"
#include "output_files.h"
#include "process.h"
#include "start_files.h"

namespace autorun::disc {

namespace fs = std::filesystem;

bool ValidLabel(const std::string& label) {
    if (label.empty() || label.size() > 32) return false;
    for (char c : label) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string LabelFromTitle(const std::string& title) {
    std::string label;
    for (char c : title) {
        if (label.size() == 32) break;
        if ((c >= 'a' && c <= 'z')) c = static_cast<char>(c - 'a' + 'A');
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (keep)
            label += c;
        else if (!label.empty() && label.back() != '_')
            label += '_';
    }
    while (!label.empty() && label.back() == '_') label.pop_back();
    return label.empty() ? kDefaultLabel : label;
}

std::string PartialPath(const std::string& iso) {
    return iso + ".partial";
}

bool ClearPartial(const std::string& iso, std::string* error) {
    const std::string partial = PartialPath(iso);
    struct stat st;
    if (lstat(partial.c_str(), &st) != 0) return true;
    // A link is removed, not what it points to.
    if ((S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) && unlink(partial.c_str()) == 0) return true;
    *error = "cannot clear " + partial + ", left from an earlier run: it " +
             (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode) ? std::string("cannot be removed")
                                                         : OutputProblem(partial));
    return false;
}

bool Master(const MasterOptions& options, const DiscLayout& layout, std::string* error) {
    std::string pattern = (fs::temp_directory_path() / "autorun-master-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        *error = "cannot make a temporary directory";
        return false;
    }
    const std::string stage = pattern;
    struct Cleanup {
        std::string dir;
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } cleanup{stage};

    // Native xorriso commands take each path as an argument of its own, so
    // no file name on the disc can change what is written. Names are UTF-8
    // whatever the locale (else Joliet gets '_' for every non-ASCII byte), and
    // Joliet holds 103 characters of a name, as check holds the disc to.
    const std::string partial = PartialPath(options.iso);
    std::vector<std::string> argv = {
        "xorriso",           "-report_about", "UPDATE",      "-local_charset", "UTF-8",      "-outdev",
        "stdio:" + partial,  "-volid",        options.label, "-joliet",        "on",         "-compliance",
        "joliet_long_names", "-rockridge",    "on",          "-map",           options.disc, "/"};
    const DiscPlatforms platforms = FindPrograms(options.disc, layout);
    if (!StageExtras(options, platforms, stage, &argv, error)) return false;
    // A start file the publisher wrote is theirs; the kit's own is written
    // anew, with this image's label and icon.
    auto add = [&](const StartFile& file) {
        const DiscFile own = FindOnDisc(options.disc, file.name);
        if (own.found && !IsKitStartFile(own.host_path, file)) {
            std::fprintf(stderr, "autorun-disc master: keeping the disc's own %s\n", own.relative.c_str());
            return true;
        }
        const std::string path = JoinPath(stage, file.name);
        if (!WriteStartFile(path, file, error)) return false;
        std::fprintf(stderr, "autorun-disc master: adding %s\n", file.name.c_str());
        argv.insert(argv.end(), {"-map", path, ImagePath(options.disc, file.name)});
        return true;
    };
    if (platforms.ForLinux() && !add(AutostartFile(layout))) return false;
    if (platforms.ForWindows() && !add(AutorunInfFile(platforms.windows_program.relative, options.label,
                                                      options.icon.empty() ? "" : kDiscIconName)))
        return false;
    argv.push_back("-commit");

    // A fresh image, never appended to an old one, and never half-written
    // under the final name.
    std::error_code ec;
    if (!ClearPartial(options.iso, error)) return false;
    std::fprintf(stderr, "autorun-disc master: writing %s with xorriso\n", options.iso.c_str());
    const int status = RunAndWait(argv, {}, error);
    if (status != 0) {
        if (status > 0) *error = "xorriso failed (status " + std::to_string(status) + ")";
        fs::remove(partial, ec);
        return false;
    }
    // What stands at OUT may have changed while xorriso wrote.
    const std::string problem = OutputProblem(options.iso);
    if (!problem.empty()) {
        *error = options.iso + " " + problem;
        fs::remove(partial, ec);
        return false;
    }
    fs::rename(partial, options.iso, ec);
    if (ec) {
        *error = "cannot rename " + partial + ": " + ec.message();
        fs::remove(partial, ec);
        return false;
    }
    std::fprintf(stderr, "autorun-disc master: wrote %s (%ju bytes)\n", options.iso.c_str(),
                 static_cast<std::uintmax_t>(fs::file_size(options.iso, ec)));
    return true;
}

}  // namespace autorun::disc
