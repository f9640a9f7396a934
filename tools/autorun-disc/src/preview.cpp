/*
 * Drives the real menu through a script and pastes its shots into one sheet. For each language,
 * ShootLanguage stages a program to run, has PlanPreview write the steps and the list of states,
 * runs the menu and reads the shots back in the order of that list. States and images grow in
 * step, so one index serves for both and for the cells that PlanSheet lays out. The languages
 * share one sheet but not their temporary folders, and the first failure ends the whole preview.
 */
#include "preview.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <pictures/png.h>

#include "disc_files.h"
#include "kit_menus.h"
#include "label_font.h"
#include "process.h"

namespace autorun::disc {

namespace fs = std::filesystem;

namespace {

constexpr int kGap = 8;
constexpr int kLabelScale = 2;
// The glyphs at their scale plus 8 pixels, of which Preview leaves 2 above the text.
constexpr int kLabelHeight = kGlyphHeight * kLabelScale + 8;
// Time for the menu's 100 ms repaint to show a change before a shot.
constexpr int kSettleMs = 200;

// Each run of other characters becomes one dash, with none at either end: "KAVRO_BE: Install
// pressed" gives "kavro-be-install-pressed".
std::string Slug(const std::string& label) {
    std::string s;
    for (char c : label) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (!s.empty() && s.back() != '-')
            s += '-';
    }
    while (!s.empty() && s.back() == '-') s.pop_back();
    return s;
}

// The right and bottom edges are outside: a cell at x = 10 that is 5 wide covers 10 to 14.
bool Inside(const ButtonSlot& b, int x, int y) {
    return x >= b.x && x < b.x + b.cell_width && y >= b.y && y < b.y + b.cell_height;
}

class Planner {
public:
    Planner(const DiscLayout& layout, const std::string& shot_dir) : layout_(layout), dir_(shot_dir) {
        // A point that no button covers, on any screen.
        for (int y = 2; y < layout.height && away_x_ < 0; y += 4)
            for (int x = 2; x < layout.width && away_x_ < 0; x += 4) {
                // Tested against the buttons of all screens together, so that one resting point
                // serves wherever the walk has got to.
                bool free = true;
                for (const ButtonSlot& b : layout.buttons) free &= !Inside(b, x, y);
                if (free) away_x_ = x, away_y_ = y;
            }
    }
    void MoveTo(const ButtonSlot& b) { Step(Move(b.x + b.cell_width / 2, b.y + b.cell_height / 2)); }
    void MoveAway() { Step(Move(away_x_, away_y_)); }
    void Step(const std::string& s) { plan.script.push_back(s); }
    void Shot(const std::string& label) {
        // Numbered from 01 in the order of the walk, which keeps names apart even when two labels
        // give the same slug. With two states already planned, "KAVRO_AL pressed" becomes
        // "03-kavro-al-pressed.png".
        const std::string file = (plan.states.size() < 9 ? "0" : "") +
                                 std::to_string(plan.states.size() + 1) + "-" + Slug(label) + ".png";
        plan.states.push_back({label, section_, file});
        // The wait has to come before the shot, or the picture could still show the state before
        // the last step.
        Step("wait " + std::to_string(kSettleMs));
        Step("shot " + JoinPath(dir_, file));
    }
    // Hover and pressed, then away before the release, so nothing starts.
    void States(const ButtonSlot& b, const std::string& prefix) {
        MoveTo(b);
        Shot(prefix + b.Title() + " hover");
        Step("down");
        Shot(prefix + b.Title() + " pressed");
        MoveAway();
        Step("up");
    }
    // Unlike States, this releases over the button, so the click takes effect. The pointer then
    // leaves, so that it does not highlight a button in the next shot.
    void Click(const ButtonSlot& b) {
        MoveTo(b);
        Step("down");
        Step("up");
        MoveAway();
    }
    void NextSection() { ++section_; }
    PreviewPlan plan;

private:
    static std::string Move(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y); }
    const DiscLayout& layout_;
    std::string dir_;
    int section_ = 0;
    int away_x_ = -1, away_y_ = -1;
};

const ButtonSlot* Named(const std::vector<const ButtonSlot*>& buttons, const std::string& name) {
    for (const ButtonSlot* b : buttons)
        if (b->name == name) return b;
    return nullptr;
}

}  // namespace

PreviewPlan PlanPreview(const DiscLayout& layout, const std::string& shot_dir) {
    Planner p(layout, shot_dir);
    const Background& main = layout.MainBackground();
    const std::vector<const ButtonSlot*> on_main = layout.ButtonsOn(main);
    // Without this the first shot could show a button highlighted under the pointer.
    p.MoveAway();
    p.Shot("main menu");
    for (const ButtonSlot* b : on_main) p.States(*b, "");
    for (const Background& screen : layout.backgrounds) {
        if (screen.kind != Background::Kind::Product) continue;
        const ButtonSlot* opener = Named(on_main, screen.screen);
        // A product screen that no button on the main menu is named after cannot be reached by
        // clicking, so it gets no shots.
        if (opener == nullptr) continue;
        p.NextSection();
        p.Click(*opener);
        p.Shot(screen.Title() + " screen");
        const std::vector<const ButtonSlot*> on_screen = layout.ButtonsOn(screen);
        for (const ButtonSlot* b : on_screen) p.States(*b, screen.Title() + ": ");
        // "Main" leads back; without it the menu cannot leave this screen
        // but for the farewell.
        const ButtonSlot* back = Named(on_screen, "Main");
        // Ends the walk rather than skipping one screen, because the remaining openers are on the
        // main menu.
        if (back == nullptr) break;
        // The next opener is clicked at its place on the main menu, so each round has to end
        // there.
        p.Click(*back);
    }
    // Esc shows the farewell from any screen.
    p.NextSection();
    p.Step("key esc");
    p.Shot("farewell");
    return p.plan;
}

SheetGeometry PlanSheet(const std::vector<PreviewState>& states, int shot_width, int shot_height) {
    SheetGeometry g;
    // A gap on the left and one after each column: shots 640 wide give 8 + 7 * 648 = 4544.
    g.width = kGap + kSheetColumns * (shot_width + kGap);
    // Starting with a full row makes the first state open row 0 through the same test as the later
    // ones.
    int row = -1, column = kSheetColumns, section = -1;
    for (const PreviewState& s : states) {
        // A row ends when it is full or its section does, so eight states of one section take two
        // rows and the next section starts a third.
        if (column == kSheetColumns || s.section != section) {
            ++row;
            column = 0;
            section = s.section;
        }
        SheetCell c;
        c.label_x = kGap + column * (shot_width + kGap);
        c.label_y = kGap + row * (kLabelHeight + shot_height + kGap);
        c.x = c.label_x;
        c.y = c.label_y + kLabelHeight;
        g.cells.push_back(c);
        ++column;
    }
    g.height = kGap + (row + 1) * (kLabelHeight + shot_height + kGap);
    return g;
}

bool StageProgram(const PreviewOptions& options, const DiscLayout& layout, const std::string& work,
                  std::string* program, std::string* error) {
    std::string source = options.program;
    if (source.empty()) {
        // A program named in the options wins over the disc's own, which is looked for only when
        // none was named.
        const DiscFile own = FindOnDisc(options.disc, layout.linux_program, false);
        // The disc's own program runs where it stands, with nothing copied or linked.
        if (own.found && IsExecutable(own.host_path)) {
            *program = fs::absolute(own.host_path).string();
            return true;
        }
        // The kit's own Linux menu, else the one this tool was built with.
        std::string no_kit;
        const std::string share = KitShareDir(&no_kit);
        if (!share.empty()) {
            const KitMenu kit = KitMenuFor(share, MenuSystem::Linux);
            source = JoinPath(kit.folder, kit.program);
        }
#ifdef AUTORUN_MENU_PROGRAM
        // Also reached when the kit has a menu that cannot be executed here.
        if (!IsExecutable(source)) source = AUTORUN_MENU_PROGRAM;
#endif
    }
    if (source.empty() || !IsExecutable(source)) {
        *error = "no menu program to run (the disc has no " + layout.linux_program +
                 "); name one with --program FILE";
        return false;
    }
    const fs::path stage = fs::path(work) / "disc";
    std::error_code ec;
    fs::create_directories(stage, ec);
    for (const fs::directory_entry& e : fs::directory_iterator(options.disc, ec)) {
        // A link under this name would make the copy below write through it onto the disc's own
        // program.
        if (e.path().filename() == layout.linux_program) continue;
        // The target is made absolute because a relative one would be resolved from the stage
        // folder, not from the current directory.
        fs::create_symlink(fs::absolute(e.path()), stage / e.path().filename(), ec);
    }
    *program = (stage / layout.linux_program).string();
    fs::copy_file(source, *program, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        *error = "cannot copy " + source + ": " + ec.message();
        return false;
    }
    // The source may be executable for this user only through its group or others bits; the owner
    // of the copy needs them too.
    fs::permissions(*program, fs::perms::owner_all, fs::perm_options::add, ec);
    return true;
}

// LANGUAGE, LC_ALL and LC_MESSAGES take precedence over LANG, and an empty value counts as unset,
// so blanking them leaves the choice to LANG.
std::vector<std::string> HeadlessMenuEnvironment(const DiscLayout& layout, const std::string& script,
                                                 const std::string& log, bool palette_display,
                                                 const std::string& language) {
    // A screen the window's size puts the window at (0, 0): every shot is
    // exactly what the menu shows. The user's language is the one asked for.
    return {
        "AUTORUN_BACKEND=headless",
        "AUTORUN_SCRIPT=" + script,
        "AUTORUN_LOG=" + log,
        "AUTORUN_SCREEN=" + std::to_string(layout.width) + "x" + std::to_string(layout.height),
        std::string("AUTORUN_DISPLAY=") + (palette_display ? "palette" : "truecolor"),
        "LANGUAGE=",
        "LC_ALL=",
        "LC_MESSAGES=",
        "LANG=" + LocaleOfLanguage(language),
    };
}

namespace {

// Owns a fresh directory for as long as it lives. The path stays empty when the directory could
// not be made, which callers have to check.
struct TempDir {
    std::string path;
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "autorun-disc-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // Links are removed as links and not followed, so the disc's files behind a staged folder
        // stay.
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

}  // namespace

std::string LocaleOfLanguage(const std::string& language) {
    if (language.empty()) return "C";
    std::string locale = language.substr(0, 2);
    // The character at index 2 is the separator and is dropped, so "pt-br" splits into "pt" and
    // "br", while "de" has no region and gives "de.UTF-8".
    if (language.size() > 3) {
        locale += '_';
        for (char c : language.substr(3))
            locale += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return locale + ".UTF-8";
}

namespace {

// The menu walked through every state in one language; its shots read back.
bool ShootLanguage(const PreviewOptions& options, const std::string& language, const std::string& work,
                   int first_section, std::vector<PreviewState>* states, std::vector<RgbaImage>* images,
                   std::string* error) {
    const DiscLayout layout = LayoutOfDisc(options.disc, nullptr, language);
    std::string program;
    if (!StageProgram(options, layout, work, &program, error)) return false;
    const std::string shots = JoinPath(work, language.empty() ? "shots" : "shots-" + language);
    fs::create_directories(shots);
    const PreviewPlan plan = PlanPreview(layout, shots);
    const std::string script = JoinPath(work, "script.txt");
    {
        std::FILE* f = std::fopen(script.c_str(), "w");
        if (f == nullptr) {
            *error = "cannot write " + script;
            return false;
        }
        for (const std::string& s : plan.script) std::fprintf(f, "%s\n", s.c_str());
        // Closed before the menu starts, so that the buffered steps are in the file when it reads
        // them.
        std::fclose(f);
    }
    std::fprintf(stderr, "autorun-disc preview: running %s over %zu states%s\n", program.c_str(),
                 plan.states.size(), language.empty() ? "" : (" in " + language).c_str());
    const std::vector<std::string> env =
        HeadlessMenuEnvironment(layout, script, JoinPath(work, "log.txt"), options.palette_display, language);
    const int status = RunAndWait({program}, env, error);
    if (status != 0) {
        // Only a positive status is the menu's own; for a negative one *error stays as RunAndWait
        // left it.
        if (status > 0) *error = "the menu ended with status " + std::to_string(status);
        return false;
    }
    // Taken by value, because the label and section are changed below while the plan stays as it
    // is.
    for (PreviewState s : plan.states) {
        RgbaImage shot;
        // A menu that ends with status 0 may still have skipped a shot, so each planned one has to
        // be readable.
        if (!pictures::ReadPng(JoinPath(shots, s.file), &shot, error)) {
            *error = "the menu left no shot of " + s.label + " (" + *error + ")";
            return false;
        }
        images->push_back(std::move(shot));
        if (!options.states_dir.empty()) {
            const std::string dir =
                language.empty() ? options.states_dir : JoinPath(options.states_dir, language);
            std::error_code ec;
            fs::create_directories(dir, ec);
            fs::copy_file(JoinPath(shots, s.file), JoinPath(dir, s.file),
                          fs::copy_options::overwrite_existing, ec);
            if (ec) {
                *error = "cannot write " + JoinPath(dir, s.file) + ": " + ec.message();
                return false;
            }
        }
        // Done after the copy above: the file names carry no language, only the folder does.
        if (!language.empty()) s.label = language + ": " + s.label;
        // Moves this language's sections past those before it. If the last state so far is in
        // section 3, first_section is 4 and this main menu starts a new row.
        s.section += first_section;
        states->push_back(s);
    }
    return true;
}

}  // namespace

bool Preview(const PreviewOptions& options, std::string* error) {
    std::vector<PreviewState> states;
    std::vector<RgbaImage> images;
    for (const std::string& language : options.languages) {
        // Made anew for each language and removed at the end of the round, by which time the shots
        // are in memory.
        TempDir work;
        if (work.path.empty()) {
            *error = "cannot make a temporary directory";
            return false;
        }
        const int first_section = states.empty() ? 0 : states.back().section + 1;
        if (!ShootLanguage(options, language, work.path, first_section, &states, &images, error))
            return false;
    }
    // Needs at least one language: each one that succeeds adds at least the main menu and the
    // farewell. The first shot's size sets every cell, and the shots are pasted without scaling.
    const SheetGeometry geometry = PlanSheet(states, images.front().width, images.front().height);
    RgbaImage sheet(geometry.width, geometry.height, Rgba{48, 48, 48, 255});
    for (size_t i = 0; i < images.size(); ++i) {
        const SheetCell& c = geometry.cells[i];
        DrawLabel(&sheet, c.label_x, c.label_y + 2, states[i].label, Rgba{235, 235, 235, 255}, kLabelScale);
        sheet.Paste(images[i], c.x, c.y);
    }
    std::fprintf(stderr, "autorun-disc preview: writing %s (%dx%d)\n", options.sheet.c_str(), sheet.width,
                 sheet.height);
    // The sheet's background is opaque, so the file is written without an alpha channel.
    return pictures::WritePng(options.sheet, sheet, false, error);
}

}  // namespace autorun::disc
