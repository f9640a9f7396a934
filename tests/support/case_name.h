// Names for the cases of parameterised suites, made of the cases' own
// fields, so that ctest lists each case under a name that reads and stays
// the same from build to build. A name holds letters, digits and '_' only.
#ifndef AUTORUN_TESTS_SUPPORT_CASE_NAME_H
#define AUTORUN_TESTS_SUPPORT_CASE_NAME_H

#include <initializer_list>
#include <string>

namespace autorun::test {

// The parts joined by '_': letters, digits and '_' as they are, the
// separators of paths and words (" .:/\\") as '_', a '-' as "minus", any
// other byte as 'x' and its two hex digits, an empty part as "empty".
inline std::string CaseName(std::initializer_list<std::string> parts) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string name;
    for (const std::string& part : parts) {
        if (!name.empty()) name += '_';
        if (part.empty()) name += "empty";
        for (const char c : part) {
            const auto byte = static_cast<unsigned char>(c);
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')
                name += c;
            else if (c == ' ' || c == '.' || c == ':' || c == '/' || c == '\\')
                name += '_';
            else if (c == '-')
                name += "minus";
            else
                name += std::string{'x', kHex[byte >> 4], kHex[byte & 15]};
        }
    }
    return name;
}

}  // namespace autorun::test

#endif
