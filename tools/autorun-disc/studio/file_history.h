// Undo and redo over the files a change touched: each step keeps every
// such file's bytes before and after (or that it was not there), and puts
// them back whole, each file replaced atomically.
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_STUDIO_FILE_HISTORY_H
#define AUTORUN_TOOLS_AUTORUN_DISC_STUDIO_FILE_HISTORY_H

#include <string>
#include <vector>

namespace autorun::studio {

struct FileState {
    std::string path;  // host path
    bool exists = false;
    std::string bytes;
    // Whether its folder was there: a folder made for the file (a
    // language's) goes again with it when that leaves it empty.
    bool folder_existed = true;
};

using FileSet = std::vector<FileState>;

// The files as they are now.
FileSet Snapshot(const std::vector<std::string>& paths);
// Writes each file (temporary file, then rename; its folder made when it
// is missing) or removes it; false with *error at the first that fails.
bool Restore(const FileSet& files, std::string* error);
// Whether reading the file now gives exactly these bytes.
bool ReadWhole(const std::string& path, std::string* bytes);
bool WriteAtomically(const std::string& path, const std::string& bytes, std::string* error);

class FileHistory {
public:
    struct Step {
        std::string what;  // "KAVRO_BE At=357,140"
        FileSet before, after;
    };
    // A step done; the redo list is dropped.
    void Record(Step step);
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // False with *error when there is nothing to do or a file cannot be
    // written; *what names the step.
    bool Undo(std::string* what, std::string* error);
    bool Redo(std::string* what, std::string* error);

private:
    std::vector<Step> undo_, redo_;
};

}  // namespace autorun::studio

#endif
