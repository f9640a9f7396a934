/*
 * Prepares the optional icon and signed Windows program for a disc image. Each goes into the
 * staging folder and is announced to xorriso by a "-map", source, target triple appended to argv.
 * Master calls StageExtras after mapping the whole disc to "/" and before it adds "-commit", so
 * these files are laid over the disc's own in the image. The first failure stops the work with
 * *error set.
 */
#include "master_extras.h"

#include <cstdio>
#include <filesystem>

#include "icon_file.h"
#include "start_files.h"

namespace autorun::disc {

namespace fs = std::filesystem;

// Keeps the spelling found on the disc: if the file there is "Autorun.inf", the target is
// "/Autorun.inf", so the new file takes its place instead of standing beside it under a second
// spelling.
std::string ImagePath(const std::string& disc, const std::string& name) {
    const DiscFile there = FindOnDisc(disc, name);
    return "/" + (there.found ? there.relative : name);
}

namespace {

// All the refusals come before the copy, so a rejected icon leaves neither a staged file nor an
// argument behind.
bool StageIcon(const MasterOptions& options, const DiscPlatforms& platforms, const std::string& stage,
               std::vector<std::string>* argv, std::string* error) {
    std::string why;
    if (!IsIconFile(options.icon, &why)) {
        *error = "--icon " + options.icon + ": " + why;
        return false;
    }
    if (!platforms.ForWindows()) {
        *error = "--icon: only Windows shows a disc's icon, and this disc has no AUTORUN.EXE";
        return false;
    }
    // The icon is named in AUTORUN.INF; one the publisher wrote would not name it.
    const DiscFile inf = FindOnDisc(options.disc, "AUTORUN.INF");
    // Master likewise keeps an AUTORUN.INF that is not the kit's, and writes the icon's name only
    // into one it makes itself.
    if (inf.found && !IsKitStartFile(inf.host_path, AutorunInfFile("", "", ""))) {
        *error = "--icon: the disc has an AUTORUN.INF of its own (" + inf.host_path +
                 "), which master keeps as it is; name the icon there (icon=" + kDiscIconName +
                 ") and put the icon on the disc, or remove the file";
        return false;
    }
    const std::string staged = JoinPath(stage, kDiscIconName);
    std::error_code ec;
    // Without an overwrite option the copy fails if the target exists; Master's stage is a new
    // folder for each run.
    fs::copy_file(options.icon, staged, ec);
    if (ec) {
        *error = "cannot copy " + options.icon + ": " + ec.message();
        return false;
    }
    std::fprintf(stderr, "autorun-disc master: adding %s as %s\n", options.icon.c_str(), kDiscIconName);
    argv->insert(argv->end(), {"-map", staged, ImagePath(options.disc, kDiscIconName)});
    return true;
}

bool StageSigned(const MasterOptions& options, const DiscPlatforms& platforms, const std::string& stage,
                 std::vector<std::string>* argv, std::string* error) {
    if (!platforms.ForWindows()) {
        *error = "--sign: the disc has no AUTORUN.EXE to sign";
        return false;
    }
    // Lying inside the stage, this folder goes when Master's Cleanup removes the stage, whether
    // the run succeeds or fails.
    const std::string scratch = JoinPath(stage, "sign");
    std::error_code ec;
    fs::create_directory(scratch, ec);
    fs::permissions(scratch, fs::perms::owner_all, ec);
    const std::string signed_program = JoinPath(scratch, "signed.exe");
    if (!SignProgram(platforms.windows_program.host_path, signed_program, options.sign, scratch,
                     options.label, error))
        return false;
    // The target is the path of the program that was signed, so the signed copy replaces it in the
    // image.
    argv->insert(argv->end(), {"-map", signed_program, "/" + platforms.windows_program.relative});
    return true;
}

}  // namespace

// If signing fails, argv may already hold the icon's entry; Master then returns without starting
// xorriso, so the list must not be used after false.
bool StageExtras(const MasterOptions& options, const DiscPlatforms& platforms, const std::string& stage,
                 std::vector<std::string>* argv, std::string* error) {
    if (!options.icon.empty() && !StageIcon(options, platforms, stage, argv, error)) return false;
    if (options.sign.Wanted() && !StageSigned(options, platforms, stage, argv, error)) return false;
    return true;
}

}  // namespace autorun::disc
