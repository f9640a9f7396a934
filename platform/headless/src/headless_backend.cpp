// The headless backend: virtual time, injected and scripted input, records.
#include <platform/headless.h>
#include <platform/headless_shots.h>
#include <platform/process_start.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace autorun::platform {

namespace {

// Runs a program against a screen in memory, on a clock that the waits here move forward without
// sleeping. Injected input and the input made by script steps share one queue, which is emptied
// before a wait touches the script or the clock. When the queue is empty, a scripted run performs
// steps until one yields input or the caller's deadline comes first. Sounds, starts, titles,
// message boxes and the quit are recorded with the virtual time, in memory and, once OpenLog has
// opened it, in the log file.
constexpr uint64_t kIdleAfterScriptMs = 60000;

InputEvent Mouse(InputEvent::Type type, POINT pt, int button = 0) {
    InputEvent e;
    e.type = type;
    e.pt = pt;
    e.button = button;
    return e;
}

InputEvent Key(InputEvent::Type type, UINT vk) {
    InputEvent e;
    e.type = type;
    e.vk = vk;
    return e;
}

}  // namespace

HeadlessBackend::HeadlessBackend(const HeadlessOptions& options) : options_(options) {
    screen_.Resize(options.width, options.height, options.display);
}

HeadlessBackend::~HeadlessBackend() {
    if (log_file_) std::fclose(log_file_);
}

bool HeadlessBackend::OpenLog(std::string* error) {
    // No path counts as success: the records then stay in memory only.
    if (options_.log_path.empty()) return true;
    log_file_ = std::fopen(options_.log_path.c_str(), "w");
    if (!log_file_ && error) *error = "AUTORUN_LOG: cannot write " + options_.log_path;
    return log_file_ != nullptr;
}

void HeadlessBackend::Record(const std::string& event) {
    // A quit with code 0 at 1500 ms becomes "1500 quit 0".
    std::string line = std::to_string(now_) + " " + event;
    log_.push_back(line);
    if (log_file_) {
        // A record that is lost would let a test pass on what it never saw:
        // the run ends here instead.
        const bool written = std::fputs(line.c_str(), log_file_) >= 0 && std::fputc('\n', log_file_) != EOF &&
                             std::fflush(log_file_) == 0;
        if (!written) {
            std::fprintf(stderr, "autorun: AUTORUN_LOG: cannot write %s: %s\n", options_.log_path.c_str(),
                         std::strerror(errno));
            // _exit does not flush stdio, so it is done by hand.
            std::fflush(nullptr);
            _exit(2);
        }
    }
}

void HeadlessBackend::InjectMouseMove(int x, int y) {
    // The position changes at injection, not at delivery, so a button injected next carries the
    // new point even while the move is still queued.
    pointer_ = {x, y};
    events_.push_back(Mouse(InputEvent::Type::MouseMove, pointer_));
}

void HeadlessBackend::InjectButton(bool down, int button) {
    events_.push_back(
        Mouse(down ? InputEvent::Type::ButtonDown : InputEvent::Type::ButtonUp, pointer_, button));
}

void HeadlessBackend::InjectClick(int button) {
    InjectButton(true, button);
    InjectButton(false, button);
}

void HeadlessBackend::InjectKey(UINT vk) {
    InjectKeyDown(vk);
    InjectKeyUp(vk);
}

void HeadlessBackend::InjectKeyDown(UINT vk) {
    events_.push_back(Key(InputEvent::Type::KeyDown, vk));
}

void HeadlessBackend::InjectKeyUp(UINT vk) {
    events_.push_back(Key(InputEvent::Type::KeyUp, vk));
}

void HeadlessBackend::InjectClose() {
    InputEvent e;
    e.type = InputEvent::Type::Close;
    events_.push_back(e);
}

void HeadlessBackend::Inject(const InputEvent& event) {
    // Keeps later InjectButton calls at this point; the position in other kinds of event does not
    // move the pointer.
    if (event.type == InputEvent::Type::MouseMove) pointer_ = event.pt;
    events_.push_back(event);
}

void HeadlessBackend::Present(const RECT& changed) {
    presented_.push_back(changed);
}

bool HeadlessBackend::PollEvent(InputEvent* event) {
    if (events_.empty()) return false;
    *event = events_.front();
    events_.pop_front();
    return true;
}

bool HeadlessBackend::WaitForEvent(uint64_t deadline_ms, InputEvent* event) {
    if (PollEvent(event)) return true;
    if (options_.scripted) return RunScript(deadline_ms, event);
    if (deadline_ms == UINT64_MAX) {
        // Nothing could ever wake the program: a test that waits for input it never injected.
        std::fprintf(stderr,
                     "headless: the program waits for input, but none is injected and no timer runs\n");
        std::abort();
    }
    // Jumps straight to the deadline. One already past leaves the clock alone: at 500 with a
    // deadline of 300 it stays 500.
    now_ = std::max(now_, deadline_ms);
    return false;
}

// The script position and a wait in progress live in members, so one wait can span many calls,
// each returning false for a deadline that falls within it.
bool HeadlessBackend::RunScript(uint64_t deadline_ms, InputEvent* event) {
    for (;;) {
        if (waiting_) {
            // A wait of 1000 begun at 200 ends at 1200. A deadline of 500 sets the clock to 500
            // and returns with the wait still pending; a deadline of exactly 1200 also goes before
            // the next step.
            if (deadline_ms <= wait_until_) {  // what falls due by the end of the wait runs first
                now_ = std::max(now_, deadline_ms);
                return false;
            }
            now_ = std::max(now_, wait_until_);
            waiting_ = false;
        }
        if (next_step_ >= options_.script.size()) {
            // The limit is fixed once, on the first call that finds no step left, so later timers
            // cannot push it back: a script that ends at 5000 gives 65000.
            if (!script_done_) {
                script_done_ = true;
                idle_limit_ = now_ + kIdleAfterScriptMs;
            }
            // A wait for input only has the deadline UINT64_MAX, so it ends the run here at once
            // instead of hanging.
            if (deadline_ms >= idle_limit_) {
                now_ = idle_limit_;
                std::fprintf(stderr,
                             "autorun: the script ended and the program was still running 60 s later\n");
                std::fflush(nullptr);
                _exit(3);
            }
            now_ = std::max(now_, deadline_ms);
            return false;
        }
        const ScriptStep& step = options_.script[next_step_++];
        switch (step.kind) {
        case ScriptStep::Kind::Wait:
            waiting_ = true;
            wait_until_ = now_ + step.ms;
            continue;
        case ScriptStep::Kind::Move: {
            POINT pt = {step.x, step.y};
            // Script coordinates count from the client area of the visible window that was added
            // last: with its origin at (100, 80), "move 10 20" goes to (110, 100). With no visible
            // window they are screen coordinates.
            for (auto it = live_top_levels_.rbegin(); it != live_top_levels_.rend(); ++it) {
                if (!it->visible) continue;
                pt.x += it->client_origin.x;
                pt.y += it->client_origin.y;
                break;
            }
            InjectMouseMove(pt.x, pt.y);
            break;
        }
        case ScriptStep::Kind::Down:
            InjectButton(true);
            break;
        case ScriptStep::Kind::Up:
            InjectButton(false);
            break;
        case ScriptStep::Kind::DoubleClick:
            // Queues four events. The first is returned below, and the others come from the queue
            // on later calls before the clock moves again.
            InjectClick();
            InjectClick();
            break;
        case ScriptStep::Kind::Key:
            InjectKey(step.vk);
            break;
        case ScriptStep::Kind::Shot: {
            std::string error;
            // A failed shot is reported, but the script goes on. No event was queued, so the loop
            // takes the next step.
            if (!WritePng(step.file, &error))
                std::fprintf(stderr, "autorun: script line %d: %s\n", step.line, error.c_str());
            continue;
        }
        }
        // The queue was empty on entry and each step that gets here has added to it, so this
        // returns an event.
        return PollEvent(event);
    }
}

void HeadlessBackend::TopLevelChanged(const TopLevelState& state) {
    top_levels_.push_back(state);
    auto known = std::find_if(live_top_levels_.begin(), live_top_levels_.end(),
                              [&](const TopLevelState& t) { return t.hwnd == state.hwnd; });
    // Must come before the stored state is overwritten, or a rename would never differ. A new
    // window with an empty title records nothing.
    if (!state.destroyed && state.title != (known != live_top_levels_.end() ? known->title : std::string()))
        Record("title " + state.title);
    if (state.destroyed) {
        if (known != live_top_levels_.end()) live_top_levels_.erase(known);
    } else if (known != live_top_levels_.end()) {
        *known = state;
    } else {
        live_top_levels_.push_back(state);
    }
}

void HeadlessBackend::PlayWave(const std::string& host_path, const Wave& wave) {
    last_wave_ = wave;
    Record("sound " + host_path);
}

void HeadlessBackend::PlayDefaultSound() {
    Record("sound default");
}

void HeadlessBackend::StopSound() {
    Record("sound stop");
}

bool HeadlessBackend::StartProgram(const StartRequest& request) {
    // Recorded before the attempt, so a start that fails is in the log too.
    Record("start " + request.file + " " + request.directory);
    if (options_.start_programs) return StartDetachedProgram(request);
    // Nothing is started here; the answer depends only on whether the file was resolved to a path.
    return !request.resolved.empty();
}

void HeadlessBackend::MessageBoxShown(const std::string& text, const std::string&) {
    Record("msgbox " + text);
}

void HeadlessBackend::QuitPosted(int exit_code) {
    quit_posted_ = true;
    quit_code_ = exit_code;
    Record("quit " + std::to_string(exit_code));
}

bool HeadlessBackend::WritePng(const std::string& path, std::string* error) const {
    return WriteScreenPng(screen_, path, error);
}

}  // namespace autorun::platform
