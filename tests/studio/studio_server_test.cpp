// The studio's server, run here over a copy of the demo disc and asked as
// a browser (or an attacker) would ask it.
#include <gtest/gtest.h>

#include <httplib.h>
#include <menulayout.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

#include <pictures/png.h>

#include "demo_disc_test.h"
#include "program_run.h"
#include "studio.h"

namespace fs = std::filesystem;
using autorun::pictures::RgbImage;
using nlohmann::json;

namespace {

// The 640x480 window centred on the headless backend's default 1024x768 screen.
const int kWindowX = 192, kWindowY = 144, kWindowW = 640, kWindowH = 480;

// Binary mode keeps CR LF as it stands, which the byte-for-byte comparisons need. A file that
// cannot be opened reads as an empty string, not as an error.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces the whole file. The temporary stream closes at the end of the statement, so the bytes
// are written out before the next request or program run reads them.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Every file below the folders, with its bytes: what "nothing written" is.
std::map<std::string, std::string> Tree(const std::vector<std::string>& dirs) {
    std::map<std::string, std::string> files;
    for (const std::string& dir : dirs) {
        std::error_code ec;
        // A folder that does not exist adds nothing to the map, and the folder itself is never an
        // entry, just what lies below it. An empty art folder would therefore not show here; tests
        // that care ask fs::exists as well.
        if (!fs::exists(dir, ec)) continue;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir, ec))
            files[e.path().string()] = e.is_regular_file() ? ReadText(e.path().string()) : "<dir>";
    }
    return files;
}

// Gives the form LoadMenuLayout is called with: absolute, with backslashes and one at the end, so
// /tmp/disc becomes \tmp\disc\.
std::string Win32Dir(const std::string& dir) {
    std::string d = fs::absolute(dir).string();
    for (char& c : d)
        if (c == '/') c = '\\';
    return d + "\\";
}

// Runs a Studio on a thread of its own over the test's copy of the disc, and talks to it through a
// real HTTP client. Tests change the disc on both sides: through requests, and directly in the
// files between requests.
class StudioServer : public autorun::test::DemoDiscTest {
protected:
    StudioServer() : DemoDiscTest("studio") {}
    void SetUp() override {
        DemoDiscTest::SetUp();
        disc_ = fs::canonical(disc_).string();
        // Named here but not created. Several tests rely on that: the folder's absence afterwards
        // shows that a refused request stored no artwork.
        art_ = work_ + "/art";
        autorun::studio::StudioOptions options;
        options.disc = disc_;
        options.art = art_;
        options.tool = AUTORUN_DISC_TOOL;
        studio_ = std::make_unique<autorun::studio::Studio>(options);
        std::string error;
        ASSERT_TRUE(studio_->Start(&error)) << error;
        // Start comes first because the port is read from the studio once it has succeeded. Run
        // occupies this thread until TearDown calls Stop. If Start fails, the assertion leaves
        // SetUp with no thread and no client, which TearDown allows for.
        thread_ = std::thread([this] { studio_->Run(); });
        client_ = std::make_unique<httplib::Client>("127.0.0.1", studio_->Port());
        client_->set_read_timeout(60, 0);
        // Asks until the server answers at all, whatever the status, so that a test's first
        // request does not come before Run is serving. After 600 tries it goes on regardless, and
        // the test's own assertions report the failure.
        for (int i = 0; i < 600 && !client_->Get("/api/version", Own()); ++i) std::this_thread::yield();
    }
    void TearDown() override {
        // Stop must come before join, or join would wait for a Run that has no reason to return.
        // The thread uses studio_, so it has to end before the members are destroyed, and
        // destroying a joinable std::thread would end the whole program.
        if (studio_) studio_->Stop();
        if (thread_.joinable()) thread_.join();
        DemoDiscTest::TearDown();
    }

    std::string Host() const { return "127.0.0.1:" + std::to_string(studio_->Port()); }
    std::string Origin() const { return "http://" + Host(); }
    // The headers the studio's own page sends.
    httplib::Headers Own() const { return {{"X-Studio-Token", studio_->Token()}, {"Origin", Origin()}}; }

    // The result is empty when no answer came, so callers test it before reading the status. Sends
    // the token and the Origin, as the studio's page does.
    httplib::Result PostJson(const std::string& path, const json& body) {
        return client_->Post(path.c_str(), Own(), body.dump(), "application/json");
    }
    std::string Ini() const { return ReadText(disc_ + "/autorun/menu.ini"); }

    std::string art_;
    std::unique_ptr<autorun::studio::Studio> studio_;
    std::thread thread_;
    std::unique_ptr<httplib::Client> client_;
};

// One request with the status it must get. The strings that are put together at run time, from the
// token or the port, are held by value; the fixed ones are plain pointers.
struct BadRequest {
    const char* what;
    const char* method;
    std::string path;
    httplib::Headers headers;  // besides the client's own
    std::string body;
    std::string content_type;
    int status;
};

TEST_F(StudioServer, BadRequestsAreRefusedAndChangeNothing) {
    const std::string token = studio_->Token();
    // As long as the real token and sure to differ in its first character: a token beginning with
    // "a" gives all "b", any other gives all "a". The refusal must therefore come from the
    // content, not the length.
    const std::string wrong = std::string(token.size(), token[0] == 'a' ? 'b' : 'a');
    const httplib::Headers own = Own();
    // Adds the studio's own token and Origin to a case's headers, so that the Host is the one
    // thing wrong with the request.
    auto with = [&](httplib::Headers h) {
        h.insert(own.begin(), own.end());
        return h;
    };
    // A change the studio accepts when it is asked properly, as the layout test shows. Where it is
    // sent with a 403 expected, the headers alone can be the reason.
    const std::string move = json{{"section", "KAVRO_BE"}, {"key", "At"}, {"value", "357,140"}}.dump();
    auto field = [](const char* section, const char* key, const char* value) {
        return json{{"section", section}, {"key", key}, {"value", value}}.dump();
    };
    const std::string boundary = "----studio-test";
    // Writes the form body by hand, because the cases go out as raw requests with one body string.
    // Each part opens with "--" and the boundary, the last line adds "--" at its end, and the
    // content type below must name the same boundary.
    auto multipart = [&](const std::string& target, const std::string& file) {
        return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"target\"\r\n\r\n" + target +
               "\r\n--" + boundary +
               "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.png\"\r\n"
               "Content-Type: image/png\r\n\r\n" +
               file + "\r\n--" + boundary + "--\r\n";
    };
    const std::string form = "multipart/form-data; boundary=" + boundary;
    // The status tells the kind of refusal: 403 for a missing or wrong token, Host or Origin, 400
    // for a value or body that is not accepted, 404 for a path that is not served, 413 for an
    // upload past kMaxUpload. A GET may carry its token in the address and needs no Origin; a POST
    // without an Origin is refused even with the right token.
    const BadRequest cases[] = {
        {"no token", "GET", "/api/layout", {{"Origin", Origin()}}, "", "", 403},
        {"no token for the page", "GET", "/", {}, "", "", 403},
        {"a wrong token", "GET", "/api/layout", {{"X-Studio-Token", wrong}}, "", "", 403},
        {"a wrong token in the address", "GET", "/api/layout?token=" + wrong, {}, "", "", 403},
        {"no token for a change",
         "POST",
         "/api/field",
         {{"Origin", Origin()}},
         move,
         "application/json",
         403},
        {"another Host (DNS rebinding)",
         "GET",
         "/?token=" + token,
         {{"Host", "attacker.example:80"}},
         "",
         "",
         403},
        {"another Host for a change", "POST", "/api/field",
         with({{"Host", "attacker.example:" + std::to_string(studio_->Port())}}), move, "application/json",
         403},
        {"a foreign Origin",
         "POST",
         "/api/field",
         {{"X-Studio-Token", token}, {"Origin", "http://attacker.example"}},
         move,
         "application/json",
         403},
        {"another port's Origin",
         "POST",
         "/api/field",
         {{"X-Studio-Token", token}, {"Origin", "http://127.0.0.1:1"}},
         move,
         "application/json",
         403},
        {"no Origin for a change",
         "POST",
         "/api/field",
         {{"X-Studio-Token", token}},
         move,
         "application/json",
         403},
        {"a foreign Origin for undo",
         "POST",
         "/api/undo",
         {{"X-Studio-Token", token}, {"Origin", "http://attacker.example"}},
         "{}",
         "application/json",
         403},
        {"a strip that climbs out", "POST", "/api/field", own,
         field("KAVRO_AL", "Strip", "..\\..\\..\\etc\\passwd"), "application/json", 400},
        {"a strip climbing with dots and blanks", "POST", "/api/field", own,
         field("KAVRO_AL", "Strip", "autorun\\. .\\x.bmp"), "application/json", 400},
        {"an absolute background", "POST", "/api/field", own, field("Menu", "Main", "/etc/passwd"),
         "application/json", 400},
        {"a background on a drive", "POST", "/api/field", own, field("Menu", "Main", "C:\\x.bmp"),
         "application/json", 400},
        {"an installer that climbs out", "POST", "/api/field", own,
         field("KAVRO_AL", "Installer", "..\\outside\\setup.exe"), "application/json", 400},
        {"a value that would add lines", "POST", "/api/field", own,
         field("Menu", "Title", "X\r\n[Exit]\r\nAt=0,0"), "application/json", 400},
        {"a value the menu ignores", "POST", "/api/field", own, field("KAVRO_BE", "At", "700,140"),
         "application/json", 400},
        {"a body that is no JSON", "POST", "/api/field", own, "At=1,2", "application/json", 400},
        {"JSON without the value", "POST", "/api/field", own, R"({"section":"Menu","key":"Title"})",
         "application/json", 400},
        {"a page outside the studio", "GET", "/../../../etc/passwd?token=" + token, {}, "", "", 404},
        {"an escaped climb", "GET", "/%2e%2e/%2e%2e/etc/passwd?token=" + token, {}, "", "", 404},
        {"a render of a screen that is not there",
         "GET",
         "/api/render.png?screen=../../etc&token=" + token,
         {},
         "",
         "",
         400},
        {"artwork for a target that climbs out", "POST", "/api/import", own,
         multipart("../../etc/passwd", "x"), form, 400},
        {"artwork that is no PNG", "POST", "/api/import", own, multipart("KAVRO_AL", "not a png"), form, 400},
        {"an oversized upload", "POST", "/api/import", own,
         multipart("KAVRO_AL", std::string(autorun::studio::kMaxUpload + 1, 'x')), form, 413},
        {"a language that climbs out", "POST", "/api/field", own,
         json{{"section", "KAVRO_BE"}, {"key", "At"}, {"value", "357,140"}, {"language", "../../etc"}}.dump(),
         "application/json", 400},
        {"a language that is no string", "POST", "/api/field", own,
         json{{"section", "KAVRO_BE"}, {"key", "At"}, {"value", "357,140"}, {"language", 7}}.dump(),
         "application/json", 400},
        {"a language in capitals", "GET", "/api/layout?language=DE", own, "", "", 400},
        {"a render in a language that climbs out",
         "GET",
         "/api/render.png?language=..%2F..&token=" + token,
         {},
         "",
         "",
         400},
        {"an undo in no language", "POST", "/api/undo", own, R"({"language":"de/.."})", "application/json",
         400},
        {"a label that could change AUTORUN.INF", "POST", "/api/master", own,
         R"({"label":"X\r\nopen=evil.exe"})", "application/json", 400},
    };
    // Taken once for the whole table, so the comparison after the loop covers the cases together.
    // When it fails, running the cases one by one tells which request wrote something.
    const auto before = Tree({disc_, art_});
    for (const BadRequest& c : cases) {
        SCOPED_TRACE(c.what);
        httplib::Request req;
        req.method = c.method;
        req.path = c.path;
        req.headers = c.headers;
        req.body = c.body;
        if (!c.content_type.empty()) req.set_header("Content-Type", c.content_type);
        const httplib::Result res = client_->send(req);
        ASSERT_TRUE(res) << httplib::to_string(res.error());
        EXPECT_EQ(res->status, c.status);
        // With false as the last argument a body that is no JSON gives a discarded value instead
        // of an exception. That value is no object, so the assertion below reports it with the
        // body's text.
        const json body = json::parse(res->body, nullptr, false);
        ASSERT_TRUE(body.is_object()) << res->body;
        EXPECT_TRUE(body.contains("error") && body["error"].is_string() &&
                    !body["error"].get<std::string>().empty())
            << res->body;
        EXPECT_EQ(res->get_header_value("Content-Type"), "application/json");
    }
    // Compared with == inside EXPECT_TRUE, so that a failure prints the short message and not the
    // bytes of the disc's files.
    EXPECT_TRUE(Tree({disc_, art_}) == before) << "a refused request wrote something";
    // Tree would not show an art folder that was made and left empty, so its absence is checked
    // separately.
    EXPECT_FALSE(fs::exists(art_));
}

TEST_F(StudioServer, TheOwnPageIsServedWithTheToken) {
    const httplib::Result page = client_->Get(("/?token=" + studio_->Token()).c_str());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    // The page's script address must carry the token too: a browser fetches a script tag's address
    // without the X-Studio-Token header, and the studio would refuse the request.
    EXPECT_NE(page->body.find("studio.js?token=" + studio_->Token()), std::string::npos);
    const httplib::Result script = client_->Get(("/studio.js?token=" + studio_->Token()).c_str());
    ASSERT_TRUE(script);
    EXPECT_EQ(script->status, 200);
    EXPECT_NE(script->body.find("data-slot"), std::string::npos);
    // localhost is the studio too.
    const httplib::Result local = client_->Get(
        "/api/version",
        {{"Host", "localhost:" + std::to_string(studio_->Port())}, {"X-Studio-Token", studio_->Token()}});
    ASSERT_TRUE(local);
    EXPECT_EQ(local->status, 200);
}

TEST_F(StudioServer, LayoutChangesGiveTheMenuItsOwnFile) {
    // A publisher's comment and a key the menu does not know, kept.
    std::string ini = Ini();
    const std::string at_menu = "[Menu]\r\n";
    ASSERT_NE(ini.find(at_menu), std::string::npos);
    // The two lines go in right below the section's heading. The copy called original is read
    // after this, so undo has to bring back a file that holds them.
    ini.insert(ini.find(at_menu) + at_menu.size(), "; keep this note\r\nPublisher=Orvane\r\n");
    WriteText(disc_ + "/autorun/menu.ini", ini);
    const std::string original = Ini();

    // The second change spells section and key in lower case and still has to reach [Menu] Title.
    // The last one's empty value removes the key instead of storing an empty one.
    const json changes[] = {
        {{"section", "KAVRO_BE"}, {"key", "At"}, {"value", "357,140"}},
        {{"section", "menu"}, {"key", "title"}, {"value", "ORVANE OFFICE 3"}},
        {{"section", "KAVRO_CI"}, {"key", "Show"}, {"value", "0"}},
        {{"section", "Exit"}, {"key", "At"}, {"value", ""}},  // back to the built-in place
    };
    for (const json& c : changes) {
        const httplib::Result res = PostJson("/api/field", c);
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << c.dump() << " " << res->body;
    }
    CMenuLayout layout;
    // Read back with the menu's own loader, so what counts is the layout the menu would see, not
    // just the text in the file.
    ASSERT_TRUE(LoadMenuLayout(Win32Dir(disc_).c_str(), &layout));
    const CMenuSlot* be = layout.FindSlot("KAVRO_BE");
    ASSERT_NE(be, nullptr);
    EXPECT_EQ(be->m_nX, 357);
    EXPECT_EQ(be->m_nY, 140);
    EXPECT_STREQ(static_cast<LPCTSTR>(layout.m_strTitle), "ORVANE OFFICE 3");
    EXPECT_FALSE(layout.FindSlot("KAVRO_CI")->m_bShown);
    // The value is the built-in one: the file has lost its At=553,442 line, as checked below, yet
    // the slot still stands at 553.
    EXPECT_EQ(layout.FindSlot("Exit")->m_nX, 553);
    const std::string now = Ini();
    EXPECT_NE(now.find("; keep this note\r\nPublisher=Orvane\r\n"), std::string::npos);
    EXPECT_EQ(now.find("At=553,442"), std::string::npos);
    // Sections keep their order, and the file its CR LF line ends.
    EXPECT_LT(now.find("[KAVRO_AL]"), now.find("[KAVRO_BE]"));
    EXPECT_LT(now.find("[KAVRO_BE]"), now.find("[Product_Exit]"));
    // The first LF must directly follow the first CR: with "[Menu]" as the first line, CR LF is
    // found at 6 and LF at 7. A bare LF earlier in the file would break the equality.
    EXPECT_EQ(now.find("\n"), now.find("\r\n") + 1);

    // Undo, all the way, gives back the file byte for byte; redo again.
    for (size_t i = 0; i < std::size(changes); ++i) {
        const httplib::Result res = PostJson("/api/undo", json::object());
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << res->body;
    }
    EXPECT_EQ(Ini(), original);
    // The four changes are already undone, so a fifth undo has nothing to take back and gets 409.
    // It must not disturb the redo steps either, as the four redos below still have to succeed.
    const httplib::Result more = PostJson("/api/undo", json::object());
    ASSERT_TRUE(more);
    EXPECT_EQ(more->status, 409);
    for (size_t i = 0; i < std::size(changes); ++i)
        ASSERT_EQ(PostJson("/api/redo", json::object())->status, 200);
    EXPECT_EQ(Ini(), now);
}

struct FieldCase {
    const char* section;
    const char* key;
    const char* value;
    const char* error;  // the menu's reason; "" when it takes it
};

// Validation answers 200 whether or not the value is accepted; the verdict is in "error", empty
// for an accepted value. Nothing is stored in either case, so the file must be the same at the end
// even after the accepted values.
TEST_F(StudioServer, FieldsAreHeldToTheMenusRules) {
    const std::string long_title(300, 'x');
    // The limits are tried on both sides. KAVRO_AL is 131 pixels wide, so at x = -131 its last
    // column is -1 and nothing shows, while at -130 one column is left in the window. A width of
    // 641 is one more than the window's 640.
    const FieldCase cases[] = {
        {"KAVRO_AL", "Cell", "0,46", "a size of zero"},
        {"KAVRO_AL", "Cell", "131", "not two whole numbers: width,height"},
        {"KAVRO_AL", "Cell", "641,46", "larger than the window"},
        {"KAVRO_AL", "At", "-131,0", "wholly outside the window"},
        {"KAVRO_AL", "At", "-130,0", ""},
        {"KAVRO_AL", "Show", "yes", "not 0 or 1"},
        {"Exit", "Screen", "autorun\\bmps\\x.bmp", "only products have a screen and an installer"},
        {"KAVRO_AL", "Installer.Windows", "..\\setup.exe", "climbs out of the disc's directory"},
        {"KAVRO_AL", "Installer.Linux", "Kavro\\install.sh", ""},
        {"Exit", "Installer.Linux", "x.sh", "only products have a screen and an installer"},
        {"Menu", "Colour", "red", "unknown key"},
        {"Nowhere", "Key", "1", "unknown section"},
        {"Menu", "Main", "autorun\\bmps\\", "names a folder, not a file"},
        {"Menu", "Title", long_title.c_str(), "too long"},
    };
    const std::string before = Ini();
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " " + c.key + "=" + c.value);
        const httplib::Result res =
            PostJson("/api/validate", {{"section", c.section}, {"key", c.key}, {"value", c.value}});
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200);
        EXPECT_EQ(json::parse(res->body)["error"], c.error);
    }
    EXPECT_EQ(Ini(), before);
}

// Pairs a rendering's query with the input that brings the real menu to the same picture.
struct RenderCase {
    const char* query;
    std::vector<std::string> script;  // the menu driven by hand to the same state
};

TEST_F(StudioServer, RenderedStatesAreTheMenusOwnShots) {
    // The script's coordinates count from the window's corner: Exit stands at 553,442 with cells
    // of 87x38, so 596,461 is its middle. "move 5 5" takes the pointer away to the corner for
    // states that name no slot, so that no button is left hovered after a click.
    const RenderCase cases[] = {
        {"screen=main", {"move 5 5"}},
        {"screen=main&slot=KAVRO_AL&phase=hover", {"move 393 125"}},
        {"screen=main&slot=Exit&phase=pressed", {"move 596 461", "down"}},
        {"screen=KAVRO_BE&slot=Install&phase=hover",
         {"move 398 173", "down", "up", "move 5 5", "move 130 325"}},
        {"screen=TARNELWB", {"move 199 431", "down", "up", "move 5 5"}},
        {"screen=byebye", {"key esc"}},
    };
    int n = 0;
    for (const RenderCase& c : cases) {
        SCOPED_TRACE(c.query);
        const httplib::Result res = client_->Get(("/api/render.png?" + std::string(c.query)).c_str(), Own());
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << res->body;
        const std::string rendered = work_ + "/rendered-" + std::to_string(n) + ".png";
        WriteText(rendered, res->body);
        std::vector<std::string> script = c.script;
        const std::string own = work_ + "/own-" + std::to_string(n++) + ".png";
        // The wait comes before the shot, to give the menu time to finish drawing the state. Each
        // case writes files with its own number, so a shot left by an earlier case cannot pass for
        // this one.
        script.insert(script.end(), {"wait 200", "shot " + own});
        // This is the program on the disc copy itself, so it reads the same menu.ini and pictures
        // as the studio does.
        const autorun::test::ProgramRun run =
            autorun::test::RunProgram(disc_ + "/autorun-menu", work_, script);
        RgbImage mine, menu;
        ASSERT_TRUE(autorun::pictures::ReadPng(rendered, &mine));
        ASSERT_TRUE(autorun::pictures::ReadPng(own, &menu)) << run.stderr_text;
        ASSERT_EQ(mine.width, kWindowW);
        ASSERT_EQ(mine.height, kWindowH);
        int differ = 0;
        // The shot holds the whole 1024x768 screen and the rendering just the window, so the
        // rendering's 0,0 is held against 192,144 in the shot. Counting the differences gives one
        // figure instead of a failure for each pixel.
        for (int y = 0; y < kWindowH; ++y)
            for (int x = 0; x < kWindowW; ++x) differ += mine.At(x, y) != menu.At(kWindowX + x, kWindowY + y);
        EXPECT_EQ(differ, 0);
    }
    // A change on disk shows in the next rendering.
    const httplib::Result first = client_->Get("/api/render.png?screen=main", Own());
    ASSERT_EQ(PostJson("/api/field", {{"section", "KAVRO_AL"}, {"key", "Show"}, {"value", "0"}})->status,
              200);
    const httplib::Result second = client_->Get("/api/render.png?screen=main", Own());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->body, second->body);
}

// The menu in German: its own main menu picture, then a move of a button
// made in the German file alone.
TEST_F(StudioServer, ALanguageIsRenderedAndEditedInItsOwnFile) {
    fs::create_directories(disc_ + "/autorun/de/bmps");
    // Any picture that differs from the disc's own main menu will do. It only has to make the
    // German rendering visibly another one.
    fs::copy_file(disc_ + "/autorun/bmps/KAVRO_AL.bmp", disc_ + "/autorun/de/bmps/MAIN_MEN.bmp");
    // A wider KAVRO_AL on the disc, and a wider KAVRO_GA for German users.
    std::string wider = Ini();
    const std::string al_cell = "Cell=131,46";
    ASSERT_NE(wider.find(al_cell), std::string::npos);
    wider.replace(wider.find(al_cell), al_cell.size(), "Cell=200,46");
    WriteText(disc_ + "/autorun/menu.ini", wider);
    WriteText(disc_ + "/autorun/de/menu.ini", "[KAVRO_GA]\r\nCell=300,46\r\n");
    // Both copies are taken after the setup above, so they include the wider cells and the German
    // folder. Undo must come back to this state, not to the disc as it was delivered.
    const std::string disc_ini = Ini();
    const auto before = Tree({disc_});

    const json languages = json::parse(client_->Get("/api/layout", Own())->body)["languages"];
    EXPECT_EQ(languages, json::array({"de"}));
    const httplib::Result own_shot = client_->Get("/api/render.png?screen=main", Own());
    const httplib::Result german = client_->Get("/api/render.png?screen=main&language=de", Own());
    ASSERT_TRUE(own_shot && german);
    ASSERT_EQ(german->status, 200) << german->body;
    EXPECT_NE(german->body, own_shot->body);
    WriteText(work_ + "/rendered-de.png", german->body);
    const std::string shot = work_ + "/own-de.png";
    // LANGUAGE, LC_ALL and LC_MESSAGES take precedence over LANG, so they are emptied. Otherwise
    // the language of the machine running the test could decide which menu is shot.
    const autorun::test::ProgramRun run = autorun::test::RunProgram(
        disc_ + "/autorun-menu", work_, {"move 5 5", "wait 200", "shot " + shot},
        {{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "de_DE.UTF-8"}});
    RgbImage mine, menu;
    ASSERT_TRUE(autorun::pictures::ReadPng(work_ + "/rendered-de.png", &mine));
    ASSERT_TRUE(autorun::pictures::ReadPng(shot, &menu)) << run.stderr_text;
    ASSERT_EQ(mine.width, kWindowW);
    ASSERT_EQ(mine.height, kWindowH);
    int differ = 0;
    for (int y = 0; y < kWindowH; ++y)
        for (int x = 0; x < kWindowW; ++x) differ += mine.At(x, y) != menu.At(kWindowX + x, kWindowY + y);
    EXPECT_EQ(differ, 0);

    // A value is held to the menu's rules over what the disc's file and
    // the language's set, and the menu's reason comes back.
    struct LanguageFieldCase {
        const char* language;
        const char* section;
        const char* value;  // of At
        const char* error;
    };
    // The same place can be right in one language and wrong in another. KAVRO_GA at x = -280 keeps
    // 300 - 280 = 20 pixels in view with the German cell, but none with the disc's narrower one.
    // KAVRO_AL has no German cell, so the disc's 200 counts and 50 pixels stay in view at -150.
    const LanguageFieldCase checks[] = {
        {"de", "KAVRO_BE", "700,140", "wholly outside the window"},
        {"de", "KAVRO_AL", "-150,0", ""},  // the disc's 200 pixels reach in
        {"de", "KAVRO_GA", "-280,0", ""},  // the German 300 pixels reach in
        {"", "KAVRO_GA", "-280,0", "wholly outside the window"},
    };
    for (const LanguageFieldCase& c : checks) {
        SCOPED_TRACE(std::string(c.language) + " " + c.section + " At=" + c.value);
        const httplib::Result res =
            PostJson("/api/validate",
                     {{"section", c.section}, {"key", "At"}, {"value", c.value}, {"language", c.language}});
        ASSERT_TRUE(res);
        EXPECT_EQ(json::parse(res->body)["error"], c.error);
    }

    // The language in the body picks the file that is written. The checks below look at both
    // sides: the disc's menu.ini stays as it was, and the German one gains the move without losing
    // its Cell line.
    const httplib::Result moved = PostJson(
        "/api/field", {{"section", "KAVRO_BE"}, {"key", "At"}, {"value", "357,140"}, {"language", "de"}});
    ASSERT_TRUE(moved);
    ASSERT_EQ(moved->status, 200) << moved->body;
    EXPECT_EQ(json::parse(moved->body)["language"], "de");
    EXPECT_EQ(Ini(), disc_ini);
    const std::string german_ini = ReadText(disc_ + "/autorun/de/menu.ini");
    EXPECT_NE(german_ini.find("Cell=300,46"), std::string::npos) << german_ini;
    EXPECT_NE(german_ini.find("357,140"), std::string::npos) << german_ini;
    CMenuLayout own_layout, german_layout;
    ASSERT_TRUE(LoadMenuLayout(Win32Dir(disc_).c_str(), &own_layout));
    // Loads the German values laid over the disc's file, while the call above reads the disc's
    // file by itself. KAVRO_BE must stand at 357 in the first and somewhere else in the second.
    ASSERT_TRUE(LoadMenuLayoutForLanguage(Win32Dir(disc_).c_str(), "de", &german_layout));
    EXPECT_EQ(german_layout.FindSlot("KAVRO_BE")->m_nX, 357);
    EXPECT_EQ(german_layout.FindSlot("KAVRO_BE")->m_nY, 140);
    EXPECT_NE(own_layout.FindSlot("KAVRO_BE")->m_nX, 357);
    // The German file's own value shows in the German panel only.
    auto be_at = [&](const std::string& query) {
        const json layout = json::parse(client_->Get(("/api/layout" + query).c_str(), Own())->body);
        for (const json& slot : layout["slots"])
            if (slot["name"] == "KAVRO_BE")
                for (const json& f : slot["fields"])
                    if (f["key"] == "At") return f["value"].get<std::string>();
        return std::string("(none)");
    };
    EXPECT_EQ(be_at("?language=de"), "357,140");
    EXPECT_NE(be_at(""), "357,140");

    // Undo gives the German file back as it was; redo brings the move back.
    ASSERT_EQ(PostJson("/api/undo", {{"language", "de"}})->status, 200);
    // Compares the whole disc, so undo may neither touch the disc's own file nor leave anything
    // extra in the German folder.
    EXPECT_TRUE(Tree({disc_}) == before);
    ASSERT_EQ(PostJson("/api/redo", {{"language", "de"}})->status, 200);
    EXPECT_EQ(ReadText(disc_ + "/autorun/de/menu.ini"), german_ini);
}

// A language's menu.ini (and folder) is made when its first change comes;
// undo takes both away again, redo brings them back.
TEST_F(StudioServer, ALanguagesFileIsMadeWhenFirstNeeded) {
    // Holds folders as entries too, which is how an empty pt-br folder left after undo would be
    // noticed.
    const auto before = Tree({disc_});
    const httplib::Result res =
        PostJson("/api/field",
                 {{"section", "Menu"}, {"key", "Title"}, {"value", "KAVRO BRASIL"}, {"language", "pt-br"}});
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;
    CMenuLayout layout;
    ASSERT_TRUE(LoadMenuLayoutForLanguage(Win32Dir(disc_).c_str(), "pt-br", &layout));
    EXPECT_STREQ(static_cast<LPCTSTR>(layout.m_strTitle), "KAVRO BRASIL");
    EXPECT_EQ(json::parse(res->body)["languages"], json::array({"pt-br"}));
    // The body names no language, yet the change in the pt-br file is the one undone: without a
    // language, undo takes back the latest change wherever it was made.
    ASSERT_EQ(PostJson("/api/undo", json::object())->status, 200);
    EXPECT_TRUE(Tree({disc_}) == before) << "the language's folder was left behind";
    ASSERT_EQ(PostJson("/api/redo", json::object())->status, 200);
    EXPECT_TRUE(LoadMenuLayoutForLanguage(Win32Dir(disc_).c_str(), "pt-br", &layout));
    EXPECT_STREQ(static_cast<LPCTSTR>(layout.m_strTitle), "KAVRO BRASIL");
}

// A PNG of the size, its left third green, the rest blue, with a
// transparent border row.
std::string Png(const std::string& dir, int width, int height) {
    // The plain colours let an import be recognised: for a width of 87 the columns 0 to 28 are
    // green and the rest blue, below the transparent row 0. The file made.png is overwritten by
    // each call, so callers get the bytes and not the path.
    autorun::pictures::RgbaImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.At(x, y) = y == 0          ? autorun::pictures::Rgba{0, 0, 0, 0}
                             : x < width / 3 ? autorun::pictures::Rgba{20, 180, 40, 255}
                                             : autorun::pictures::Rgba{30, 40, 200, 255};
    const std::string path = dir + "/made.png";
    EXPECT_TRUE(autorun::pictures::WritePng(path, image, true));
    return ReadText(path);
}

TEST_F(StudioServer, DroppedArtworkIsImportedAndCanBeUndone) {
    const std::string strip = disc_ + "/autorun/bmps/MAIN_EXI.bmp";
    const std::string original = ReadText(strip);
    const auto before = Tree({disc_});
    // Sends the form as a page would: first the target slot, then one "file" part for each
    // picture. The file names matter, since the studio reads the phases from them.
    auto drop = [&](const std::string& target,
                    const std::vector<std::pair<std::string, std::string>>& files) {
        httplib::MultipartFormDataItems items = {{"target", target, "", ""}};
        for (const auto& [name, bytes] : files) items.push_back({"file", bytes, name, "image/png"});
        return client_->Post("/api/import", Own(), items);
    };
    // The wrong size: refused with import's own words, nothing changed.
    const httplib::Result wrong = drop("Exit", {{"exit.png", Png(work_, 100, 38)}});
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->status, 400);
    EXPECT_NE(wrong->body.find("is 100x38, not 261x38"), std::string::npos) << wrong->body;
    EXPECT_TRUE(Tree({disc_}) == before);
    EXPECT_FALSE(fs::exists(art_));

    // Three cells, named by their phases in any order.
    const std::string cell = Png(work_, 87, 38);
    // Sent with pressed first to show that the name, not the order, decides the phase. The artwork
    // is stored under the strip's name, MAIN_EXI, whatever came before the phase in the uploaded
    // name.
    const httplib::Result cells =
        drop("Exit", {{"x-pressed.png", cell}, {"x-normal.png", cell}, {"x-hover.png", cell}});
    ASSERT_TRUE(cells);
    ASSERT_EQ(cells->status, 200) << cells->body;
    EXPECT_NE(ReadText(strip), original);
    for (const char* phase : {"normal", "hover", "pressed"})
        EXPECT_TRUE(fs::exists(art_ + "/MAIN_EXI-" + phase + ".png")) << phase;
    // The rest of the disc's pictures were taken as artwork, so that all
    // of them went through import together; check finds no error.
    EXPECT_TRUE(fs::exists(art_ + "/MAIN_MEN.png"));
    const json findings = json::parse(client_->Get("/api/findings", Own())->body);
    EXPECT_EQ(findings["errors"], 0) << findings.dump();

    // One undo takes back the whole import: the strip on the disc and the artwork files that were
    // taken from the other pictures along with it.
    ASSERT_EQ(PostJson("/api/undo", json::object())->status, 200);
    EXPECT_EQ(ReadText(strip), original);
    EXPECT_TRUE(Tree({disc_}) == before);
    EXPECT_FALSE(fs::exists(art_ + "/MAIN_MEN.png"));
}

TEST_F(StudioServer, MasterIsRefusedWithTheFindingsWhenCheckFails) {
    // Takes away the picture KAVRO_BE needs, so check has an error to report before anything is
    // mastered.
    fs::remove(disc_ + "/autorun/bmps/MAIN_BEN.bmp");
    const httplib::Result res = PostJson("/api/master", {{"label", "TRIAL"}});
    ASSERT_TRUE(res);
    // The label is acceptable here; it is the disc's state that stands in the way, hence 409 and
    // not the 400 that a bad label gets.
    EXPECT_EQ(res->status, 409);
    const json body = json::parse(res->body);
    EXPECT_GT(body["errors"].get<int>(), 0);
    bool named = false;
    // Other findings may be in the list as well. It is enough that one of them is an error and
    // names the slot whose picture is gone.
    for (const json& f : body["findings"]) named |= f["slot"] == "KAVRO_BE" && f["severity"] == "error";
    EXPECT_TRUE(named) << res->body;
    EXPECT_FALSE(fs::exists(art_ + "/TRIAL.iso"));
}

TEST_F(StudioServer, MasterIsRefusedWhenALanguageFailsCheck) {
    // A German main menu of the wrong size.
    fs::create_directories(disc_ + "/autorun/de/bmps");
    // The disc's own menu stays intact; the one thing wrong is a button's picture used as the
    // German main menu. A check of the disc's own language alone would let this through.
    fs::copy_file(disc_ + "/autorun/bmps/MAIN_BEN.bmp", disc_ + "/autorun/de/bmps/MAIN_MEN.bmp");
    const httplib::Result res = PostJson("/api/master", {{"label", "TRIAL"}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 409) << res->body;
    const json body = json::parse(res->body);
    // The reply names the language whose check failed, so the page can tell the user where to
    // look.
    EXPECT_EQ(body["language"], "de");
    EXPECT_GT(body["errors"].get<int>(), 0);
    EXPECT_FALSE(fs::exists(art_ + "/TRIAL.iso"));
}

}  // namespace
