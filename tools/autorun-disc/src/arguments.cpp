/*
 * Sorts a subcommand's words in one pass into positional arguments, options with values and bare
 * flags; the first option the caller did not list ends the pass with an error.
 */
#include "arguments.h"

namespace autorun::disc {

std::string Arguments::Get(const std::string& option, const std::string& fallback) const {
    auto it = options.find(option);
    return it == options.end() ? fallback : it->second;
}

bool ParseArguments(const std::vector<std::string>& args, const std::set<std::string>& with_value,
                    const std::set<std::string>& flags, Arguments* parsed, std::string* error) {
    bool only_positional = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "-" is shorter than two characters and so counts as positional, as does
        // everything after "--".
        if (only_positional || a.size() < 2 || a[0] != '-') {
            parsed->positional.push_back(a);
        } else if (a == "--") {
            only_positional = true;
        } else if (a == "--help" || a == "-h") {
            parsed->help = true;
        } else if (with_value.count(a)) {
            if (i + 1 == args.size()) {
                *error = a + " needs a value";
                return false;
            }
            // Takes the next word whatever it looks like: "--label --x" gives --label the value
            // "--x". A repeated option keeps its last value.
            parsed->options[a] = args[++i];
        } else if (flags.count(a)) {
            parsed->options[a] = "";
        } else {
            *error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

}  // namespace autorun::disc
