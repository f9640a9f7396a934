// A stand-in installer for the Windows demo disc: it installs nothing and
// only tells where it was started, in the file STARTED.TXT beside itself (so
// that a test can read it) and in a message box (so that a person sees it).
#include <windows.h>

#include <string>

namespace {

// The directory of this program's file, without a trailing backslash.
std::string ProgramDirectory(std::string* program) {
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(NULL, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return "";
    *program = std::string(path, length);
    return program->substr(0, program->find_last_of('\\'));
}

std::string CurrentDirectory() {
    char path[MAX_PATH];
    DWORD length = GetCurrentDirectoryA(MAX_PATH, path);
    if (length == 0 || length >= MAX_PATH) return "";
    return std::string(path, length);
}

// One "name value" pair a line, CRLF as Windows tools expect.
void WriteMarker(const std::string& file, const std::string& text) {
    HANDLE handle =
        CreateFileA(file.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (handle == INVALID_HANDLE_VALUE) return;  // a pressed disc is read-only: the message box still tells
    DWORD written = 0;
    WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, NULL);
    CloseHandle(handle);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR lpCmdLine, int) {
    std::string program;
    const std::string here = ProgramDirectory(&program);
    const std::string cwd = CurrentDirectory();
    const std::string arguments = lpCmdLine != NULL ? lpCmdLine : "";
    WriteMarker(here + "\\STARTED.TXT",
                "program " + program + "\r\ndirectory " + cwd + "\r\narguments " + arguments + "\r\n");
    const std::string message =
        std::string(AUTORUN_DEMO_PRODUCT) + " started in " + cwd + " (from " + here + ")";
    MessageBoxA(NULL, message.c_str(), AUTORUN_DEMO_TITLE, MB_OK | MB_ICONINFORMATION);
    return 0;
}
