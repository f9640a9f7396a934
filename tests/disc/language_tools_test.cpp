// autorun-disc and a disc's language folders: preview shows each language
// as its users see it, template and import work in a language's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <pictures/bmp.h>
#include <pictures/png.h>

#include "demo_disc_test.h"
#include "program_run.h"
#include "tool_run.h"

namespace fs = std::filesystem;
using autorun::pictures::RgbaImage;
using autorun::pictures::RgbImage;

namespace {

// The 640x480 window centred on the headless backend's default screen.
const int kWindowX = 192, kWindowY = 144, kWindowW = 640, kWindowH = 480;

// Reads the whole file as raw bytes, so two results can be compared for an exact match. A file
// that cannot be opened gives an empty string, because the iterators then start at the end.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test changes the demo disc in disc_ and keeps what the tools write in work_. The helpers
// fetch the two sides of a comparison: the tool's picture of a state, and the menu's own shot of
// its main menu under a given locale.
class LanguageTools : public autorun::test::DemoDiscTest {
protected:
    LanguageTools() : DemoDiscTest("language-tools") {}

    // Names are given without the extension. copy_file is called without an overwrite option, so a
    // test can put a given picture into a given language only once; a second copy throws.
    void CopyToLanguage(const std::string& from, const std::string& language, const std::string& to) {
        fs::create_directories(disc_ + "/autorun/" + language + "/bmps");
        fs::copy_file(disc_ + "/autorun/bmps/" + from + ".bmp",
                      disc_ + "/autorun/" + language + "/bmps/" + to + ".bmp");
    }

    // The main menu as the menu itself shows it to a user with LANG.
    RgbImage OwnMainMenu(const std::string& lang) {
        const std::string shot = work_ + "/own-" + lang + ".png";
        // LANGUAGE, LC_ALL and LC_MESSAGES outrank LANG when a program looks up its message
        // language, so they are emptied; otherwise the settings of whoever runs the tests would
        // decide the menu. The pointer goes to a corner first so that no button is shown hovered.
        const autorun::test::ProgramRun run = autorun::test::RunProgram(
            disc_ + "/autorun-menu", work_, {"move 5 5", "wait 200", "shot " + shot, "key esc"},
            {{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", lang}});
        EXPECT_EQ(run.exit_status, 0) << run.stderr_text;
        RgbImage image;
        EXPECT_TRUE(autorun::pictures::ReadPng(shot, &image)) << shot;
        return image;
    }

    // Pixels of the preview's state that differ from the window in the shot.
    int Differences(const std::string& state, const RgbImage& own) {
        // The state's picture holds the window alone, while the menu's shot holds the whole
        // screen, hence the offset: pixel (0, 0) of the state is compared with (192, 144) of the
        // shot, and (639, 479) with (831, 623).
        RgbImage cell;
        EXPECT_TRUE(autorun::pictures::ReadPng(state, &cell)) << state;
        // Returns -1 for a size that does not fit, so a wrong picture cannot pass for one with
        // zero differences.
        if (cell.width != kWindowW || cell.height != kWindowH || own.width < kWindowX + kWindowW) return -1;
        int differ = 0;
        for (int y = 0; y < kWindowH; ++y)
            for (int x = 0; x < kWindowW; ++x) differ += cell.At(x, y) != own.At(kWindowX + x, kWindowY + y);
        return differ;
    }

    // Looks at the folder itself and not below it, so counting the states folder leaves out the
    // pictures in its language folders.
    int PngCount(const std::string& dir) {
        int n = 0;
        for (const fs::directory_entry& e : fs::directory_iterator(dir)) n += e.path().extension() == ".png";
        return n;
    }
};

TEST_F(LanguageTools, PreviewShowsTheDiscsOwnMenuThenEveryLanguage) {
    // Two product pictures serve as the languages' main menus, which makes the three menus easy to
    // tell apart.
    CopyToLanguage("KAVRO_GA", "de", "MAIN_MEN");
    CopyToLanguage("KAVRO_EU", "pt-br", "MAIN_MEN");
    autorun::test::ToolRun run = autorun::test::RunDiscTool(
        {"preview", disc_, work_ + "/sheet.png", "--states", work_ + "/states"}, work_);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Differences(work_ + "/states/01-main-menu.png", OwnMainMenu("C")), 0);
    EXPECT_EQ(Differences(work_ + "/states/de/01-main-menu.png", OwnMainMenu("de_DE.UTF-8")), 0);
    EXPECT_EQ(Differences(work_ + "/states/pt-br/01-main-menu.png", OwnMainMenu("pt_BR.UTF-8")), 0);
    // Guards the equalities above: they would also hold if both the preview and the menu ignored
    // the language.
    EXPECT_NE(Differences(work_ + "/states/de/01-main-menu.png", OwnMainMenu("C")), 0);
    // A language has one picture in its folder here, yet it is previewed in as many states as the
    // disc's own menu.
    EXPECT_EQ(PngCount(work_ + "/states/de"), PngCount(work_ + "/states"));
    RgbImage sheet, single;
    ASSERT_TRUE(autorun::pictures::ReadPng(work_ + "/sheet.png", &sheet));

    // One language alone.
    fs::remove_all(work_ + "/states");
    // The states folder was emptied first, so the files found or missing below come from this run
    // and not from the full preview.
    run = autorun::test::RunDiscTool(
        {"preview", disc_, work_ + "/one.png", "--states", work_ + "/states", "--language", "pt-br"}, work_);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Differences(work_ + "/states/pt-br/01-main-menu.png", OwnMainMenu("pt_BR.UTF-8")), 0);
    EXPECT_FALSE(fs::exists(work_ + "/states/de"));
    EXPECT_FALSE(fs::exists(work_ + "/states/01-main-menu.png"));
    ASSERT_TRUE(autorun::pictures::ReadPng(work_ + "/one.png", &single));
    // Three menus' sections on one sheet.
    EXPECT_EQ(sheet.width, single.width);
    // The same width but more than twice the height shows that the languages are stacked
    // downwards.
    EXPECT_GT(sheet.height, 2 * single.height);
}

TEST_F(LanguageTools, TemplateAndImportWorkInTheLanguagesFolder) {
    fs::create_directories(disc_ + "/autorun/de");
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the tool reads it.
    std::ofstream(disc_ + "/autorun/de/menu.ini") << "[Exit]\nCell=90,40\n";
    ASSERT_EQ(
        autorun::test::RunDiscTool({"template", work_ + "/art", "--disc", disc_, "--language", "de"}, work_)
            .status,
        0);
    RgbaImage exit;
    ASSERT_TRUE(autorun::pictures::ReadPng(work_ + "/art/MAIN_EXI.png", &exit));
    // Three cells of 90 pixels side by side make 270; the disc's own 87x38 cells would give
    // 261x38.
    EXPECT_EQ(exit.width, 270);  // the language's cells, not the disc's 87x38
    EXPECT_EQ(exit.height, 40);

    // A German main menu with a blue box and a German Exit; the rest of the
    // language's pictures come from the disc.
    const std::string own_main = ReadAll(disc_ + "/autorun/bmps/MAIN_MEN.bmp");
    fs::create_directories(work_ + "/de-art");
    RgbaImage main;
    ASSERT_TRUE(autorun::pictures::ReadPng(work_ + "/art/MAIN_MEN.png", &main));
    // Paints x 20 to 199 and y 20 to 59 in opaque blue. The point (100, 40), probed below in the
    // bitmap and on the screen, lies well inside.
    for (int y = 20; y < 60; ++y)
        for (int x = 20; x < 200; ++x) main.At(x, y) = {0, 0, 255, 255};
    ASSERT_TRUE(autorun::pictures::WritePng(work_ + "/de-art/MAIN_MEN.png", main, false));
    fs::copy_file(work_ + "/art/MAIN_EXI.png", work_ + "/de-art/MAIN_EXI.png");
    const autorun::test::ToolRun import =
        autorun::test::RunDiscTool({"import", work_ + "/de-art", disc_, "--language", "de"}, work_);
    ASSERT_EQ(import.status, 0) << import.err;
    // Compared byte for byte with the copy read before the import, since importing for a language
    // must leave the disc's own folder alone.
    EXPECT_EQ(ReadAll(disc_ + "/autorun/bmps/MAIN_MEN.bmp"), own_main) << "the disc's own picture changed";
    autorun::pictures::IndexedImage german;
    ASSERT_TRUE(autorun::pictures::ReadBmp8(disc_ + "/autorun/de/bmps/MAIN_MEN.bmp", &german));
    EXPECT_EQ(german.ColorAt(100, 40), autorun::pictures::MakeColor(0, 0, 255));
    // The art folder holds just MAIN_MEN and MAIN_EXI, so this picture can be here only because
    // the import made it from the disc's.
    ASSERT_TRUE(fs::exists(disc_ + "/autorun/de/bmps/MAIN_ALD.bmp")) << "on the language's colour table";

    const autorun::test::ToolRun check = autorun::test::RunDiscTool({"check", disc_}, work_);
    EXPECT_EQ(check.status, 0) << check.out;
    // The whole output is compared, so a single warning about the new language folder fails the
    // test.
    EXPECT_EQ(check.out, disc_ + ": 0 errors, 0 warnings (a disc for Linux)\n");
    RgbImage shown = OwnMainMenu("de_DE.UTF-8");
    EXPECT_EQ(shown.At(kWindowX + 100, kWindowY + 40), autorun::pictures::MakeColor(0, 0, 255));
}

// Three usage errors, each with status 2 and a message naming the option: a locale's spelling
// where a folder's name such as pt-br is wanted, a path that leads out of the folder, and a
// template language given without --disc.
TEST_F(LanguageTools, ALanguageMustBeAFoldersName) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"preview", disc_, work_ + "/s.png", "--language", "de_DE"},
                                               {"import", work_, disc_, "--language", "../de"},
                                               {"template", work_ + "/t", "--language", "de"}}) {
        const autorun::test::ToolRun run = autorun::test::RunDiscTool(args, work_);
        EXPECT_EQ(run.status, 2) << args[0] << ": " << run.err;
        EXPECT_NE(run.err.find("--language"), std::string::npos) << run.err;
    }
}

}  // namespace
