/*
 * Saves the state of a set of files, puts such a state back, and keeps two stacks of steps for
 * undo and redo. Snapshot reads files into memory; Restore compares and writes them through
 * WriteAtomically or removes them. A caller takes a snapshot before and after its change and hands
 * both to Record. Undo then restores `before` and Redo `after`, moving the step to the other stack
 * only once the restore has worked.
 */
#include "file_history.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace autorun::studio {

namespace {
constexpr size_t kMaxSteps = 200;

// "a/b.txt" gives "a"; a bare "b.txt" lies in the current folder.
std::string Folder(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}
}  // namespace

// False when the file cannot be opened, with *bytes then unchanged.
bool ReadWhole(const std::string& path, std::string* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteAtomically(const std::string& path, const std::string& bytes, std::string* error) {
    mode_t mode = 0644;
    struct stat st;
    // A file being replaced passes its permissions on; a new one gets 0644.
    if (stat(path.c_str(), &st) == 0) mode = st.st_mode & 07777;
    // The temporary lies in the target's own folder, since rename cannot cross file systems.
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        *error = "cannot write beside " + path + ": " + std::strerror(errno);
        return false;
    }
    // mkstemp creates the file readable by its owner only, so the mode has to be set explicitly.
    bool ok = fchmod(fd, mode) == 0;
    for (size_t at = 0; ok && at < bytes.size();) {
        // write may take fewer bytes than asked, so the loop goes on from `at`. An interrupted
        // call is repeated and does not count as a failure.
        const ssize_t n = write(fd, bytes.data() + at, bytes.size() - at);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) at += static_cast<size_t>(n);
    }
    // The data is synced before the rename, so that the new name does not come to stand for
    // contents still unwritten after a crash.
    ok = ok && fsync(fd) == 0;
    // close comes first in the expression, so the descriptor is released after a failure too.
    ok = close(fd) == 0 && ok;
    if (!ok || rename(temp.c_str(), path.c_str()) != 0) {
        *error = "cannot write " + path + ": " + std::strerror(errno);
        unlink(temp.c_str());
        return false;
    }
    return true;
}

FileSet Snapshot(const std::vector<std::string>& paths) {
    FileSet files;
    for (const std::string& p : paths) {
        FileState f{p, false, {}};
        struct stat st;
        if (stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode)) f.exists = ReadWhole(p, &f.bytes);
        f.folder_existed = stat(Folder(p).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        files.push_back(std::move(f));
    }
    return files;
}

bool Restore(const FileSet& files, std::string* error) {
    for (const FileState& f : files) {
        if (f.exists) {
            std::string now;
            // A file that already has the right bytes is not rewritten, which keeps its inode and
            // modification time.
            if (ReadWhole(f.path, &now) && now == f.bytes) continue;
            // Its folder may have gone with an undone step (EEXIST otherwise).
            mkdir(Folder(f.path).c_str(), 0755);
            if (!WriteAtomically(f.path, f.bytes, error)) return false;
        } else if (unlink(f.path.c_str()) != 0 && errno != ENOENT) {
            *error = "cannot remove " + f.path + ": " + std::strerror(errno);
            return false;
        } else if (!f.folder_existed) {
            rmdir(Folder(f.path).c_str());  // only when nothing else is in it
        }
    }
    return true;
}

void FileHistory::Record(Step step) {
    undo_.push_back(std::move(step));
    // The oldest step goes first: recording a 201st leaves the latest 200.
    if (undo_.size() > kMaxSteps) undo_.erase(undo_.begin());
    redo_.clear();
}

bool FileHistory::Undo(std::string* what, std::string* error) {
    if (undo_.empty()) {
        *error = "nothing to undo";
        return false;
    }
    // When the restore fails the step stays on the undo stack, so the user can try again.
    if (!Restore(undo_.back().before, error)) return false;
    *what = undo_.back().what;
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
    return true;
}

bool FileHistory::Redo(std::string* what, std::string* error) {
    if (redo_.empty()) {
        *error = "nothing to redo";
        return false;
    }
    if (!Restore(redo_.back().after, error)) return false;
    *what = redo_.back().what;
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
    return true;
}

}  // namespace autorun::studio
