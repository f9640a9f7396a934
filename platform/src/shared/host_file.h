// Opening host files for the Win32 layer without ever waiting: a FIFO, a
// device or a socket where the program expects a file is one it cannot
// open, not one that holds it up for good.
#ifndef AUTORUN_PLATFORM_SHARED_HOST_FILE_H
#define AUTORUN_PLATFORM_SHARED_HOST_FILE_H

#include <sys/types.h>

#include <string>

namespace autorun::platform {

// open(2) with `flags` (close-on-exec added) that never blocks; the
// descriptor, or -1 with errno set: EACCES for anything but a regular file.
int OpenRegularFile(const std::string& host_path, int flags, mode_t mode = 0644);

}  // namespace autorun::platform

#endif
