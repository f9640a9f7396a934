/*
 * Collects errors and warnings in the order they are reported and prints them as one list with a
 * closing count. Error and Warning append to the same vector, and the counts are worked out from
 * it on request, so there is no separate tally to keep in step.
 */
#include "findings.h"

namespace autorun::disc {

namespace {
std::string Count(int n, const char* noun) {
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}
}  // namespace

std::string Finding::Line() const {
    std::string line = path + (severity == Severity::Error ? ": error: " : ": warning: ") + what;
    // An empty fix leaves out the "; " as well.
    if (!fix.empty()) line += "; " + fix;
    return line;
}

void Findings::Error(const std::string& path, const std::string& what, const std::string& fix) {
    all_.push_back({Finding::Severity::Error, path, what, fix});
}

void Findings::Warning(const std::string& path, const std::string& what, const std::string& fix) {
    all_.push_back({Finding::Severity::Warning, path, what, fix});
}

int Findings::errors() const {
    int n = 0;
    for (const Finding& f : all_) n += f.severity == Finding::Severity::Error;
    return n;
}

int Findings::warnings() const {
    // Holds because there are just two severities; a third would be counted as a warning here.
    return static_cast<int>(all_.size()) - errors();
}

void Findings::Print(std::FILE* out, const std::string& disc, const std::string& platforms) const {
    for (const Finding& f : all_) std::fprintf(out, "%s\n", f.Line().c_str());
    std::fprintf(out, "%s: %s, %s (%s)\n", disc.c_str(), Count(errors(), "error").c_str(),
                 Count(warnings(), "warning").c_str(), platforms.c_str());
}

}  // namespace autorun::disc
