// States of the menu rendered by the menu itself: the real program run
// over the disc on the headless backend, walked to the state as a user
// would walk it (as preview does), and shot. Shots are kept per disc
// version, so a page that asks again gets them at once.
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_STUDIO_RENDERER_H
#define AUTORUN_TOOLS_AUTORUN_DISC_STUDIO_RENDERER_H

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "layout.h"

namespace autorun::studio {

struct RenderState {
    std::string screen;  // "" the main menu, a product's name, "byebye" the farewell
    std::string slot;    // empty: no button under the pointer
    int phase = 1;       // 1 normal, 2 hover, 3 pressed
};

// The headless backend's script that shoots the state into shot_path;
// false with *error when the layout has no way to the state.
bool RenderScript(const disc::DiscLayout& layout, const RenderState& state, const std::string& shot_path,
                  std::vector<std::string>* script, std::string* error);

class Renderer {
public:
    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Finds or stages the menu program once; false with *error without one.
    bool Start(const std::string& disc, const disc::DiscLayout& layout, const std::string& program,
               std::string* error);
    // The state's PNG as a user of layout.language sees it; version names
    // the disc's files as they are.
    bool Render(const disc::DiscLayout& layout, const RenderState& state, const std::string& version,
                std::string* png, std::string* error);

private:
    std::string work_;
    std::string program_;
    std::mutex mutex_;
    std::map<std::string, std::string> cache_;  // version and state -> PNG
    unsigned serial_ = 0;
};

}  // namespace autorun::studio

#endif
