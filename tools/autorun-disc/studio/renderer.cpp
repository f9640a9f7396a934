/*
 * Turns a wanted menu state into a PNG by writing a script of pointer and key steps and running
 * the menu program on it. Start must succeed before Render: it makes the work directory and finds
 * the program to run. Render looks in the cache, and on a miss has RenderScript write the steps,
 * runs the program in a directory of its own, reads the shot and keeps it. The mutex guards the
 * cache and the serial number only, so several renders can run at once.
 */
#include "renderer.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "disc_files.h"
#include "file_history.h"
#include "preview.h"
#include "process.h"

namespace autorun::studio {

namespace fs = std::filesystem;

namespace {

// Shots held at most; a store that finds 96 already there empties the whole cache first.
constexpr size_t kCacheSize = 96;
// Time for the menu's 100 ms repaint to show a change before the shot.
constexpr int kSettleMs = 200;

// The right and bottom edges are outside: x 10 with width 20 covers 10 to 29, so buttons side by
// side share no point.
bool Inside(const disc::ButtonSlot& b, int x, int y) {
    return x >= b.x && x < b.x + b.cell_width && y >= b.y && y < b.y + b.cell_height;
}

const disc::ButtonSlot* Named(const std::vector<const disc::ButtonSlot*>& buttons, const std::string& name) {
    for (const disc::ButtonSlot* b : buttons)
        if (b->name == name) return b;
    return nullptr;
}

std::string Move(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y);
}

std::string Centre(const disc::ButtonSlot& b) {
    return Move(b.x + b.cell_width / 2, b.y + b.cell_height / 2);
}

}  // namespace

// Appends to *script, which may hold some steps even on false. A product screen's button, pressed,
// gives: move away, move to the opener, down, up, move away, move to the button, down, wait 200,
// shot, key esc.
bool RenderScript(const disc::DiscLayout& layout, const RenderState& state, const std::string& shot_path,
                  std::vector<std::string>* script, std::string* error) {
    if (state.phase < 1 || state.phase > 3) {
        *error = "the phase is 1 (normal), 2 (hover) or 3 (pressed)";
        return false;
    }
    // A point that no button covers, on any screen.
    int away_x = -1, away_y = -1;
    for (int y = 2; y < layout.height && away_x < 0; y += 4)
        for (int x = 2; x < layout.width && away_x < 0; x += 4) {
            bool free = true;
            // Buttons of all screens count, as the same point serves before and after the opener's
            // click. With one button over 0-99 by 0-49 in a wider window, the first free point is
            // 102, 2.
            for (const disc::ButtonSlot& b : layout.buttons) free &= !Inside(b, x, y);
            if (free) away_x = x, away_y = y;
        }
    const std::string away = Move(away_x, away_y);
    script->push_back(away);
    const disc::Background* background = nullptr;
    for (const disc::Background& b : layout.backgrounds)
        if (b.screen == state.screen) background = &b;
    if (background == nullptr) {
        *error = "no screen \"" + state.screen + "\" on this disc (its button is not shown)";
        return false;
    }
    if (background->kind == disc::Background::Kind::Product) {
        const disc::ButtonSlot* opener = Named(layout.ButtonsOn(layout.MainBackground()), state.screen);
        if (opener == nullptr) {
            *error = "no button opens the screen " + state.screen;
            return false;
        }
        // The pointer leaves after the click, or it would hover a button of the new screen that
        // lies in the same place.
        script->insert(script->end(), {Centre(*opener), "down", "up", away});
    } else if (background->kind == disc::Background::Kind::Farewell) {
        script->push_back("key esc");
    }
    if (!state.slot.empty() && state.phase > 1) {
        const disc::ButtonSlot* button = Named(layout.ButtonsOn(*background), state.slot);
        if (button == nullptr) {
            *error = "the button " + state.slot + " is not on that screen";
            return false;
        }
        script->push_back(Centre(*button));
        // No "up" follows, so the button is still held when the shot is taken.
        if (state.phase == 3) script->push_back("down");
    }
    script->push_back("wait " + std::to_string(kSettleMs));
    script->push_back("shot " + shot_path);
    // Esc shows the farewell, at whose end the menu quits.
    script->push_back("key esc");
    return true;
}

Renderer::~Renderer() {
    std::error_code ec;
    if (!work_.empty()) fs::remove_all(work_, ec);
}

bool Renderer::Start(const std::string& disc, const disc::DiscLayout& layout, const std::string& program,
                     std::string* error) {
    std::string pattern = (fs::temp_directory_path() / "autorun-studio-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        *error = "cannot make a temporary directory";
        return false;
    }
    // Set before staging, so that the destructor removes the directory even when staging fails.
    work_ = pattern;
    disc::PreviewOptions options;
    options.disc = disc;
    options.program = program;
    return disc::StageProgram(options, layout, work_, &program_, error);
}

bool Renderer::Render(const disc::DiscLayout& layout, const RenderState& state, const std::string& version,
                      std::string* png, std::string* error) {
    // The layout is not in the key: version must differ whenever the layout does.
    const std::string key =
        version + "|" + state.screen + "|" + state.slot + "|" + std::to_string(state.phase);
    unsigned serial = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto hit = cache_.find(key);
        if (hit != cache_.end()) {
            *png = hit->second;
            return true;
        }
        serial = ++serial_;
    }
    const std::string dir = disc::JoinPath(work_, "render-" + std::to_string(serial));
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Removes the render's directory on each way out below, failed runs included.
    struct Cleanup {
        std::string dir;
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } cleanup{dir};
    const std::string shot = disc::JoinPath(dir, "shot.png");
    std::vector<std::string> script;
    if (!RenderScript(layout, state, shot, &script, error)) return false;
    std::string text;
    for (const std::string& s : script) text += s + "\n";
    const std::string script_file = disc::JoinPath(dir, "script.txt");
    if (!WriteAtomically(script_file, text, error)) return false;
    const int status = disc::RunAndWait(
        {program_}, disc::HeadlessMenuEnvironment(layout, script_file, disc::JoinPath(dir, "log.txt"), false),
        error);
    if (status != 0) {
        // A negative status leaves the error as RunAndWait left it.
        if (status > 0) *error = "the menu ended with status " + std::to_string(status);
        return false;
    }
    if (!ReadWhole(shot, png)) {
        *error = "the menu left no shot";
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (cache_.size() >= kCacheSize) cache_.clear();
    cache_[key] = *png;
    return true;
}

}  // namespace autorun::studio
