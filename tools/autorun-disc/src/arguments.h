// Command lines of the subcommands: positional arguments and --options,
// with a usage error for anything unknown.
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_ARGUMENTS_H
#define AUTORUN_TOOLS_AUTORUN_DISC_ARGUMENTS_H

#include <map>
#include <set>
#include <string>
#include <vector>

namespace autorun::disc {

struct Arguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;  // "--label" -> "NAME"; flags -> ""
    bool help = false;
    bool Has(const std::string& option) const { return options.count(option) != 0; }
    std::string Get(const std::string& option, const std::string& fallback = "") const;
};

// False with *error set for an unknown option or a missing value.
bool ParseArguments(const std::vector<std::string>& args, const std::set<std::string>& with_value,
                    const std::set<std::string>& flags, Arguments* parsed, std::string* error);

}  // namespace autorun::disc

#endif
