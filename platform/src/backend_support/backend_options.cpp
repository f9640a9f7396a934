// The variables every backend reads.
#include <platform/backend_options.h>

#include <cstdlib>

namespace autorun::platform {

// The value is parsed into a local copy, so a bad one leaves *options untouched. Unset keeps the
// default display; the match is exact, so an empty or upper-case value is an error.
bool SharedOptionsFromEnvironment(SharedOptions* options, std::string* error) {
    SharedOptions o;
    if (const char* v = std::getenv("AUTORUN_DISPLAY")) {
        const std::string d = v;
        if (d == "palette") {
            o.display = DisplayKind::Palette;
        } else if (d == "truecolor") {
            o.display = DisplayKind::TrueColor;
        } else {
            *error = "AUTORUN_DISPLAY must be palette or truecolor, not \"" + d + "\"";
            return false;
        }
    }
    *options = o;
    return true;
}

}  // namespace autorun::platform
