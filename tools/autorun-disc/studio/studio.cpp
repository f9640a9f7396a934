/*
 * Serves the studio's page and its JSON API over HTTP on 127.0.0.1. Start makes the token, stages
 * the renderer, installs the gate and the routes and binds the port; only then can Run serve, and
 * it blocks until Stop. A request passes the gate first; the routes that work on the disc then
 * take the mutex around their use of its files. Field edits and artwork drops share one history,
 * which undo and redo walk, and these calls answer with the whole layout so that the page can
 * redraw from one reply.
 */
#include "studio.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <strings.h>

#include <filesystem>
#include <mutex>

#include "artwork_drop.h"
#include "check.h"
#include "disc_files.h"
#include "file_history.h"
#include "layout.h"
#include "master.h"
#include "master_job.h"
#include "menu_edit.h"
#include "page_files.h"
#include "renderer.h"
#include "request_gate.h"

namespace autorun::studio {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

void SendJson(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

// The members of extra go beside "error", which is set last and so replaces one of that name in
// extra.
void SendError(httplib::Response& res, int status, const std::string& error, json extra = json::object()) {
    extra["error"] = error;
    SendJson(res, status, extra);
}

// The request's JSON object; false (after a 400) when it is none.
bool BodyObject(const httplib::Request& req, httplib::Response& res, json* body) {
    *body = json::parse(req.body, nullptr, false);
    // Parsing is told not to throw: bad JSON comes back as a discarded value and gets a 400 here,
    // not the exception handler's 500.
    if (body->is_discarded() || !body->is_object()) {
        SendError(res, 400, "the body must be a JSON object");
        return false;
    }
    return true;
}

// Leaves *value alone when the member is missing or no string, so a default the caller put there
// holds.
bool StringMember(const json& body, const char* name, std::string* value) {
    auto it = body.find(name);
    if (it == body.end() || !it->is_string()) return false;
    *value = it->get<std::string>();
    return true;
}

bool EndsWithNoCase(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           strcasecmp(text.c_str() + text.size() - tail.size(), tail.c_str()) == 0;
}

constexpr const char* kBadLanguage =
    "language must be a language folder's name: a lower-case ISO 639-1 code with an optional region "
    "(de, pt-br), or empty for the disc's own files";

// The request's language: the query's ?language= on a GET, the body's
// "language" on a POST with JSON; "" the disc's own. False (after a 400)
// when it is no language folder's name, so no path can come from it.
bool LanguageOf(const httplib::Request& req, httplib::Response& res, const json* body,
                std::string* language) {
    language->clear();
    // A null body means that the query is asked. A body without the member means the disc's own
    // files, but a member that is no string, JSON null included, is an error.
    if (body == nullptr) {
        *language = req.get_param_value("language");
    } else if (auto it = body->find("language"); it != body->end()) {
        if (!it->is_string()) {
            SendError(res, 400, kBadLanguage);
            return false;
        }
        *language = it->get<std::string>();
    }
    if (language->empty() || disc::IsLanguageName(*language)) return true;
    SendError(res, 400, kBadLanguage);
    return false;
}

// The section of menu.ini that holds the 1-based line.
std::string SectionAtLine(const std::string& file, int line) {
    std::string text;
    if (!ReadWhole(file, &text)) return "";
    std::string section;
    int n = 0;
    size_t at = 0;
    while (at <= text.size() && ++n <= line) {
        size_t end = text.find_first_of("\r\n", at);
        if (end == std::string::npos) end = text.size();
        std::string l = text.substr(at, end - at);
        const size_t b = l.find_first_not_of(" \t");
        if (b != std::string::npos && l[b] == '[' && l.find(']') != std::string::npos)
            section = l.substr(b + 1, l.find(']') - b - 1);
        // A CR LF pair is one line end, not two, or the lines of a DOS file would count double and
        // the wrong section be named.
        at = end + (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
    }
    const size_t b = section.find_first_not_of(" \t"), e = section.find_last_not_of(" \t");
    return b == std::string::npos ? "" : section.substr(b, e - b + 1);
}

}  // namespace

// The state of a running studio. The handlers hold a pointer to it, so it must stay until Run has
// returned. They may run on several threads at once: the functions below that read the disc take
// no lock themselves, so their caller must hold the mutex, which is not recursive.
struct Studio::Impl {
    StudioOptions options;
    std::string token;
    int port = 0;
    httplib::Server server;
    Renderer renderer;
    MasterJob master;
    FileHistory history;
    // The menu's code (profile, bitmaps, check) runs one request at a time.
    std::mutex mutex;

    // Asks for the layout anew on each call and keeps no copy, so that changes made to the disc
    // outside the studio are seen.
    disc::DiscLayout Layout(const std::string& language = "") {
        return disc::LayoutOfDisc(options.disc, nullptr, language);
    }

    json VersionJson(const std::string& language) {
        return {{"version", DiscVersion(options.disc, Layout(language))},
                {"can_undo", history.CanUndo()},
                {"can_redo", history.CanRedo()}};
    }

    // VersionJson's members are merged in, so the page gets a layout together with its version,
    // both taken under one hold of the mutex.
    json FullLayout(const std::string& language) {
        json out = LayoutJson(options.disc, language);
        out.update(VersionJson(language));
        out["disc"] = options.disc;
        out["art"] = options.art;
        return out;
    }

    json FindingsJson(const std::string& language) {
        std::vector<disc::IgnoredSetting> ignored;
        const disc::DiscLayout layout = disc::LayoutOfDisc(options.disc, &ignored, language);
        const disc::Findings findings = disc::CheckDisc(options.disc, layout, ignored);
        const std::string ini = MenuIniFile(options.disc, language);
        json list = json::array();
        for (const disc::Finding& f : findings.all()) {
            json item = {{"severity", f.severity == disc::Finding::Severity::Error ? "error" : "warning"},
                         {"path", f.path},
                         {"what", f.what},
                         {"fix", f.fix},
                         {"line", f.Line()}};
            // Which slot (and screen) it is about, so that the page can
            // select it.
            if (f.path.rfind(ini + ":", 0) == 0)
                item["slot"] = SectionAtLine(ini, std::atoi(f.path.c_str() + ini.size() + 1));
            // A picture's finding is tied to its slot by the end of its path. The "/" keeps
            // "play.bmp" from matching "replay.bmp"; where buttons share a strip the last one
            // wins, and it replaces a slot found by line.
            for (const disc::ButtonSlot& b : layout.buttons)
                if (EndsWithNoCase(f.path, "/" + b.strip)) item["slot"] = b.name;
            for (const disc::Background& b : layout.backgrounds)
                if (EndsWithNoCase(f.path, "/" + b.path)) item["screen"] = b.screen;
            list.push_back(item);
        }
        return {{"errors", findings.errors()}, {"warnings", findings.warnings()}, {"findings", list}};
    }

    void Routes();
    void Gate();
};

void Studio::Impl::Gate() {
    // Runs before the routes, those of the page's own files included. The header is used when
    // present, even if empty, and else the token parameter, since a browser opening an address
    // cannot send the header.
    server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        GateRequest g{req.method, req.get_header_value("Host"), req.get_header_value("Origin"),
                      req.has_header("X-Studio-Token") ? req.get_header_value("X-Studio-Token")
                                                       : req.get_param_value("token")};
        const std::string refusal = Refusal(g, port, token);
        if (refusal.empty()) return httplib::Server::HandlerResponse::Unhandled;
        SendError(res, 403, refusal);
        return httplib::Server::HandlerResponse::Handled;
    });
    // The browser must keep no copy: the page holds the token, and a picture can change under the
    // same address. The policy lets the page load scripts and styles from this server only, and
    // lets no other page frame it.
    server.set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
        res.set_header("Cache-Control", "no-store");
        res.set_header("X-Content-Type-Options", "nosniff");
        res.set_header("Referrer-Policy", "no-referrer");
        res.set_header("Content-Security-Policy",
                       "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' data:; "
                       "connect-src 'self'; frame-ancestors 'none'");
    });
    server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // httplib calls this for error statuses that the routes and the gate set, too; a body
        // already there holds the real reason and must not be replaced.
        if (!res.body.empty()) return;
        const std::string what = res.status == 413   ? "the upload is larger than the studio takes (16 MiB)"
                                 : res.status == 404 ? "no such page or API call"
                                                     : "a bad request";
        SendError(res, res.status, what);
    });
    server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
        std::string what = "the studio failed";
        try {
            std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            what += std::string(": ") + e.what();
        } catch (...) {}
        SendError(res, 500, what);
    });
    // httplib answers a larger body with 413, which the error handler above puts into words.
    server.set_payload_max_length(kMaxUpload);
}

void Studio::Impl::Routes() {
    auto page = [this](const std::string& name) {
        return [this, name](const httplib::Request&, httplib::Response& res) {
            const PageFile* file = FindPageFile(name);
            std::string text(file->data, file->size);
            if (name == "index.html") {
                const std::string mark = "{{TOKEN}}";
                // The token goes in as the page is served: the gate asks it of the page's later
                // requests as well. The loop ends because a token of hex digits cannot contain the
                // mark.
                for (size_t at; (at = text.find(mark)) != std::string::npos;)
                    text.replace(at, mark.size(), token);
            }
            res.set_content(text, file->type);
        };
    };
    server.Get("/", page("index.html"));
    server.Get("/studio.js", page("studio.js"));
    server.Get("/studio.css", page("studio.css"));

    server.Get("/api/layout", [this](const httplib::Request& req, httplib::Response& res) {
        std::string language;
        if (!LanguageOf(req, res, nullptr, &language)) return;
        std::lock_guard<std::mutex> lock(mutex);
        SendJson(res, 200, FullLayout(language));
    });
    server.Get("/api/version", [this](const httplib::Request& req, httplib::Response& res) {
        std::string language;
        if (!LanguageOf(req, res, nullptr, &language)) return;
        std::lock_guard<std::mutex> lock(mutex);
        SendJson(res, 200, VersionJson(language));
    });
    server.Get("/api/findings", [this](const httplib::Request& req, httplib::Response& res) {
        std::string language;
        if (!LanguageOf(req, res, nullptr, &language)) return;
        std::lock_guard<std::mutex> lock(mutex);
        SendJson(res, 200, FindingsJson(language));
    });
    server.Get("/api/render.png", [this](const httplib::Request& req, httplib::Response& res) {
        std::string language;
        if (!LanguageOf(req, res, nullptr, &language)) return;
        RenderState state;
        state.screen = req.get_param_value("screen");
        // "main" and no screen at all both mean the main menu, which the layout and the cache key
        // know as "".
        if (state.screen == "main") state.screen.clear();
        state.slot = req.get_param_value("slot");
        const std::string phase = req.get_param_value("phase");
        state.phase = phase.empty() || phase == "normal" ? 1
                      : phase == "hover"                 ? 2
                      : phase == "pressed"               ? 3
                                                         : 0;
        disc::DiscLayout layout;
        std::string version;
        {
            // The layout and its version are taken under one lock, which is then released: a
            // render runs a whole program and would hold up the other requests.
            std::lock_guard<std::mutex> lock(mutex);
            layout = Layout(language);
            version = DiscVersion(options.disc, layout);
        }
        std::string png, error;
        if (state.phase == 0) return SendError(res, 400, "phase is normal, hover or pressed");
        if (!renderer.Render(layout, state, version, &png, &error)) return SendError(res, 400, error);
        res.set_content(png, "image/png");
    });
    auto change = [this](const httplib::Request& req, httplib::Response& res, bool write) {
        json body;
        if (!BodyObject(req, res, &body)) return;
        FieldChange c;
        if (!StringMember(body, "section", &c.section) || !StringMember(body, "key", &c.key) ||
            !StringMember(body, "value", &c.value))
            return SendError(res, 400, "give section, key and value, each a string");
        std::string language;
        if (!LanguageOf(req, res, &body, &language)) return;
        std::lock_guard<std::mutex> lock(mutex);
        // The mutex is held from this check to the Record below, or another request's write could
        // fall between the two snapshots and be undone along with this one.
        const std::string problem = FieldProblem(options.disc, c, language);
        // A question is answered, a change refused.
        if (!write) return SendJson(res, 200, {{"ok", problem.empty()}, {"error", problem}});
        if (!problem.empty())
            return SendError(res, 400, problem, {{"section", c.section}, {"key", c.key}, {"value", c.value}});
        const std::string file = MenuIniFile(options.disc, language);
        FileSet before = Snapshot({file});
        std::string error;
        if (!WriteField(options.disc, c, &error, language)) return SendError(res, 500, error);
        history.Record({(language.empty() ? "" : language + ": ") + c.section + " " + c.key + "=" + c.value,
                        std::move(before), Snapshot({file})});
        SendJson(res, 200, FullLayout(language));
    };
    server.Post("/api/validate",
                [change](const httplib::Request& req, httplib::Response& res) { change(req, res, false); });
    server.Post("/api/field",
                [change](const httplib::Request& req, httplib::Response& res) { change(req, res, true); });
    auto step = [this](bool undo) {
        return [this, undo](const httplib::Request& req, httplib::Response& res) {
            json body = json::object();
            // An empty body is taken as {}. The language picks only the layout in the reply: the
            // history steps through the changes in their order, whichever language they were made
            // for.
            if (!req.body.empty() && !BodyObject(req, res, &body)) return;
            std::string language;
            if (!LanguageOf(req, res, &body, &language)) return;
            std::lock_guard<std::mutex> lock(mutex);
            std::string what, error;
            if (!(undo ? history.Undo(&what, &error) : history.Redo(&what, &error)))
                return SendError(res, 409, error);
            json out = FullLayout(language);
            out["done"] = what;
            SendJson(res, 200, out);
        };
    };
    server.Post("/api/undo", step(true));
    server.Post("/api/redo", step(false));
    server.Post("/api/import", [this](const httplib::Request& req, httplib::Response& res) {
        if (!req.is_multipart_form_data())
            return SendError(res, 400, "send the artwork as multipart/form-data: target and 1 or 3 files");
        std::string target;
        std::vector<DroppedFile> files;
        std::string language;
        // Parts named "file" add up; of repeated target or language parts the last one holds.
        // Parts of other names are ignored.
        for (const auto& [name, part] : req.files) {
            if (name == "target") target = part.content;
            if (name == "file") files.push_back({part.filename, part.content});
            if (name == "language") language = part.content;
        }
        // A drop remakes the disc's own pictures from the art folder; a
        // language's artwork goes in with import --language.
        if (!language.empty())
            return SendError(res, 400,
                             "artwork drops change the disc's own pictures only; import a language's with "
                             "autorun-disc import --language " +
                                 (disc::IsLanguageName(language) ? language : std::string("LANG")));
        std::lock_guard<std::mutex> lock(mutex);
        const DropResult r = ImportDropped(options.disc, options.art, Layout(), target, files, &history);
        if (!r.ok) return SendError(res, 400, r.error, {{"problems", r.problems}});
        json out = FullLayout("");
        out["colours"] = r.colours;
        SendJson(res, 200, out);
    });
    server.Post("/api/master", [this](const httplib::Request& req, httplib::Response& res) {
        json body;
        if (!BodyObject(req, res, &body)) return;
        std::string label = "KAVRO_SELVANTIS";
        if (body.contains("label") && !StringMember(body, "label", &label))
            return SendError(res, 400, "label must be a string");
        // Checked before the label becomes part of a file name: with no slash or dot allowed, it
        // cannot lead out of the art folder.
        if (!disc::ValidLabel(label))
            return SendError(res, 400, "the label must be 1 to 32 of A-Z a-z 0-9 _ -");
        std::lock_guard<std::mutex> lock(mutex);
        // Every face of the disc, as check holds the whole disc to it.
        std::vector<std::string> languages = disc::LanguagesOfDisc(options.disc);
        // "" stands for the disc's own files and is checked first. The first face with errors ends
        // the request, and its findings go out with its language.
        languages.insert(languages.begin(), "");
        for (const std::string& language : languages) {
            json findings = FindingsJson(language);
            if (findings["errors"].get<int>() == 0) continue;
            findings["language"] = language;
            return SendError(
                res, 409,
                "check found errors" + (language.empty() ? "" : " for " + language) + "; mend them first",
                findings);
        }
        std::error_code ec;
        fs::create_directories(options.art, ec);
        const std::string iso = disc::JoinPath(options.art, label + ".iso");
        std::string error;
        // The reply does not wait for the image, hence the 202; the page asks GET /api/master how
        // the job stands.
        if (!master.Start(options.tool, options.disc, iso, label, &error)) return SendError(res, 409, error);
        SendJson(res, 202, master.Status());
    });
    // Takes no mutex here, so the job's status can be asked for while another request is at work
    // on the disc.
    server.Get("/api/master", [this](const httplib::Request&, httplib::Response& res) {
        SendJson(res, 200, master.Status());
    });
}

Studio::Studio(StudioOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
}

Studio::~Studio() {
    Stop();
}

bool Studio::Start(std::string* error) {
    Impl& s = *impl_;
    s.token = NewToken();
    if (s.token.empty()) {
        *error = "no random numbers from the system for the token";
        return false;
    }
    if (!disc::IsDirectory(s.options.disc)) {
        *error = s.options.disc + " is not a directory";
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.renderer.Start(s.options.disc, s.Layout(), s.options.program, error)) return false;
    }
    // The handlers read the token and the port when a request comes, so the port may be set after
    // they are installed, as long as that is before Run.
    s.Gate();
    s.Routes();
    if (s.options.port == 0) {
        // bind_to_any_port gives the port it got or -1; a fixed port gives itself or -1, so the
        // one test below covers both.
        s.port = s.server.bind_to_any_port("127.0.0.1");
    } else {
        s.port = s.server.bind_to_port("127.0.0.1", s.options.port) ? s.options.port : -1;
    }
    if (s.port <= 0) {
        *error = "cannot listen on 127.0.0.1:" + std::to_string(s.options.port);
        return false;
    }
    return true;
}

void Studio::Run() {
    impl_->server.listen_after_bind();
}

// May be called from another thread than Run's, and again by the destructor: httplib's stop does
// nothing once the server is no longer running.
void Studio::Stop() {
    impl_->server.stop();
}

int Studio::Port() const {
    return impl_->port;
}

const std::string& Studio::Token() const {
    return impl_->token;
}

// Carries the token, so whoever has this address passes the token check. It is of use only after
// Start: before that the port is 0 and the token empty.
std::string Studio::Url() const {
    return "http://127.0.0.1:" + std::to_string(Port()) + "/?token=" + Token();
}

}  // namespace autorun::studio
