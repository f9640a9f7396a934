/*
 * Repeats the disc check for each language folder, with the layout made for that language, and
 * merges the results into findings that already hold the disc's own. Problems told before are
 * recognised by severity, path and wording, so the disc's own check has to run first. Along the
 * way it collects the files that each language's menu opens, and a second pass over the folders
 * warns of files in none of those sets.
 */
#include "check_languages.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "check.h"
#include "disc_files.h"
#include "layout.h"
#include "menu_code.h"

namespace autorun::disc {

namespace {

// std::tolower is undefined for negative values other than EOF, so bytes from 0x80 up have to
// reach it as unsigned char.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The sizes are compared first, because the subtraction would wrap round for a text shorter than
// `end`.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Every file the layout's menu opens, below the disc's root, in lower case.
std::set<std::string> OpenedFiles(const DiscLayout& layout) {
    std::set<std::string> files;
    for (const Background& b : layout.backgrounds) files.insert(Lower(b.path));
    for (const ButtonSlot& s : layout.buttons) files.insert(Lower(s.strip));
    files.insert(Lower(layout.sound));
    for (const std::string& folder : LanguageFolders(layout.language))
        files.insert(Lower(folder + "menu.ini"));
    return files;
}

}  // namespace

void CheckLanguages(const std::string& disc, Findings* findings) {
    const std::vector<std::string> languages = LanguagesOfDisc(disc);
    std::map<std::string, std::set<std::string>> opened;  // folder -> files opened from it
    for (const std::string& language : languages) {
        std::vector<IgnoredSetting> ignored;
        const DiscLayout layout = LayoutOfDisc(disc, &ignored, language);
        // The disc's own menu.ini was reported already.
        const std::string own_ini = "autorun/" + language + "/menu.ini";
        ignored.erase(std::remove_if(ignored.begin(), ignored.end(),
                                     [&](const IgnoredSetting& i) { return Lower(i.file) != own_ini; }),
                      ignored.end());
        const Findings found = CheckDisc(disc, layout, ignored);
        for (const Finding& f : found.all()) {
            Finding told = f;
            told.what = "for " + language + ": " + f.what;
            // A finding of the disc's own files, or of another language's
            // folder this one shares, is told once.
            const bool known =
                std::any_of(findings->all().begin(), findings->all().end(), [&](const Finding& k) {
                    // If "for de: missing" is already stored and French meets "missing" for the
                    // same path, the stored text ends with ": missing" and the finding is dropped.
                    return k.severity == f.severity && k.path == f.path &&
                           (k.what == f.what || EndsWith(k.what, ": " + f.what));
                });
            if (known) continue;
            if (f.severity == Finding::Severity::Error)
                findings->Error(told.path, told.what, told.fix);
            else
                findings->Warning(told.path, told.what, told.fix);
        }
        // One language can draw on several folders, and several languages on one folder, so the
        // files are noted by folder. The second pass waits until all languages have added theirs;
        // rfind at position 0 is a test for the prefix.
        for (const std::string& folder : LanguageFolders(language)) {
            for (const std::string& file : OpenedFiles(layout))
                if (file.rfind(folder, 0) == 0) opened[folder].insert(file);
        }
    }
    // Files of a language folder that no language's menu opens.
    for (const std::string& language : languages) {
        const std::string folder = "autorun/" + language + "/";
        const DiscFile dir = FindOnDisc(disc, "autorun/" + language);
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(dir.host_path, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            const std::string relative =
                folder + std::filesystem::relative(it->path(), dir.host_path, ec).generic_string();
            // The sets hold lower-case names, so LOGO.BMP on the disc matches logo.bmp in the
            // layout. A folder that nothing was opened from gets an empty set here, and its files
            // are all reported.
            if (opened[folder].count(Lower(relative))) continue;
            findings->Warning(JoinPath(disc, relative), "the menu never opens it",
                              "name it as the disc's own file it replaces, below autorun/" + language +
                                  "/ (docs/menu-ini.md), or remove it");
        }
    }
}

}  // namespace autorun::disc
