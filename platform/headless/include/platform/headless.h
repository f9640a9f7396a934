// The headless backend: the Win32 layer on a screen in memory with a
// virtual clock, for tests and for scripted runs that photograph the menu.
// Tests install it with InstallHeadless and drive it by hand; main() makes
// it with CreateHeadlessBackend when AUTORUN_BACKEND=headless.
//
// Implements:
//   [x] Display: a desktop of AUTORUN_SCREEN pixels (1024x768), true-colour
//       or an 8-bit palette (AUTORUN_DISPLAY), every pixel stored; shots of
//       it as PNG files (a script's `shot`, WritePng).
//   [x] Input: mouse moves, left/right/middle buttons, keys and closing the
//       window, injected by a test or played from AUTORUN_SCRIPT.
//   [x] Time: a virtual clock that moves only while the program waits, so
//       timers (SetTimer, the 100 ms tick) fall due at once and exactly.
//   [x] Sound: PlaySound and MessageBeep are recorded (`sound PATH`,
//       `sound stop`, `sound default`), and the last wave kept.
//   [x] ShellExecute: the request is recorded (`start FILE DIR`); the
//       program really starts only with AUTORUN_HEADLESS_START=1.
//   [x] Records, in memory and to AUTORUN_LOG: message boxes, top-level
//       window titles, PostQuitMessage's code. Tests also read the pointer's
//       shape, every rectangle presented and every top-level change.
// Does not implement:
//   [ ] Anything a person sees or hears: no window, no audio device.
//   [ ] Wall-clock time: it never sleeps. A test that waits for input
//       nothing can bring aborts; a script's run ends (status 3) 60 s of
//       virtual time after its last step.
//   [ ] Other processes: its desktop is its own, so FindWindow and named
//       mutexes see this process alone, and parallel runs never meet.
// Files, profiles and resources are the Win32 layer's, not a backend's.
#ifndef AUTORUN_PLATFORM_HEADLESS_PLATFORM_HEADLESS_H
#define AUTORUN_PLATFORM_HEADLESS_PLATFORM_HEADLESS_H

#include <platform/backend.h>
#include <platform/backend_options.h>
#include <platform/headless_options.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace autorun::platform {

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(const HeadlessOptions& options = HeadlessOptions());
    ~HeadlessBackend() override;

    // Opens the log file; false when it cannot be written.
    bool OpenLog(std::string* error);

    // Input as a user would give it; mouse positions in screen coordinates.
    void InjectMouseMove(int x, int y);
    void InjectButton(bool down, int button = 0);
    void InjectClick(int button = 0);  // down + up
    void InjectKey(UINT vk);           // key-down + key-up
    void InjectKeyDown(UINT vk);
    void InjectKeyUp(UINT vk);
    void InjectClose();
    void Inject(const InputEvent& event);

    // The record: "TIME event" lines, TIME in virtual ms. Events: `sound
    // PATH`, `sound stop`, `sound default`, `start FILE DIR`, `msgbox TEXT`,
    // `title TEXT` (a top-level window's text, when it changes), `quit CODE`.
    const std::vector<std::string>& log() const { return log_; }
    void ClearLog() { log_.clear(); }
    // Moves the virtual clock forward without handling any message.
    void AdvanceClock(uint64_t ms) { now_ += ms; }

    CursorShape cursor() const { return cursor_; }
    const std::vector<TopLevelState>& top_level_changes() const { return top_levels_; }
    const Wave& last_wave() const { return last_wave_; }
    // Every rectangle the window system presented as changed, in order.
    const std::vector<RECT>& presented() const { return presented_; }
    void ClearPresented() { presented_.clear(); }
    int quit_code() const { return quit_code_; }
    bool quit_posted() const { return quit_posted_; }

    // The whole screen as an 8-bit RGB PNG.
    bool WritePng(const std::string& path, std::string* error = nullptr) const;

    // Backend
    Screen& screen() override { return screen_; }
    void Present(const RECT& changed) override;
    uint64_t NowMs() override { return now_; }
    bool PollEvent(InputEvent* event) override;
    bool WaitForEvent(uint64_t deadline_ms, InputEvent* event) override;
    void PlayWave(const std::string& host_path, const Wave& wave) override;
    void PlayDefaultSound() override;
    void StopSound() override;
    bool StartProgram(const StartRequest& request) override;
    void SetCursorShape(CursorShape shape) override { cursor_ = shape; }
    void TopLevelChanged(const TopLevelState& state) override;
    void MessageBoxShown(const std::string& text, const std::string& caption) override;
    void QuitPosted(int exit_code) override;

private:
    void Record(const std::string& event);
    // Runs script steps until one yields input or time must pass.
    bool RunScript(uint64_t deadline_ms, InputEvent* event);

    HeadlessOptions options_;
    Screen screen_;
    uint64_t now_ = 0;
    std::deque<InputEvent> events_;
    POINT pointer_ = {0, 0};
    std::vector<std::string> log_;
    std::FILE* log_file_ = nullptr;
    CursorShape cursor_ = CursorShape::Arrow;
    std::vector<TopLevelState> top_levels_;
    // The live top-level windows as last told, in the order they were made
    // (bottom of the z-order first): a script's `move` is relative to the
    // topmost visible one.
    std::vector<TopLevelState> live_top_levels_;
    std::vector<RECT> presented_;
    Wave last_wave_;
    int quit_code_ = 0;
    bool quit_posted_ = false;
    size_t next_step_ = 0;
    bool waiting_ = false;  // inside a `wait` step
    uint64_t wait_until_ = 0;
    bool script_done_ = false;
    uint64_t idle_limit_ = 0;  // when a finished script gives up
};

// Makes the backend from the shared options and the headless variables
// (headless_options.h), its log opened. Returns nullptr, with a one-line
// reason in *error, for a bad variable or a log that cannot be written.
std::unique_ptr<Backend> CreateHeadlessBackend(const SharedOptions& shared, std::string* error);

// Installs a fresh headless backend (the window system starts clean) and
// returns it; it stays owned by the window system.
HeadlessBackend* InstallHeadless(const HeadlessOptions& options = HeadlessOptions());

}  // namespace autorun::platform

#endif
