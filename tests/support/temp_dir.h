// A fresh directory below the system's temporary directory for one test's
// files; removed at the end unless the test asks to keep it, so that the
// pictures and logs of a failure can be looked at.
#ifndef AUTORUN_TESTS_SUPPORT_TEMP_DIR_H
#define AUTORUN_TESTS_SUPPORT_TEMP_DIR_H

#include <string>

namespace autorun::test {

class TempDir {
public:
    explicit TempDir(const std::string& tag);  // throws when no directory can be made
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    // The directory as the program spells it: backslashes, one at the end.
    std::string Win32() const;
    // Keeps the directory, and says where it is on stderr.
    void Keep();

private:
    std::string path_;
    bool keep_ = false;
};

}  // namespace autorun::test

#endif
