// main(): chooses the backend from AUTORUN_BACKEND, installs it and runs
// the program's WinMain.
#include <windows.h>

#include <platform/backend.h>
#include <platform/headless.h>
#ifdef AUTORUN_HAVE_SDL
#include <platform/sdl_entry.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using namespace autorun::platform;

namespace {

std::unique_ptr<Backend> ChooseBackend(int* failure) {
    const char* v = std::getenv("AUTORUN_BACKEND");
    const std::string which = v ? v : "";
    std::string error;
    if (which == "headless") {
        HeadlessOptions options;
        if (!HeadlessOptionsFromEnvironment(&options, &error)) {
            std::fprintf(stderr, "autorun: %s\n", error.c_str());
            *failure = 2;
            return nullptr;
        }
        auto backend = std::make_unique<HeadlessBackend>(options);
        if (!backend->OpenLog(&error)) {
            std::fprintf(stderr, "autorun: %s\n", error.c_str());
            *failure = 2;
            return nullptr;
        }
        return backend;
    }
    if (which.empty() || which == "sdl") {
#ifdef AUTORUN_HAVE_SDL
        std::unique_ptr<Backend> backend = CreateSdlBackend(&error);
        if (!backend) {
            std::fprintf(stderr, "autorun: %s (AUTORUN_BACKEND=headless runs without a display)\n",
                         error.c_str());
            *failure = 1;
        }
        return backend;
#else
        std::fprintf(stderr, "autorun: built without a display backend; set AUTORUN_BACKEND=headless\n");
        *failure = 1;
        return nullptr;
#endif
    }
    std::fprintf(stderr, "autorun: unknown AUTORUN_BACKEND \"%s\" (use sdl or headless)\n", which.c_str());
    *failure = 2;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    int failure = 0;
    std::unique_ptr<Backend> backend = ChooseBackend(&failure);
    if (!backend) return failure;
    InstallBackend(std::move(backend));
    // The command line without the program name, as WinMain receives it.
    static std::string command_line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) command_line += ' ';
        command_line += argv[i];
    }
    return WinMain(GetModuleHandleA(nullptr), nullptr, command_line.data(), SW_SHOWNORMAL);
}
