// The two pipelines the side-by-side benchmark compares: ours (the menu's
// canvas on the headless screen) and a plain SDL2 one doing the same frame
// work on the same pictures. Both compose the main menu: the background and
// its nine buttons.
#ifndef AUTORUN_BENCH_SIDEBYSIDE_PIPELINES_H
#define AUTORUN_BENCH_SIDEBYSIDE_PIPELINES_H

#include <memory>
#include <string>
#include <vector>

namespace autorun::bench {

// The main menu's nine buttons (the test support's roster): strip file,
// cell size and place.
struct MenuButton {
    std::string strip;
    int width, height, x, y;
};
extern const std::vector<MenuButton> kMenuButtons;
// The 22 pictures of the demo disc, relative to autorun/bmps.
extern const char* const kDiscPictures[22];
constexpr const char* kMainMenu = "MAIN_MEN.bmp";

// One tick: the scene recomposed from scratch and brought to the window's
// pixels. `change` flips the first button between normal and highlighted
// first, as a hover does.
class Pipeline {
public:
    virtual ~Pipeline() = default;
    virtual void Tick(bool change) = 0;
};

// bmps: the directory of the pictures (a host path). palette: an 8-bit
// display with a system palette rather than a true-colour one.
std::unique_ptr<Pipeline> MakeOurPipeline(const std::string& bmps, bool palette);
std::unique_ptr<Pipeline> MakeSdlPipeline(const std::string& bmps, bool palette);

// Loads the 22 pictures and maps them as each side's program would: every
// picture read and mapped to its own palette, and the buttons then to the
// main menu's. Returns the number of pictures that loaded.
int LoadPicturesOurs(const std::string& bmps);
int LoadPicturesSdl(const std::string& bmps);

}  // namespace autorun::bench

#endif
