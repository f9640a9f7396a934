#include "alsa_messages.h"

#include <dirent.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace autorun::platform::sdl {

namespace {

// libasound's error hook (snd_lib_error_set_handler); the library is
// loaded at run time, as SDL loads it, so no ALSA headers are needed.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                                  ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

std::mutex mutex;
bool holding = false;
std::string held;

// The line ALSA's own handler prints.
void OnAlsaMessage(const char* file, int line, const char* function, int /*err*/, const char* fmt, ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    char message[768];
    std::snprintf(message, sizeof message, "ALSA lib %s:%d:(%s) %s\n", file ? file : "?", line,
                  function ? function : "?", text);
    std::lock_guard<std::mutex> lock(mutex);
    if (holding) {
        held += message;
    } else {
        std::fputs(message, stderr);
    }
}

}  // namespace

void HoldAlsaMessages() {
    // Loaded once and kept: SDL's own load of the library finds this one,
    // and the hook must outlive every use of it.
    static void* const library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return;
    auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
    if (set == nullptr) return;
    {
        std::lock_guard<std::mutex> lock(mutex);
        holding = true;
        held.clear();
    }
    set(OnAlsaMessage);
}

void ReleaseAlsaMessages(bool print) {
    std::lock_guard<std::mutex> lock(mutex);
    if (print) std::fputs(held.c_str(), stderr);
    held.clear();
    holding = false;
}

bool HasPlaybackDevice(const std::string& dev_snd) {
    DIR* dir = opendir(dev_snd.c_str());
    if (dir == nullptr) return false;
    bool found = false;
    while (dirent* entry = readdir(dir)) {
        // pcmC<card>D<device>p: a playback device.
        const std::string name = entry->d_name;
        if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') found = true;
    }
    closedir(dir);
    return found;
}

}  // namespace autorun::platform::sdl
