// The boundary between the portable Win32 layer and a backend: pixels and
// events, not GDI. A backend supplies a screen surface and presents the parts
// that changed, delivers pointer and key events, tells the time and waits,
// plays wave data asynchronously, and can start processes. Everything above
// it (windows, queue, timers, painting, palettes, DIB sections, BitBlt) is
// portable code in platform/src. Calls go one way: the layer calls the
// backend, and the backend answers with events, never by calling the Win32
// API. BACKENDS.md beside this file says what a backend must implement.
#ifndef AUTORUN_PLATFORM_PLATFORM_BACKEND_H
#define AUTORUN_PLATFORM_PLATFORM_BACKEND_H

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <string>
#include <vector>

namespace autorun::platform {

enum class DisplayKind { TrueColor, Palette };

// The pixels of a true-colour screen: the layer's own, or lent to memory a
// backend owns (the framebuffer of the window that shows them), so that
// what is drawn is already where it is shown. The lender takes them back
// (Own) before that memory goes; a new size makes them the layer's again.
class ScreenPixels {
public:
    ScreenPixels() = default;
    ScreenPixels(const ScreenPixels&) = delete;
    ScreenPixels& operator=(const ScreenPixels&) = delete;
    ScreenPixels(ScreenPixels&& o) noexcept { *this = std::move(o); }
    ScreenPixels& operator=(ScreenPixels&& o) noexcept {
        std::swap(own_, o.own_);
        std::swap(lent_, o.lent_);
        std::swap(size_, o.size_);
        return *this;
    }
    ~ScreenPixels() { std::free(own_); }

    uint32_t* data() { return lent_ != nullptr ? lent_ : own_; }
    const uint32_t* data() const { return lent_ != nullptr ? lent_ : own_; }
    size_t size() const { return size_; }
    uint32_t& operator[](size_t i) { return data()[i]; }
    const uint32_t& operator[](size_t i) const { return data()[i]; }
    uint32_t* begin() { return data(); }
    uint32_t* end() { return data() + size(); }
    // n black pixels of the layer's own. Fresh zeroed memory: pages the
    // windows never draw on cost nothing.
    void Reset(size_t n) {
        std::free(own_);
        own_ = n > 0 ? static_cast<uint32_t*>(std::calloc(n, sizeof(uint32_t))) : nullptr;
        if (own_ == nullptr && n > 0) throw std::bad_alloc();
        lent_ = nullptr;
        size_ = n;
    }
    void clear() { Reset(0); }
    void assign(size_t n, uint32_t value) {
        Reset(n);
        if (value != 0) std::fill_n(own_, n, value);
    }
    // Moves the pixels to `memory` (size() of them), which stays the
    // lender's; the layer's own copy is freed.
    void Lend(uint32_t* memory) {
        if (memory == data()) return;
        if (size_ > 0) std::memcpy(memory, data(), size_ * sizeof(uint32_t));
        std::free(own_);
        own_ = nullptr;
        lent_ = memory;
    }
    // Takes the pixels back from the lender.
    void Own() {
        if (lent_ == nullptr) return;
        own_ = static_cast<uint32_t*>(std::malloc(size_ > 0 ? size_ * sizeof(uint32_t) : 1));
        if (own_ == nullptr) throw std::bad_alloc();
        if (size_ > 0) std::memcpy(own_, lent_, size_ * sizeof(uint32_t));
        lent_ = nullptr;
    }
    bool lent() const { return lent_ != nullptr; }

private:
    uint32_t* own_ = nullptr;
    uint32_t* lent_ = nullptr;
    size_t size_ = 0;
};

// The desktop in memory. On a true-colour display every pixel is 0x00RRGGBB
// in `rgb`; on a palette display every pixel is an index into
// `system_palette` in `index`. The Win32 layer draws into it and calls
// Backend::Present with the rectangle it changed.
//
// Pixels are kept for the `stored` rectangle only, row by row, `stored`'s
// width to a row: the whole screen, or on a screen made `sparse` the box
// around the top-level windows, which the Win32 layer keeps up to date.
// A backend that shows only windows needs no more, and then the desktop
// costs what its windows cover, whatever the screen's size. Drawing outside
// `stored` is dropped; reading there gives black.
struct Screen {
    int width = 0;
    int height = 0;
    DisplayKind kind = DisplayKind::TrueColor;
    bool sparse = false;
    RECT stored = {0, 0, 0, 0};
    ScreenPixels rgb;
    std::vector<uint8_t> index;
    PALETTEENTRY system_palette[256] = {};
    // Whoever writes pixels other than through the Win32 layer (a test
    // painting the screen by hand) bumps this, so that the layer forgets
    // what it knows of the screen's content. Resize and Store bump it too.
    uint64_t generation = 0;

    // A new screen, black; stored whole unless `sparse_screen`, which
    // starts with nothing stored.
    void Resize(int w, int h, DisplayKind k, bool sparse_screen = false);
    // Keeps pixels for `area` (clipped to the screen) from now on: what the
    // old and the new area share stays, the rest of the new one is black.
    void Store(const RECT& area);
    bool Stores(int x, int y) const {
        return x >= stored.left && x < stored.right && y >= stored.top && y < stored.bottom;
    }
    // Where pixel (x, y), which must be stored, is in `rgb` or `index`.
    size_t At(int x, int y) const {
        return static_cast<size_t>(y - stored.top) * static_cast<size_t>(stored.right - stored.left) +
               static_cast<size_t>(x - stored.left);
    }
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
