// The boundary between the portable Win32 layer and a backend: pixels and
// events, not GDI. A backend supplies a screen surface and presents the parts
// that changed, delivers pointer and key events, tells the time and waits,
// plays wave data asynchronously, and can start processes. Everything above
// it (windows, queue, timers, painting, palettes, DIB sections, BitBlt) is
// portable code in platform/src. Calls go one way: the layer calls the
// backend, and the backend answers with events, never by calling the Win32
// API. BACKENDS.md beside this file says what a backend must implement.
#ifndef AUTORUN_PLATFORM_BACKEND_H
#define AUTORUN_PLATFORM_BACKEND_H

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace autorun::platform {

enum class DisplayKind { TrueColor, Palette };

// The whole desktop in memory. On a true-colour display every pixel is
// 0x00RRGGBB in `rgb`; on a palette display every pixel is an index into
// `system_palette` in `index`. The Win32 layer draws into it and calls
// Backend::Present with the rectangle it changed.
struct Screen {
    int width = 0;
    int height = 0;
    DisplayKind kind = DisplayKind::TrueColor;
    std::vector<uint32_t> rgb;
    std::vector<uint8_t> index;
    PALETTEENTRY system_palette[256] = {};
    // Whoever writes pixels other than through the Win32 layer (a test
    // painting the screen by hand) bumps this, so that the layer forgets
    // what it knows of the screen's content. Resize bumps it too.
    uint64_t generation = 0;

    void Resize(int w, int h, DisplayKind k);
    // The colour a person sees at (x, y), as 0x00RRGGBB.
    uint32_t PixelRGB(int x, int y) const;
};

struct InputEvent {
    // Close: the user closed the window (the active one is sent WM_CLOSE).
    // Quit: the host wants the program gone (a signal, the session ending):
    // the active window is sent WM_CLOSE and the quit request follows, so
    // the program still ends through its own message loop.
    enum class Type { MouseMove, ButtonDown, ButtonUp, KeyDown, KeyUp, Close, Quit };
    Type type = Type::MouseMove;
    int button = 0;     // 0 left, 1 right, 2 middle
    POINT pt = {0, 0};  // screen coordinates (mouse events)
    UINT vk = 0;        // virtual-key code (key events)
};

// A parsed PCM wave file, ready for a backend to play.
struct Wave {
    int channels = 0;
    int sample_rate = 0;
    int bits_per_sample = 0;    // 8 or 16
    std::vector<uint8_t> data;  // interleaved PCM as stored in the file
};

// 32-bit ARGB image of an icon, for window decorations.
struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;  // row-major, top row first; alpha 0 is transparent
};

enum class CursorShape { Arrow, Wait };

// What a backend that shows real windows needs to know of a top-level window.
struct TopLevelState {
    HWND hwnd = nullptr;
    RECT rect = {0, 0, 0, 0};      // outer rectangle, screen coordinates
    POINT client_origin = {0, 0};  // screen position of the client area's (0, 0)
    bool visible = false;
    bool destroyed = false;
    std::string title;
    std::string class_name;  // the window's Win32 class, e.g. "#32770" for a dialog
    const IconImage* big_icon = nullptr;
    const IconImage* small_icon = nullptr;
};

// A request to start a program, after path resolution.
struct StartRequest {
    std::string file;       // the file as the program named it
    std::string directory;  // host path of the directory, with trailing '/'
    std::string resolved;   // host path of the file, empty when it does not exist
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual Screen& screen() = 0;
    virtual void Present(const RECT& changed) = 0;

    // Milliseconds since the backend started.
    virtual uint64_t NowMs() = 0;
    // Takes the next input event without waiting.
    virtual bool PollEvent(InputEvent* event) = 0;
    // Waits until an input event arrives (returned in *event, TRUE) or the
    // clock reaches deadline_ms (FALSE). UINT64_MAX waits for input only.
    virtual bool WaitForEvent(uint64_t deadline_ms, InputEvent* event) = 0;

    // A new request cuts off the sound that plays.
    virtual void PlayWave(const std::string& host_path, const Wave& wave) = 0;
    virtual void PlayDefaultSound() = 0;
    virtual void StopSound() = 0;

    // Returns true when the program was started (or would have been).
    virtual bool StartProgram(const StartRequest& request) = 0;

    virtual void SetCursorShape(CursorShape shape) = 0;
    // Everything a backend learns of windows: a top-level window was
    // created, shown, hidden, moved, renamed, given an icon or destroyed.
    virtual void TopLevelChanged(const TopLevelState& state) = 0;

    // The desktop this backend's windows show on, shared by every process
    // showing windows there (an X display); empty when its windows are its
    // own (a screen in memory). Named objects (CreateMutex) are shared by
    // the processes of one desktop, as Windows shares them in one session.
    virtual std::string DesktopName() { return std::string(); }
    // Another process's top-level window on this desktop with that Win32
    // class (empty: any) and title (nullptr: any, compared without regard
    // to ASCII case, as FindWindow does); 0 for none. Windows of this
    // process are the layer's to find, not the backend's.
    virtual uint64_t FindDesktopWindow(const std::string& /*class_name*/, const std::string* /*title*/) {
        return 0;
    }
    // Brings that window to the front and gives it the input (what
    // SetForegroundWindow does for another process's window).
    virtual bool RaiseDesktopWindow(uint64_t /*id*/) { return false; }

    // Records of what the program did, for backends that keep one.
    virtual void MessageBoxShown(const std::string& /*text*/, const std::string& /*caption*/) {}
    virtual void QuitPosted(int /*exit_code*/) {}
};

// The backend the Win32 layer talks to. Installing one starts a new session:
// the whole state of the layer (windows, queue, timers, input, palettes, GDI
// objects, open files) is replaced, so tests start clean; only handle values
// go on from where the last session left them, so none is ever reused.
void InstallBackend(std::unique_ptr<Backend> backend);
Backend* CurrentBackend();
void UninstallBackend();

}  // namespace autorun::platform

#endif
