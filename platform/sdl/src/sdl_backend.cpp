// The backend for people: a real window, SDL input, SDL audio, the wall clock.
#include <platform/process_start.h>
#include <platform/sdl_backend.h>
#include <platform/sdl_entry.h>

#include "sdl_audio.h"
#include "sdl_display.h"
#include "sdl_window.h"
#include "x11_desktop.h"

#include <SDL.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace autorun::platform::sdl {
namespace {

// Changed areas are presented when the program waits; under a stream of
// input it may not wait, so they are also presented at least this often.
constexpr uint64_t kMaxPresentDelayMs = 40;
// How often a video driver that cannot wait for events (offscreen, dummy)
// is looked at while the program waits.
constexpr int kIdlePollMs = 10;

class SdlBackend final : public Backend {
public:
    SdlBackend(int width, int height, DisplayKind kind, const DisplayAbility& ability)
        : start_(SDL_GetTicks64()) {
        screen_.Resize(width, height, kind);
        if (ability.indexed_x11) {
            window_.UseIndexedX11();
        }
        const char* driver = SDL_GetCurrentVideoDriver();
        driver_waits_ =
            driver == nullptr || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0);
    }
    ~SdlBackend() override {
        for (SDL_Cursor* cursor : cursors_) {
            if (cursor != nullptr) {
                SDL_FreeCursor(cursor);
            }
        }
        TopLevelState gone;
        gone.hwnd = window_.hwnd();
        gone.destroyed = true;
        window_.Update(gone);
        audio_.reset();
        SDL_Quit();
    }

    Screen& screen() override { return screen_; }
    void Present(const RECT& changed) override { window_.MarkDirty(changed); }
    uint64_t NowMs() override { return SDL_GetTicks64() - start_; }

    bool PollEvent(InputEvent* event) override {
        SDL_Event sdl;
        while (SDL_PollEvent(&sdl)) {
            if (Translate(sdl, event)) {
                return true;
            }
        }
        if (window_.dirty() && NowMs() - last_flush_ >= kMaxPresentDelayMs) {
            Flush();
        }
        return false;
    }

    bool WaitForEvent(uint64_t deadline_ms, InputEvent* event) override {
        for (;;) {
            SDL_Event sdl;
            while (SDL_PollEvent(&sdl)) {
                if (Translate(sdl, event)) {
                    return true;
                }
            }
            Flush();
            const uint64_t now = NowMs();
            if (now >= deadline_ms) {
                return false;
            }
            int timeout = -1;
            if (deadline_ms != UINT64_MAX) {
                timeout = deadline_ms - now > INT_MAX ? INT_MAX : static_cast<int>(deadline_ms - now);
            }
            if (!driver_waits_) {
                // SDL would poll such a driver every millisecond. Its only
                // input is a quit signal, which can wait 10 ms; the deadline
                // itself is still met.
                SDL_Delay(static_cast<Uint32>(timeout < 0 || timeout > kIdlePollMs ? kIdlePollMs : timeout));
            } else if (SDL_WaitEventTimeout(&sdl, timeout) && Translate(sdl, event)) {
                return true;
            }
        }
    }

    // Other processes' windows: on an X display, which they share.
    std::string DesktopName() override { return X11DesktopName(); }
    uint64_t FindDesktopWindow(const std::string& class_name, const std::string* title) override {
        return X11DesktopName().empty() ? 0 : FindX11Window(class_name, title);
    }
    bool RaiseDesktopWindow(uint64_t id) override { return !X11DesktopName().empty() && RaiseX11Window(id); }

    void PlayWave(const std::string& /*host_path*/, const Wave& wave) override { Audio().Play(wave); }
    void PlayDefaultSound() override { Audio().Play(DefaultBeepWave()); }
    void StopSound() override {
        if (audio_) {
            audio_->Stop();
        }
    }

    bool StartProgram(const StartRequest& request) override { return StartDetachedProgram(request); }

    void SetCursorShape(CursorShape shape) override {
        cursor_shape_ = shape;
        ApplyCursor();
    }

    void TopLevelChanged(const TopLevelState& state) override {
        // One SDL window: for the first top-level window that is shown.
        if (state.hwnd == nullptr) {
            return;
        }
        if (window_.hwnd() == nullptr) {
            if (!state.visible || state.destroyed) {
                return;
            }
        } else if (window_.hwnd() != state.hwnd) {
            return;
        }
        window_.Update(state);
        ApplyCursor();
    }

    void MessageBoxShown(const std::string& text, const std::string& /*caption*/) override {
        std::fprintf(stderr, "msgbox: %s\n", text.c_str());
    }

private:
    SdlAudio& Audio() {
        if (!audio_) {
            audio_ = std::make_unique<SdlAudio>();
        }
        return *audio_;
    }

    // A cursor shows only over the window, so none is made (which reads
    // the cursor theme from disc) before the window shows its first
    // pixels: the wait cursor of the start-up is over by then, and the
    // picture need not wait for the arrow.
    void ApplyCursor() {
        if (!window_.presented()) {
            return;
        }
        const int slot = cursor_shape_ == CursorShape::Wait ? 1 : 0;
        if (cursors_[slot] == nullptr) {
            cursors_[slot] =
                SDL_CreateSystemCursor(slot == 1 ? SDL_SYSTEM_CURSOR_WAIT : SDL_SYSTEM_CURSOR_ARROW);
        }
        if (cursors_[slot] != nullptr && SDL_GetCursor() != cursors_[slot]) {
            SDL_SetCursor(cursors_[slot]);
        }
    }

    void Flush() {
        window_.Flush(screen_);
        last_flush_ = NowMs();
        ApplyCursor();
    }

    POINT ToScreen(int x, int y) const {
        const POINT origin = window_.origin();
        return {origin.x + x, origin.y + y};
    }

    // Turns an SDL event into input; handles the rest here and returns false.
    bool Translate(const SDL_Event& sdl, InputEvent* event) {
        *event = InputEvent{};
        switch (sdl.type) {
        case SDL_QUIT:
            // SIGINT, SIGTERM or the session ending: the host wants the
            // process gone, which the window system turns into a close and
            // a quit request.
            event->type = InputEvent::Type::Quit;
            return true;
        case SDL_WINDOWEVENT:
            if (sdl.window.event == SDL_WINDOWEVENT_CLOSE) {
                event->type = InputEvent::Type::Close;
                return true;
            }
            if (sdl.window.event == SDL_WINDOWEVENT_EXPOSED) {
                window_.MarkAllDirty();
                Flush();
            }
            return false;
        case SDL_MOUSEMOTION:
            event->type = InputEvent::Type::MouseMove;
            event->pt = ToScreen(sdl.motion.x, sdl.motion.y);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = sdl.button.button == SDL_BUTTON_LEFT     ? 0
                               : sdl.button.button == SDL_BUTTON_RIGHT  ? 1
                               : sdl.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                        : -1;
            if (button < 0) {
                return false;
            }
            event->type =
                sdl.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::ButtonDown : InputEvent::Type::ButtonUp;
            event->button = button;
            event->pt = ToScreen(sdl.button.x, sdl.button.y);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            event->vk = VirtualKeyFromSdlKeycode(sdl.key.keysym.sym);
            if (event->vk == 0) {
                return false;
            }
            event->type = sdl.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            return true;
        default:
            return false;
        }
    }

    Screen screen_;
    uint64_t start_;
    uint64_t last_flush_ = 0;
    bool driver_waits_ = true;  // SDL_WaitEventTimeout sleeps in the driver
    SdlWindow window_;
    std::unique_ptr<SdlAudio> audio_;
    SDL_Cursor* cursors_[2] = {nullptr, nullptr};
    CursorShape cursor_shape_ = CursorShape::Arrow;
};

}  // namespace
}  // namespace autorun::platform::sdl

namespace autorun::platform {

std::unique_ptr<Backend> CreateSdlBackend(const SharedOptions& shared, std::string* error) {
    // Closing the window is the program's decision (it shows its farewell),
    // not SDL's.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A small window repainted ten times a second costs least drawn in
    // software and handed to the X server as it is (shared memory); SDL
    // would otherwise upload its framebuffer through OpenGL, which costs
    // seven times as much under Xvfb. The environment still overrides it.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    // Without a Wayland display SDL would still try Wayland, whose library
    // complains on stderr; keep the no-display answer to our one line.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (wayland == nullptr || *wayland == '\0') {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,kmsdrm,offscreen,dummy", SDL_HINT_DEFAULT);
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        if (error != nullptr) {
            *error = std::string("SDL video is not available: ") + SDL_GetError() +
                     "; SDL_VIDEODRIVER=offscreen runs without an X server";
        }
        return nullptr;
    }
    // Without a display SDL falls back on its invisible drivers by itself;
    // a window nobody can see is no menu, so those count only when asked for.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const char* driver = SDL_GetCurrentVideoDriver();
    if ((asked == nullptr || *asked == '\0') && driver != nullptr &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        if (error != nullptr) {
            *error = "no display could be opened; SDL_VIDEODRIVER=offscreen runs without an X server";
        }
        SDL_Quit();
        return nullptr;
    }
    SDL_DisplayMode mode = {};
    if (SDL_GetNumVideoDisplays() < 1 || SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.w <= 0 ||
        mode.h <= 0) {
        if (error != nullptr) {
            *error = std::string("SDL finds no display: ") + SDL_GetError();
        }
        SDL_Quit();
        return nullptr;
    }
    // The program reads keys, never text: no input method in between.
    SDL_StopTextInput();
    sdl::DisplayAbility ability;
    std::string why;
    if (!sdl::ProbeDisplay(&ability, &why)) {
        if (error != nullptr) {
            *error = why;
        }
        SDL_Quit();
        return nullptr;
    }
    // An 8-bit X screen is a palette display, whatever AUTORUN_DISPLAY says.
    const DisplayKind kind = ability.indexed_x11 ? DisplayKind::Palette : shared.display;
    return std::make_unique<sdl::SdlBackend>(mode.w, mode.h, kind, ability);
}

}  // namespace autorun::platform
