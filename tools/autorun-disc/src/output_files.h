// Writing a command's output files so that a failure loses nothing: no
// output is written through a symbolic link or into a device, FIFO or
// directory that stands at its path, and each is written to a temporary
// file beside it and renamed into place only once all of them are written.
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_OUTPUT_FILES_H
#define AUTORUN_TOOLS_AUTORUN_DISC_OUTPUT_FILES_H

#include <string>
#include <vector>

namespace autorun::disc {

// Why nothing may be written at `path` ("is a symbolic link; ..."), or ""
// when it is absent or a regular file, which an output replaces.
std::string OutputProblem(const std::string& path);

// One set of outputs, written together or not at all.
class StagedOutputs {
public:
    StagedOutputs() = default;
    StagedOutputs(const StagedOutputs&) = delete;
    StagedOutputs& operator=(const StagedOutputs&) = delete;
    // Removes the temporary files of a set that was not committed.
    ~StagedOutputs();

    // A new, empty temporary file in the folder of `path` (which must exist)
    // for the caller to write `path`'s contents into; false with *error.
    bool Stage(const std::string& path, std::string* temp, std::string* error);
    // Renames every temporary file onto its path; false with *error when
    // one cannot be (the rest then stay temporary and are removed).
    bool Commit(std::string* error);

private:
    struct Staged {
        std::string temp, path;
    };
    std::vector<Staged> staged_;
};

}  // namespace autorun::disc

#endif
