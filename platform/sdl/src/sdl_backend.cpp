// The backend for people: a real window, SDL input, SDL audio, the wall clock.
#include <platform/process_start.h>
#include <platform/sdl_backend.h>

#include "sdl_audio.h"
#include "sdl_display.h"
#include "sdl_init_environment.h"
#include "sdl_keys.h"
#include "sdl_window.h"
#include "x11_desktop.h"
#include "x11_event_wait.h"
#include "x11_window_watch.h"

#include <SDL.h>

#include <climits>
#include <csignal>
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
// A program busy for this long without waiting has SDL read its input again.
constexpr uint64_t kBusyPumpMs = 10;
// SDL also pumps at least this often, for what reaches it other than
// through the X connection: a quit signal that came while the program was
// busy, its keeping the screen saver off.
constexpr uint64_t kQuietPumpMs = 250;

// SDL turns SIGINT and SIGTERM into its quit event; a hang-up (the
// terminal or the session closing) ends the menu the same way, unless the
// caller chose to ignore it (nohup).
void RaiseTerm(int) {
    raise(SIGTERM);
}

void EndOnHangUp() {
    struct sigaction current = {};
    if (sigaction(SIGHUP, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) {
        return;
    }
    struct sigaction hang_up = {};
    hang_up.sa_handler = RaiseTerm;
    sigemptyset(&hang_up.sa_mask);
    sigaction(SIGHUP, &hang_up, nullptr);
}

class SdlBackend final : public Backend {
public:
    SdlBackend(int width, int height, DisplayKind kind, const DisplayAbility& ability)
        : start_(SDL_GetTicks64()) {
        // Only the window shows, so the screen keeps only what windows cover.
        screen_.Resize(width, height, kind, /*sparse_screen=*/true);
        if (ability.indexed_x11) {
            window_.UseIndexedX11();
        } else if (ability.truecolor_x11) {
            window_.UseTrueColorX11();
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

    // SDL reads the display connection whenever it pumps, so it pumps once
    // per wake-up: looking at the queue between two wake-ups reads nothing,
    // unless the program has gone that long without waiting.
    bool PollEvent(InputEvent* event) override {
        if (TakeQueued(event)) {
            return true;
        }
        if (PumpDue()) {
            Pump();
            if (TakeQueued(event)) {
                return true;
            }
        }
        if (window_.dirty() && NowMs() - last_flush_ >= kMaxPresentDelayMs) {
            Flush();
        }
        return false;
    }

    bool WaitForEvent(uint64_t deadline_ms, InputEvent* event) override {
        int pumps = 0;  // since the last sleep; SDL takes all Xlib has read, so two are enough
        for (;;) {
            if (TakeQueued(event)) {
                return true;
            }
            if (pumps == 0 && PumpDue()) {
                Pump();
                ++pumps;
                continue;
            }
            Flush();
            if (pumps < 2 && x11_wait_.EventsRead()) {
                // Read while presenting: poll() would not wake for them.
                Pump();
                ++pumps;
                continue;
            }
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
            } else if (x11_wait_.attached()) {
                if (requests_unsent_) {
                    x11_wait_.Flush();
                    requests_unsent_ = false;
                }
                // A signal that came between the last pump and the wait is
                // seen at the next pump that is due.
                const int longest = static_cast<int>(kQuietPumpMs);
                if (!x11_wait_.Wait(timeout < 0 || timeout > longest ? longest : timeout)) {
                    // Nothing came: SDL would read nothing.
                    last_look_ = NowMs();
                    if (last_look_ - last_pump_ < kQuietPumpMs) {
                        // Nothing was read or drawn while asleep: at the
                        // deadline, a second look would find nothing new.
                        if (last_look_ >= deadline_ms) {
                            return false;
                        }
                        continue;
                    }
                }
            } else {
                SDL_Event sdl;
                const bool got = SDL_WaitEventTimeout(&sdl, timeout) != 0;
                last_pump_ = last_look_ = NowMs();
                if (got && Translate(sdl, event)) {
                    return true;
                }
                continue;
            }
            Pump();
            pumps = 1;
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
        window_.LendFramebuffer(screen_);
        requests_unsent_ = true;
        if (!x11_wait_.attached() && window_.sdl_window() != nullptr) {
            x11_wait_.Attach(window_.sdl_window());
        }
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
            requests_unsent_ = true;
        }
    }

    void Pump() {
        SDL_PumpEvents();  // flushes SDL's requests, too
        last_pump_ = last_look_ = NowMs();
        requests_unsent_ = false;
    }

    bool PumpDue() {
        const uint64_t now = NowMs();
        return now - last_look_ >= kBusyPumpMs || now - last_pump_ >= kQuietPumpMs;
    }

    // The next input event SDL has already queued, without reading anything.
    bool TakeQueued(InputEvent* event) {
        SDL_Event sdl;
        while (SDL_PeepEvents(&sdl, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
            if (Translate(sdl, event)) {
                return true;
            }
        }
        return false;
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
        case SDL_SYSWMEVENT:
            // Another client destroyed the window: nothing is left to show
            // a farewell on, and the host wants the menu gone.
            if (IsWatchedX11WindowDestroyed(sdl)) {
                event->type = InputEvent::Type::Quit;
                return true;
            }
            return false;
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
    uint64_t last_pump_ = 0;        // SDL last read its input
    uint64_t last_look_ = 0;        // the input was last known to be all read
    bool requests_unsent_ = false;  // SDL may have X requests that Xlib holds back
    X11EventWait x11_wait_;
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
    bool started;
    {
        const sdl::SdlInitEnvironment quiet_start;
        started = SDL_Init(SDL_INIT_VIDEO) == 0;
    }
    if (!started) {
        if (error != nullptr) {
            *error = std::string("SDL video is not available: ") + SDL_GetError() +
                     "; SDL_VIDEODRIVER=offscreen runs without an X server";
        }
        return nullptr;
    }
    sdl::EndOnHangUp();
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
