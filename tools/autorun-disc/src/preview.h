// preview: the real menu, run over a disc on the headless backend, walked
// through every screen and button state, and the shots laid out as one
// labelled contact sheet.
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_PREVIEW_H
#define AUTORUN_TOOLS_AUTORUN_DISC_PREVIEW_H

#include <string>
#include <vector>

#include "layout.h"

namespace autorun::disc {

struct PreviewState {
    std::string label;  // "KAVRO_AL hover", "KAVRO_BE: Install pressed"
    int section = 0;    // each section starts a row of the sheet
    std::string file;   // "03-kavro_al-pressed.png"
};

struct PreviewPlan {
    std::vector<std::string> script;  // the headless backend's steps
    std::vector<PreviewState> states;
};

// Shots go to shot_dir/state.file.
PreviewPlan PlanPreview(const DiscLayout& layout, const std::string& shot_dir);

struct SheetCell {
    int x = 0, y = 0;  // the shot's top-left corner on the sheet
    int label_x = 0, label_y = 0;
};
struct SheetGeometry {
    int width = 0, height = 0;
    std::vector<SheetCell> cells;  // one per state
};
constexpr int kSheetColumns = 7;
SheetGeometry PlanSheet(const std::vector<PreviewState>& states, int shot_width, int shot_height);

struct PreviewOptions {
    std::string disc;
    std::string sheet;       // OUT.png
    std::string states_dir;  // empty: no separate states
    std::string program;     // empty: the disc's own menu, else the built-in one
    bool palette_display = false;
    // The menus the sheet shows, one after the other: "" the disc's own
    // files, else a language folder's name ("pt-br"), whose states are
    // labelled with it and go to states_dir/LANGUAGE/.
    std::vector<std::string> languages = {""};
};

// The menu program to run over the disc, in `work`: the disc's own when it
// has one, else a copy of options.program (or the built-in one) beside
// links to the disc's files. False with *error when there is none.
bool StageProgram(const PreviewOptions& options, const DiscLayout& layout, const std::string& work,
                  std::string* program, std::string* error);
// What the menu's environment needs to run `script` on the headless
// backend, its window at (0, 0) of a screen its size, for a user of the
// language ("" the disc's own files).
std::vector<std::string> HeadlessMenuEnvironment(const DiscLayout& layout, const std::string& script,
                                                 const std::string& log, bool palette_display,
                                                 const std::string& language = "");
// The locale a user of the language has ("pt-br" -> "pt_BR.UTF-8"), and
// "C" for "".
std::string LocaleOfLanguage(const std::string& language);

// Progress on stderr; false with *error when it failed.
bool Preview(const PreviewOptions& options, std::string* error);

}  // namespace autorun::disc

#endif
