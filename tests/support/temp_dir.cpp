/*
 * Makes a uniquely named directory with mkdtemp when the object is built, and deletes it with all
 * its contents on destruction unless Keep was called first.
 */
#include "temp_dir.h"

#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace autorun::test {

namespace fs = std::filesystem;

TempDir::TempDir(const std::string& tag) {
    const std::string pattern = (fs::temp_directory_path() / ("autorun-" + tag + "-XXXXXX")).string();
    // mkdtemp overwrites the six X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed for " + pattern);
    }
    path_ = buffer.data();
}

TempDir::~TempDir() {
    if (!keep_) {
        // With an error_code, a failed deletion does not throw out of the destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
}

std::string TempDir::Win32() const {
    std::string path = path_;
    for (char& ch : path) {
        if (ch == '/') ch = '\\';
    }
    return path + "\\";
}

void TempDir::Keep() {
    if (!keep_) std::cerr << "kept for inspection: " << path_ << "\n";
    keep_ = true;
}

}  // namespace autorun::test
