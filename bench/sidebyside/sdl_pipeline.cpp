// The SDL2 reference: the background blitted into an 8-bit scene surface,
// nine colour-keyed button cells over it, and the scene converted into a
// surface of the window's format (XRGB8888, or 8-bit with the background's
// palette on a palette display).
#include "pipelines.h"

#include <SDL.h>

#include <vector>

namespace autorun::bench {
namespace {

// All pictures are loaded and converted up front, so a tick is only blits between surfaces in
// memory: background to scene, cells to scene, scene to a stand-alone surface in the window's
// format. The strips and phases run parallel to the button table, with a null strip holding the
// place of one that failed. If the background does not load, the surfaces stay null and ticks do
// nothing.
class SdlPipeline final : public Pipeline {
public:
    SdlPipeline(const std::string& bmps, bool palette) {
        background_ = SDL_LoadBMP((bmps + "/" + kMainMenu).c_str());
        if (background_ == nullptr) return;
        scene_ = SDL_ConvertSurface(background_, background_->format, 0);
        // On an 8-bit format this is the index of the palette colour nearest to pure red. It fits
        // the strips only because they are converted to the same palette first.
        const Uint32 key = SDL_MapRGB(background_->format, 255, 0, 0);
        for (const MenuButton& b : kMenuButtons) {
            SDL_Surface* loaded = SDL_LoadBMP((bmps + "/" + b.strip).c_str());
            SDL_Surface* mapped = loaded ? SDL_ConvertSurface(loaded, background_->format, 0) : nullptr;
            SDL_FreeSurface(loaded);
            if (mapped) SDL_SetColorKey(mapped, SDL_TRUE, key);
            strips_.push_back(mapped);
            phases_.push_back(1);
        }
        if (palette) {
            window_ = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 8, SDL_PIXELFORMAT_INDEX8);
            // A new 8-bit surface starts with an all-white palette. Sharing the background's lets
            // the last blit keep the scene's indices.
            SDL_SetSurfacePalette(window_, background_->format->palette);
        } else {
            window_ = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_RGB888);
        }
    }
    ~SdlPipeline() override {
        for (SDL_Surface* s : strips_) SDL_FreeSurface(s);
        SDL_FreeSurface(window_);
        SDL_FreeSurface(scene_);
        SDL_FreeSurface(background_);
    }

    void Tick(bool change) override {
        if (background_ == nullptr || scene_ == nullptr || window_ == nullptr) return;
        if (change) phases_[0] = 3 - phases_[0];
        SDL_BlitSurface(background_, nullptr, scene_, nullptr);
        for (size_t i = 0; i < strips_.size(); ++i) {
            if (strips_[i] == nullptr) continue;
            const MenuButton& b = kMenuButtons[i];
            // Phases count from 1: for the first button, 131 wide, phase 2 starts at x = 131.
            SDL_Rect cell = {(phases_[i] - 1) * b.width, 0, b.width, b.height};
            // SDL takes only the position from this rectangle and writes the clipped result back,
            // so it is rebuilt for each blit.
            SDL_Rect at = {b.x, b.y, b.width, b.height};
            SDL_BlitSurface(strips_[i], &cell, scene_, &at);
        }
        SDL_BlitSurface(scene_, nullptr, window_, nullptr);
    }

private:
    SDL_Surface* background_ = nullptr;
    SDL_Surface* scene_ = nullptr;
    SDL_Surface* window_ = nullptr;
    std::vector<SDL_Surface*> strips_;
    std::vector<int> phases_;
};

}  // namespace

std::unique_ptr<Pipeline> MakeSdlPipeline(const std::string& bmps, bool palette) {
    return std::make_unique<SdlPipeline>(bmps, palette);
}

int LoadPicturesSdl(const std::string& bmps) {
    SDL_Surface* main = SDL_LoadBMP((bmps + "/" + kMainMenu).c_str());
    if (main == nullptr) return 0;
    int loaded = 0;
    for (const char* name : kDiscPictures) {
        SDL_Surface* s = SDL_LoadBMP((bmps + "/" + name).c_str());
        if (s == nullptr) continue;
        // Backgrounds to their own format, buttons to the main menu's.
        const bool button = s->w < 640;
        // Even a conversion to the picture's own format returns a new surface, so both are freed.
        // main must outlive the loop, as its format is used here.
        SDL_Surface* mapped = SDL_ConvertSurface(s, button ? main->format : s->format, 0);
        if (mapped != nullptr) ++loaded;
        SDL_FreeSurface(mapped);
        SDL_FreeSurface(s);
    }
    SDL_FreeSurface(main);
    return loaded;
}

}  // namespace autorun::bench
