// Starting an installer as a process of its own, for the backends.
#ifndef AUTORUN_PLATFORM_PLATFORM_PROCESS_START_H
#define AUTORUN_PLATFORM_PLATFORM_PROCESS_START_H

#include <platform/backend.h>

namespace autorun::platform {

// Starts request.resolved in request.directory and returns without waiting.
// An executable is run directly (argv = {path}, no shell, no arguments); any
// other file is handed to xdg-open when it is on PATH. The process is
// detached (double fork, new session) so it outlives the menu, and reads
// its standard input from /dev/null. False when
// the file is missing, nothing can open it, or exec failed.
bool StartDetachedProgram(const StartRequest& request);

}  // namespace autorun::platform

#endif
