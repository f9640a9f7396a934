// Lock files that stand for named objects shared between processes: each
// process holding the object keeps the file open with a shared lock, so the
// object lasts while any holder lives and ends with the last one (a process
// that dies lets go with it). Opening tells whether it existed already.
#ifndef AUTORUN_PLATFORM_KERNEL32_NAMED_LOCK_H
#define AUTORUN_PLATFORM_KERNEL32_NAMED_LOCK_H

#include <string>

namespace autorun::platform {

// This user's directory for lock files, made on first use with mode 0700:
// "autorun" in $XDG_RUNTIME_DIR, else /tmp/autorun-UID. Empty when it is not
// a directory of this user's that only this user can write.
std::string LockDirectory();

// The lock file's name for object `name` on desktop `desktop`: both kept
// readable where they are plain, the rest written as %XX; a name too long
// for a file ends in a hash of the whole.
std::string LockFileName(const std::string& desktop, const std::string& name);

// Opens, creating it, `directory`/`file` and takes a shared lock on it for as
// long as the descriptor stays open (close it to let go; not inherited by
// programs started). *existed says whether another holder had it (in this
// process or another). -1 when the file cannot be made or locked.
int HoldLockFile(const std::string& directory, const std::string& file, bool* existed);

}  // namespace autorun::platform

#endif
