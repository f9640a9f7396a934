/*
 * Looks at the menu as a whole: sections repeated in menu.ini, buttons that overlap, and what is
 * left over from the demo disc. For the last, Own compares the disc's pictures, title and button
 * labels with the demo's, and both IsPublishersDisc and CheckDemoLeftovers decide from its result.
 * A picture counts as the demo's when its fingerprint is in the table compiled in from
 * demo_fingerprints.inc.
 */
#include "check_layout.h"

#include <menulayout.h>
#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <vector>

#include "disc_files.h"
#include "fingerprint.h"
#include "start_files.h"

namespace autorun::disc {

namespace {

// The field order must match the rows that demo-fingerprints writes: the number first, then the
// file name.
struct DemoPicture {
    std::uint64_t fingerprint;
    const char* name;
};
const DemoPicture kDemoPictures[] = {
#include "demo_fingerprints.inc"
};

std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r\n");
    // Blank text returns here, because the length below needs a first and a last character. For "
    // ab " these are at 2 and 3, which keeps 3 - 2 + 1 = 2 characters.
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Folds A to Z only, whatever the locale; the bytes of other UTF-8 letters stay as they are.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string Size(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

// Every picture file of the disc that is there, once each.
std::vector<DiscFile> Pictures(const std::string& disc, const DiscLayout& layout) {
    std::vector<std::string> paths;
    for (const Background& b : layout.backgrounds) paths.push_back(b.path);
    for (const ButtonSlot& s : layout.buttons) paths.push_back(s.strip);
    std::vector<DiscFile> found;
    for (const std::string& path : paths) {
        const DiscFile file = FindOnDisc(disc, path);
        // Names that differ only in case can lead to the same file, so repeats are told by the
        // path found and not by the layout's spelling.
        const bool again = std::any_of(found.begin(), found.end(),
                                       [&](const DiscFile& f) { return f.host_path == file.host_path; });
        if (file.found && !again && IsRegularFile(file.host_path)) found.push_back(file);
    }
    return found;
}

bool IsDemoPicture(const std::string& host_path) {
    std::uint64_t fingerprint = 0;
    // A file without a fingerprint counts as not the demo's, and so as one of the publisher's own.
    if (!FingerprintFile(host_path, &fingerprint)) return false;
    return std::any_of(std::begin(kDemoPictures), std::end(kDemoPictures),
                       [&](const DemoPicture& p) { return p.fingerprint == fingerprint; });
}

// `demo_pictures` holds some of the files counted in `pictures`, so a single picture outside it
// makes OwnPictures true: 12 pictures with 11 of the demo's give 12 > 11. A disc without pictures
// gives 0 > 0, and so owns none.
struct Ownership {
    int pictures = 0;
    std::vector<DiscFile> demo_pictures;
    bool demo_title = false;
    bool labels = false;
    bool OwnPictures() const { return pictures > static_cast<int>(demo_pictures.size()); }
};

Ownership Own(const std::string& disc, const DiscLayout& layout) {
    Ownership own;
    for (const DiscFile& file : Pictures(disc, layout)) {
        ++own.pictures;
        if (IsDemoPicture(file.host_path)) own.demo_pictures.push_back(file);
    }
    // A default-built CMenuLayout supplies the demo's title, so a change of the built-in title is
    // followed here.
    own.demo_title = layout.title == static_cast<LPCTSTR>(CMenuLayout().m_strTitle);
    own.labels = std::any_of(layout.buttons.begin(), layout.buttons.end(),
                             [](const ButtonSlot& s) { return !s.label.empty(); });
    return own;
}

}  // namespace

void CheckDuplicateSections(const std::string& disc, const DiscLayout& layout, Findings* findings) {
    const DiscFile ini = FindOnDisc(disc, layout.menu_ini);
    if (!ini.found) return;
    std::ifstream in(ini.host_path, std::ios::binary);
    std::map<std::string, int> first_line;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // As the profile functions read a header: '[' first, the name up to
        // the first ']', trimmed.
        const std::string text = Trim(line);
        const size_t close = text.find(']');
        if (text.empty() || text[0] != '[' || close == std::string::npos) continue;
        // `close` is at least 1, as text[0] is '[', so the length cannot wrap. "[ Menu ] x" gives
        // "Menu".
        const std::string name = Trim(text.substr(1, close - 1));
        const auto [it, fresh] = first_line.emplace(Lower(name), number);
        if (fresh) continue;
        findings->Warning(JoinPath(disc, ini.relative) + ":" + std::to_string(number),
                          "[" + name + "] again (first at line " + std::to_string(it->second) +
                              "): the menu reads only the first, and ignores every key of this one",
                          "put its keys into the first [" + name + "] and remove this one");
    }
}

void CheckOverlaps(const std::string& disc, const DiscLayout& layout, Findings* findings) {
    // Every product screen shows the same buttons: one look at the first.
    std::vector<const Background*> screens = {&layout.MainBackground()};
    for (const Background& b : layout.backgrounds)
        if (b.kind == Background::Kind::Product) {
            screens.push_back(&b);
            break;
        }
    for (const Background* screen : screens) {
        const std::vector<const ButtonSlot*> shown = layout.ButtonsOn(*screen);
        const std::string where =
            screen->kind == Background::Kind::MainMenu ? "the main menu" : "the product screens";
        for (size_t i = 0; i < shown.size(); ++i) {
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const ButtonSlot& a = *shown[i];
                const ButtonSlot& b = *shown[j];
                // The shared area runs from the larger left and top to the smaller right and
                // bottom. Cells 100 wide at x 10 and x 90 share 90 to 110, which is 20 pixels; at
                // x 10 and x 110 left equals right, so cells that merely touch are passed over.
                const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
                const int right = std::min(a.x + a.cell_width, b.x + b.cell_width);
                const int bottom = std::min(a.y + a.cell_height, b.y + b.cell_height);
                if (left >= right || top >= bottom) continue;
                findings->Warning(JoinPath(disc, layout.menu_ini),
                                  "the buttons " + a.Described() + " and " + b.Described() + " overlap on " +
                                      where + " (" + Size(right - left, bottom - top) + " at " +
                                      std::to_string(left) + "," + std::to_string(top) +
                                      "): one hides part of the other and takes its clicks there",
                                  "move one (At=) or make it smaller (Cell=) in [" + b.name + "]");
            }
        }
    }
}

// One sign is enough: a picture that is not the demo's, another title, or a label on a button.
bool IsPublishersDisc(const std::string& disc, const DiscLayout& layout) {
    const Ownership own = Own(disc, layout);
    return own.OwnPictures() || !own.demo_title || own.labels;
}

void CheckDemoLeftovers(const std::string& disc, const DiscLayout& layout, Findings* findings) {
    const Ownership own = Own(disc, layout);
    // This is IsPublishersDisc negated; the two conditions have to change together.
    if (!own.OwnPictures() && own.demo_title && !own.labels) return;  // the demo disc itself
    const std::string ini = JoinPath(disc, layout.menu_ini);
    if (own.demo_title)
        findings->Warning(ini, "the window's title is still the demo's \"" + layout.title + "\"",
                          "give your own as Title= in [Menu] of " + layout.menu_ini);
    // When all pictures are the demo's, one warning covers them; in a mixed set each leftover is
    // named. With no pictures the else branch finds an empty list and says nothing.
    if (!own.OwnPictures() && own.pictures > 0) {
        findings->Warning(JoinPath(disc, "autorun/bmps"),
                          "all " + std::to_string(own.pictures) + " pictures are the demo disc's",
                          "paint your own over `autorun-disc template --disc DISC ART_DIR` and "
                          "`autorun-disc import ART_DIR DISC`");
    } else {
        for (const DiscFile& file : own.demo_pictures)
            findings->Warning(JoinPath(disc, file.relative),
                              "the demo disc's picture, among pictures of your own",
                              "paint your own (`autorun-disc template` gives its frame) and import it");
    }
    const DiscFile inf = FindOnDisc(disc, "AUTORUN.INF");
    const StartFile kit_inf = AutorunInfFile("", "", "");
    // An AUTORUN.INF that passes as the kit's own is not searched; in another one, lines that
    // begin with "label" in any case are looked through for the default label.
    if (inf.found && !IsKitStartFile(inf.host_path, kit_inf)) {
        std::ifstream in(inf.host_path, std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            const std::string text = Trim(line);
            if (strncasecmp(text.c_str(), "label", 5) == 0 && text.find(kDefaultLabel) != std::string::npos)
                findings->Warning(JoinPath(disc, inf.relative),
                                  std::string("the disc's label is still the demo's ") + kDefaultLabel,
                                  "write your own after label=");
        }
    }
}

}  // namespace autorun::disc
