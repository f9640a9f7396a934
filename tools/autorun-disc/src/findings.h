// What check found: one line a finding, "PATH: error: WHAT; FIX".
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_FINDINGS_H
#define AUTORUN_TOOLS_AUTORUN_DISC_FINDINGS_H

#include <cstdio>
#include <string>
#include <vector>

namespace autorun::disc {

struct Finding {
    enum class Severity { Error, Warning };
    Severity severity = Severity::Error;
    std::string path;  // as the user named the disc, joined with the file
    std::string what;
    std::string fix;  // may be empty
    std::string Line() const;
};

class Findings {
public:
    void Error(const std::string& path, const std::string& what, const std::string& fix);
    void Warning(const std::string& path, const std::string& what, const std::string& fix);
    const std::vector<Finding>& all() const { return all_; }
    int errors() const;
    int warnings() const;
    // Every finding, then "N errors, M warnings".
    void Print(std::FILE* out, const std::string& disc, const std::string& platforms) const;

private:
    std::vector<Finding> all_;
};

}  // namespace autorun::disc

#endif
