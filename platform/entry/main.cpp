// main(): chooses the backend from AUTORUN_BACKEND, installs it and runs
// the program's WinMain.
#include <windows.h>

#include <platform/backend.h>
#include <platform/backend_table.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace autorun::platform;

int main(int argc, char** argv) {
    BackendFailure failure;
    std::unique_ptr<Backend> backend = ChooseBackend(&failure);
    if (!backend) {
        std::fprintf(stderr, "autorun: %s\n", failure.error.c_str());
        return failure.exit_status;
    }
    InstallBackend(std::move(backend));
    // The command line without the program name, as WinMain receives it.
    static std::string command_line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) command_line += ' ';
        command_line += argv[i];
    }
    return WinMain(GetModuleHandleA(nullptr), nullptr, command_line.data(), SW_SHOWNORMAL);
}
