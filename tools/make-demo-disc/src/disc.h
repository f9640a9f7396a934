// Writes the whole demo disc into a directory.
#ifndef AUTORUN_TOOLS_MAKE_DEMO_DISC_DISC_H
#define AUTORUN_TOOLS_MAKE_DEMO_DISC_DISC_H

#include <string>
#include <vector>

namespace autorun::demodisc {

struct DiscOptions {
    std::string outDir;
    std::string boldFont;     // empty: search the usual places
    std::string regularFont;  // empty: the bold font's option, else search
};

struct DiscResult {
    bool ok = false;
    std::string error;               // why not, for the user
    std::vector<std::string> files;  // relative paths written, in order
};

DiscResult BuildDisc(const DiscOptions& options);

// The installer scripts' text, for a product family and the program name.
std::string InstallerScript(const std::string& productLine, const std::string& title);

}  // namespace autorun::demodisc

#endif
