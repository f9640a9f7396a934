// The headless backend: a screen in memory, a virtual clock, injected or
// scripted input, and a record of what the program played, started and
// showed. Tests install it directly; main() chooses it with
// AUTORUN_BACKEND=headless.
#ifndef AUTORUN_PLATFORM_HEADLESS_PLATFORM_HEADLESS_H
#define AUTORUN_PLATFORM_HEADLESS_PLATFORM_HEADLESS_H

#include <platform/backend.h>
#include <platform/backend_options.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace autorun::platform {

// One line of an AUTORUN_SCRIPT file.
struct ScriptStep {
    enum class Kind { Wait, Move, Down, Up, DoubleClick, Key, Shot };
    Kind kind = Kind::Wait;
    int line = 0;      // 1-based line in the script
    uint64_t ms = 0;   // wait
    int x = 0, y = 0;  // move: client coordinates of the menu window
    UINT vk = 0;       // key
    std::string file;  // shot
};

// Parses the whole script: `wait MS`, `move X Y`, `down`, `up`, `dblclick`,
// `key esc|enter|f1|NUMBER`, `shot FILE.png`; blank lines and lines starting
// with '#' are skipped. On a bad line: false, and *error names the line.
bool ParseScript(const std::string& text, std::vector<ScriptStep>* steps, std::string* error);

struct HeadlessOptions {
    int width = 1024;
    int height = 768;
    DisplayKind display = DisplayKind::TrueColor;
    // With a script, steps run whenever the program would wait, and the
    // process ends with status 3 if it still runs 60 s of virtual time
    // after the last step.
    bool scripted = false;
    std::vector<ScriptStep> script;
    std::string log_path;         // empty: the record stays in memory only
    bool start_programs = false;  // really start what ShellExecute asks for
};

// Reads AUTORUN_SCREEN (WxH), AUTORUN_SCRIPT (file), AUTORUN_LOG (file),
// AUTORUN_HEADLESS_START (0 or 1); the display comes from the shared options.
// False with a message in *error for a bad value or script.
bool HeadlessOptionsFromEnvironment(const SharedOptions& shared, HeadlessOptions* options,
                                    std::string* error);
// The same, reading the shared options (AUTORUN_DISPLAY) first.
bool HeadlessOptionsFromEnvironment(HeadlessOptions* options, std::string* error);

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

// Writes any screen as a PNG (the colours a person sees).
bool WriteScreenPng(const Screen& screen, const std::string& path, std::string* error);

// ---- test helpers
// Installs a fresh headless backend (the window system starts clean) and
// returns it; it stays owned by the window system.
HeadlessBackend* InstallHeadless(const HeadlessOptions& options = HeadlessOptions());
// Dispatches everything available now, paints and due timers included,
// without letting time pass. True when WM_QUIT was taken.
bool PumpMessages();
// Lets `ms` of virtual time pass while dispatching, timers firing on the
// way. True when WM_QUIT was taken (it stops there).
bool RunFor(uint64_t ms);

}  // namespace autorun::platform

#endif
