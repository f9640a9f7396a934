// rescomp: compiles the subset of resource-script syntax the program uses
// into a C++ resource table that registers itself at static initialisation.
//   rescomp SCRIPT.rc OUT.cpp
// Understood: // and /* */ comments; #include "file" (its #defines),
// #include <...> (skipped: the window styles are built in), #define,
// #pragma; LANGUAGE; ID ICON "file"; ID DIALOG|DIALOGEX x, y, cx, cy
// with STYLE, EXSTYLE, CAPTION, CLASS, FONT and an empty BEGIN/END body.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Turns a resource script into C++ source in three steps: the whole script is cut into tokens,
// statements are parsed until the End token, and the collected icons and dialogs are written out
// together. Directives are carried out while cutting, so a #define holds for the entire script,
// even for statements above it. The parsing methods share one position in the token list and add
// to the two resource lists. Problems are thrown as Error, which main prints before returning 1.
// Writing comes last, so a script that fails to parse leaves an existing output file untouched.
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Symbols a script can use without defining them; a #define of the same name wins, as Primary
// looks there first. Some values occur twice because Windows gives one bit two meanings, such as
// WS_GROUP and WS_MINIMIZEBOX. As long long, 0x80000000 stays positive.
const std::map<std::string, long long> kBuiltins = {
    {"WS_OVERLAPPED", 0x00000000},   {"WS_POPUP", 0x80000000},
    {"WS_CHILD", 0x40000000},        {"WS_MINIMIZE", 0x20000000},
    {"WS_VISIBLE", 0x10000000},      {"WS_DISABLED", 0x08000000},
    {"WS_CLIPSIBLINGS", 0x04000000}, {"WS_CLIPCHILDREN", 0x02000000},
    {"WS_MAXIMIZE", 0x01000000},     {"WS_CAPTION", 0x00C00000},
    {"WS_BORDER", 0x00800000},       {"WS_DLGFRAME", 0x00400000},
    {"WS_VSCROLL", 0x00200000},      {"WS_HSCROLL", 0x00100000},
    {"WS_SYSMENU", 0x00080000},      {"WS_THICKFRAME", 0x00040000},
    {"WS_GROUP", 0x00020000},        {"WS_TABSTOP", 0x00010000},
    {"WS_MINIMIZEBOX", 0x00020000},  {"WS_MAXIMIZEBOX", 0x00010000},
    {"DS_ABSALIGN", 0x01},           {"DS_SYSMODAL", 0x02},
    {"DS_LOCALEDIT", 0x20},          {"DS_SETFONT", 0x40},
    {"DS_MODALFRAME", 0x80},         {"DS_NOIDLEMSG", 0x100},
    {"DS_SETFOREGROUND", 0x200},     {"DS_3DLOOK", 0x04},
    {"DS_FIXEDSYS", 0x08},           {"DS_NOFAILCREATE", 0x10},
    {"DS_CONTROL", 0x400},           {"DS_CENTER", 0x800},
    {"DS_CENTERMOUSE", 0x1000},      {"DS_CONTEXTHELP", 0x2000},
    {"WS_EX_TOPMOST", 0x08},         {"WS_EX_TOOLWINDOW", 0x80},
    {"WS_EX_APPWINDOW", 0x40000},    {"WS_EX_CLIENTEDGE", 0x200},
    {"WS_EX_WINDOWEDGE", 0x100},     {"WS_EX_DLGMODALFRAME", 0x01},
    {"WS_EX_STATICEDGE", 0x20000},   {"WS_EX_CONTROLPARENT", 0x10000},
};

struct Token {
    // A default-made token is an End token, which is what Tokenize appends last.
    enum Kind { Name, Number, String, Punct, End } kind = End;
    std::string text;
    // Set for Number tokens only; names get their value in Primary.
    long long value = 0;
    int line = 0;
};

// Binary mode keeps icon bytes intact. Scripts and headers come through here too, so the CR of a
// Windows line end reaches the code that parses them.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The slash stays on, so a file name can be appended directly: res/app.rc gives res/, and a bare
// file name gives an empty string.
std::string DirOf(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Base 0 lets strtoll pick the base from the prefix: 0x10L loses its suffix and gives 16, while
// 010 is octal and gives 8. `ok` is false if no digits are left or if a character remains unread;
// the result is to be used only when it is true.
long long ParseNumber(const std::string& s, bool* ok) {
    std::string digits = s;
    while (!digits.empty() &&
           (digits.back() == 'L' || digits.back() == 'l' || digits.back() == 'U' || digits.back() == 'u'))
        digits.pop_back();
    char* end = nullptr;
    long long v = std::strtoll(digits.c_str(), &end, 0);
    *ok = !digits.empty() && *end == '\0';
    return v;
}

class Compiler {
public:
    explicit Compiler(std::string script_path) : path_(std::move(script_path)) {}

    void Run(const std::string& out_path) {
        Tokenize(ReadFile(path_));
        while (Peek().kind != Token::End) Statement();
        Write(out_path);
    }

private:
    struct Dialog {
        // The id is kept as text, ready for printing. A resource with a bare name has the id 0 and
        // its name filled in; one with a numeric id has an empty name.
        std::string id, name;
        long long style = 0x80880000;  // WS_POPUP | WS_BORDER | WS_SYSMENU, as without STYLE
        long long ex_style = 0;
        long long x = 0, y = 0, cx = 0, cy = 0;
        std::string caption, class_name, font_face;
        long long font_points = 0;
        // Record that the line occurred, whatever its text; Write prints nullptr for a class or
        // font that was not given.
        bool has_class = false, has_font = false;
    };
    struct Icon {
        std::string id, name, file;
        // The whole icon file, unparsed, as Write puts it into the output.
        std::string bytes;
    };

    // Being noreturn, it lets Primary end in a call to it without a return value.
    [[noreturn]] void Fail(int line, const std::string& what) {
        throw Error(path_ + ":" + std::to_string(line) + ": " + what);
    }

    void Define(const std::string& line_text, int line) {
        std::istringstream in(line_text);
        std::string hash, name, value;
        in >> hash >> name;
        std::getline(in, value);
        // Strips blanks and surrounding parentheses, and a CR at the end: (101) gives 101.
        size_t a = value.find_first_not_of(" \t("), b = value.find_last_not_of(" \t)\r");
        // A name with nothing at all after it, such as a header guard, counts as 1.
        if (a == std::string::npos) {
            defines_[name] = 1;
            return;
        }
        bool ok = false;
        long long v = ParseNumber(value.substr(a, b - a + 1), &ok);
        // The value has to be one plain number: 1 + 2, or the name of another symbol, ends the run
        // here.
        if (!ok) Fail(line, "#define " + name + " needs a number");
        defines_[name] = v;
    }

    void Directive(const std::string& text, int line) {
        std::istringstream in(text);
        std::string word;
        in >> word;
        if (word == "#define") return Define(text, line);
        if (word == "#pragma") return;
        if (word == "#include") {
            std::string rest;
            std::getline(in, rest);
            size_t q1 = rest.find('"');
            if (q1 == std::string::npos) return;  // <system header>
            size_t q2 = rest.find('"', q1 + 1);
            if (q2 == std::string::npos) Fail(line, "bad #include");
            // Header names are taken relative to the script's folder, not the current one.
            const std::string header = DirOf(path_) + rest.substr(q1 + 1, q2 - q1 - 1);
            std::istringstream h(ReadFile(header));
            int n = 0;
            for (std::string l; std::getline(h, l);) {
                ++n;
                size_t s = l.find_first_not_of(" \t");
                // Only #define lines count in a header. Conditions and nested includes are passed
                // over, so a #define inside an #if takes effect whatever the condition says.
                if (s != std::string::npos && l.compare(s, 7, "#define") == 0) Define(l.substr(s), n);
            }
            return;
        }
        Fail(line, "unsupported directive " + word);
    }

    // Walks the script once, adding to tokens_ and carrying out directives as they come.
    // `line_start` stays true across blanks and comments until the first token of a line.
    void Tokenize(const std::string& src) {
        int line = 1;
        size_t i = 0;
        bool line_start = true;
        while (i < src.size()) {
            char c = src[i];
            if (c == '\n') {
                ++line;
                ++i;
                line_start = true;
                continue;
            }
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++i;
                continue;
            }
            if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
                while (i < src.size() && src[i] != '\n') ++i;
                continue;
            }
            if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
                size_t end = src.find("*/", i + 2);
                if (end == std::string::npos) Fail(line, "unterminated comment");
                // Newlines inside the comment are still counted, or later messages would name the
                // wrong line.
                for (size_t k = i; k < end; ++k) line += src[k] == '\n';
                i = end + 2;
                continue;
            }
            // Further along a line, # is no directive and ends up as an unexpected character.
            if (c == '#' && line_start) {
                size_t end = src.find('\n', i);
                if (end == std::string::npos) end = src.size();
                Directive(src.substr(i, end - i), line);
                // Stops on the newline itself, so that the top of the loop counts it and sets
                // `line_start` again.
                i = end;
                continue;
            }
            line_start = false;
            Token t;
            t.line = line;
            if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
                size_t s = i;
                while (i < src.size() && (std::isalnum(static_cast<unsigned char>(src[i])) || src[i] == '_'))
                    ++i;
                t.kind = Token::Name;
                t.text = src.substr(s, i - s);
            } else if (std::isdigit(static_cast<unsigned char>(c))) {
                // Takes letters along with digits, so that 0x1FL stays one token, and leaves it to
                // ParseNumber to reject something like 12ab.
                size_t s = i;
                while (i < src.size() && std::isalnum(static_cast<unsigned char>(src[i]))) ++i;
                t.kind = Token::Number;
                t.text = src.substr(s, i - s);
                bool ok = false;
                t.value = ParseNumber(t.text, &ok);
                if (!ok) Fail(line, "bad number " + t.text);
            } else if (c == '"') {
                ++i;
                t.kind = Token::String;
                for (;;) {
                    if (i >= src.size() || src[i] == '\n') Fail(line, "unterminated string");
                    if (src[i] == '"') {
                        // A doubled quote stands for one quote and has to be tested before the
                        // closing one: "a""b" gives a"b.
                        if (i + 1 < src.size() && src[i + 1] == '"') {
                            t.text += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    if (src[i] == '\\' && i + 1 < src.size()) {
                        char e = src[i + 1];
                        // Apart from n and t, the character after a backslash stands for itself,
                        // so a backslash in a path has to be written twice.
                        t.text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                        i += 2;
                        continue;
                    }
                    t.text += src[i++];
                }
            } else if (std::string(",|(){}+-~").find(c) != std::string::npos) {
                t.kind = Token::Punct;
                t.text = std::string(1, c);
                ++i;
            } else {
                Fail(line, std::string("unexpected character '") + c + "'");
            }
            tokens_.push_back(t);
        }
        Token end;
        end.line = line;
        // tokens_ is never empty after this, which Peek and Next depend on.
        tokens_.push_back(end);
    }

    // Past the end it gives the End token again, so looking ahead needs no bounds check.
    const Token& Peek(size_t ahead = 0) const {
        size_t k = pos_ + ahead;
        return k < tokens_.size() ? tokens_[k] : tokens_.back();
    }
    // Does not move beyond the End token, so a statement cut short by the end of the script keeps
    // seeing End and fails with its line. Returns a copy, which stays valid whatever is read next.
    Token Next() {
        Token t = Peek();
        if (pos_ < tokens_.size() - 1) ++pos_;
        return t;
    }
    bool IsWord(const Token& t, const char* w) const { return t.kind == Token::Name && t.text == w; }
    bool IsPunct(const Token& t, const char* p) const { return t.kind == Token::Punct && t.text == p; }
    void Expect(const char* p) {
        Token t = Next();
        if (!IsPunct(t, p)) Fail(t.line, std::string("expected '") + p + "'");
    }

    // Reads one value: a number, a symbol, an expression in parentheses, or one of these after a
    // sign. The sign binds tighter than the operators in Expression, so -2 + 5 gives 3.
    long long Primary() {
        Token t = Next();
        if (t.kind == Token::Number) return t.value;
        if (IsPunct(t, "(")) {
            long long v = Expression();
            Expect(")");
            return v;
        }
        if (IsPunct(t, "-")) return -Primary();
        if (IsPunct(t, "~")) return ~Primary();
        if (t.kind == Token::Name) {
            auto d = defines_.find(t.text);
            if (d != defines_.end()) return d->second;
            auto b = kBuiltins.find(t.text);
            if (b != kBuiltins.end()) return b->second;
            Fail(t.line, "unknown symbol " + t.text);
        }
        Fail(t.line, "expected a value");
    }

    // Terms joined by '|' or '+'; "NOT x" clears the bits of x.
    long long Expression() {
        // Works strictly from left to right, with | and + of equal rank: 1 | 2 + 2 is 3 + 2 = 5.
        long long v = 0;
        // Starting from 0 with |, the first term is taken as it is.
        char op = '|';
        for (;;) {
            bool negate = false;
            if (IsWord(Peek(), "NOT")) {
                Next();
                negate = true;
            }
            const long long term = Primary();
            // NOT ignores the operator before it and clears bits only from what has been gathered
            // so far, so it must follow the bits it removes: WS_CAPTION | NOT WS_BORDER is
            // 0x00C00000 without 0x00800000, which leaves 0x00400000.
            if (negate)
                v &= ~term;
            else if (op == '+')
                v += term;
            else
                v |= term;
            if (!(IsPunct(Peek(), "|") || IsPunct(Peek(), "+"))) return v;
            op = Next().text[0];
        }
    }

    // A resource name: a number or symbol (numeric id), or a bare name.
    void ResourceId(std::string* id, std::string* name) {
        const Token& t = Peek();
        // A word that is neither defined nor built in is taken as a name without an error, so an
        // id whose #define is absent turns into a named resource.
        if (t.kind == Token::Name && !defines_.count(t.text) && !kBuiltins.count(t.text)) {
            *name = Next().text;
            *id = "0";
            return;
        }
        *id = std::to_string(Primary());
    }

    // These words are accepted and have no effect on the output. The passes repeat until one finds
    // nothing, so they may come in any order and number.
    void SkipLoadOptions() {
        static const char* kOptions[] = {"MOVEABLE", "FIXED",      "PURE",       "IMPURE",
                                         "PRELOAD",  "LOADONCALL", "DISCARDABLE"};
        for (bool again = true; again;) {
            again = false;
            for (const char* o : kOptions)
                if (IsWord(Peek(), o)) {
                    Next();
                    again = true;
                }
        }
    }

    void Statement() {
        // The two language values are parsed to get past them and then dropped.
        if (IsWord(Peek(), "LANGUAGE")) {
            Next();
            Expression();
            Expect(",");
            Expression();
            return;
        }
        const int line = Peek().line;
        std::string id, name;
        ResourceId(&id, &name);
        Token type = Next();
        if (IsWord(type, "ICON")) {
            SkipLoadOptions();
            Token file = Next();
            if (file.kind != Token::String) Fail(file.line, "ICON needs a file name in quotes");
            // The icon is read at once, from a path relative to the script, so an unreadable icon
            // stops the run before output begins.
            Icon icon{id, name, file.text, ReadFile(DirOf(path_) + file.text)};
            icons_.push_back(icon);
        } else if (IsWord(type, "DIALOG") || IsWord(type, "DIALOGEX")) {
            Dialogue(id, name, IsWord(type, "DIALOGEX"));
        } else {
            Fail(line, "unsupported resource type " + type.text);
        }
    }

    // Parses the position and size, then header lines in any order up to BEGIN or {, and requires
    // the closing word right after it. The dialog joins the list only when all of it has been
    // accepted.
    void Dialogue(const std::string& id, const std::string& name, bool ex) {
        Dialog d;
        d.id = id;
        d.name = name;
        SkipLoadOptions();
        d.x = Expression();
        Expect(",");
        d.y = Expression();
        Expect(",");
        d.cx = Expression();
        Expect(",");
        d.cy = Expression();
        if (ex && IsPunct(Peek(), ",")) {
            Next();
            Expression();  // help id
        }
        bool caption = false;
        for (;;) {
            Token t = Next();
            if (IsWord(t, "BEGIN") || IsPunct(t, "{")) break;
            if (IsWord(t, "STYLE")) {
                d.style = Expression();
            } else if (IsWord(t, "EXSTYLE")) {
                d.ex_style = Expression();
            } else if (IsWord(t, "CAPTION")) {
                Token s = Next();
                if (s.kind != Token::String) Fail(s.line, "CAPTION needs a string");
                d.caption = s.text;
                caption = true;
            } else if (IsWord(t, "CLASS")) {
                Token s = Next();
                if (s.kind != Token::String) Fail(s.line, "CLASS needs a string");
                d.class_name = s.text;
                d.has_class = true;
            } else if (IsWord(t, "FONT")) {
                d.font_points = Expression();
                Expect(",");
                Token s = Next();
                if (s.kind != Token::String) Fail(s.line, "FONT needs a face name");
                d.font_face = s.text;
                d.has_font = true;
                // These extra values are checked for syntax but not kept.
                while (IsPunct(Peek(), ",")) {  // weight, italic, charset
                    Next();
                    Expression();
                }
            } else if (IsWord(t, "MENU")) {
                Fail(t.line, "dialog menus are not supported");
            } else {
                Fail(t.line, "unexpected " + t.text + " in dialog header");
            }
        }
        Token t = Next();
        if (!(IsWord(t, "END") || IsPunct(t, "}"))) Fail(t.line, "dialog controls are not supported");
        // Both bits are added after the loop, because a STYLE line below FONT or CAPTION replaces
        // the whole style and would wipe them out.
        if (d.has_font) d.style |= 0x40;     // DS_SETFONT, as the resource compiler adds it
        if (caption) d.style |= 0x00C00000;  // WS_CAPTION
        dialogs_.push_back(d);
    }

    // Makes a C++ string literal. Other bytes are written with exactly three octal digits, since
    // an octal escape ends after three: byte 0xE9 followed by the digit 1 becomes \3511, which
    // reads back as those two characters. The unsigned loop variable keeps bytes above 127 from
    // turning negative.
    static std::string Quote(const std::string& s) {
        std::string out = "\"";
        for (unsigned char c : s) {
            if (c == '"' || c == '\\') {
                out += '\\';
                out += static_cast<char>(c);
            } else if (c < 32 || c > 126) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\%03o", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
        return out + "\"";
    }
    static std::string NameOrNull(const std::string& s) { return s.empty() ? "nullptr" : Quote(s); }

    void Write(const std::string& out_path) {
        std::ostringstream o;
        // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
        // printed.
        o << "// Generated by rescomp from " << path_.substr(path_.find_last_of("/\\") + 1)
          << "; edit the script, not this file.\n"
          << "#include <platform/resources.h>\n\nnamespace {\n\nusing namespace autorun::platform;\n\n";
        // Each array is named after its index in icons_, and the icon list further down refers to
        // it by that same index.
        for (size_t i = 0; i < icons_.size(); ++i) {
            o << "// " << icons_[i].file << "\nconst unsigned char icon_" << i << "[] = {";
            const std::string& b = icons_[i].bytes;
            for (size_t k = 0; k < b.size(); ++k)
                o << (k % 16 ? " " : "\n    ") << static_cast<unsigned>(static_cast<unsigned char>(b[k]))
                  << ",";
            o << "\n};\n\n";
        }
        // C++ has no empty arrays, so an empty list is left out and the table gets nullptr and a
        // count of 0 in its place. The same goes for icons.
        if (!dialogs_.empty()) {
            o << "const DialogTemplateResource dialogs[] = {\n";
            for (const Dialog& d : dialogs_) {
                char style[32], ex[32];
                // The mask keeps the low 32 bits; otherwise a value made with ~ would print 16 hex
                // digits. ~0 comes out as 0xFFFFFFFFu.
                std::snprintf(style, sizeof style, "0x%08llXu", d.style & 0xFFFFFFFFLL);
                std::snprintf(ex, sizeof ex, "0x%08llXu", d.ex_style & 0xFFFFFFFFLL);
                o << "    {" << d.id << ", " << NameOrNull(d.name) << ", " << style << ", " << ex << ", "
                  << d.x << ", " << d.y << ", " << d.cx << ", " << d.cy << ", " << Quote(d.caption) << ", "
                  << (d.has_class ? Quote(d.class_name) : "nullptr") << ", " << d.font_points << ", "
                  << (d.has_font ? Quote(d.font_face) : "nullptr") << "},\n";
            }
            o << "};\n\n";
        }
        if (!icons_.empty()) {
            o << "const IconResource icons[] = {\n";
            for (size_t i = 0; i < icons_.size(); ++i)
                o << "    {" << icons_[i].id << ", " << NameOrNull(icons_[i].name) << ", icon_" << i
                  << ", sizeof icon_" << i << "},\n";
            o << "};\n\n";
        }
        o << "const ResourceTable table = {" << (dialogs_.empty() ? "nullptr" : "dialogs") << ", "
          << dialogs_.size() << ", " << (icons_.empty() ? "nullptr" : "icons") << ", " << icons_.size()
          << "};\n\nconst bool registered = RegisterResources(&table);\n\n}  // namespace\n";
        std::ofstream out(out_path, std::ios::binary);
        out << o.str();
        // A stream that could not be opened refuses the write as well, so a bad output path is
        // also caught here.
        if (!out) throw Error("cannot write " + out_path);
    }

    std::string path_;
    std::vector<Token> tokens_;
    // Index of the next token to read, at most that of the End token.
    size_t pos_ = 0;
    // Filled while tokenizing and only read while parsing; a later #define of a name replaces the
    // earlier one.
    std::map<std::string, long long> defines_;
    std::vector<Dialog> dialogs_;
    std::vector<Icon> icons_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: rescomp SCRIPT.rc OUT.cpp\n");
        // Wrong usage returns 2, so that a build can tell it from a failed script, which returns
        // 1.
        return 2;
    }
    try {
        Compiler(argv[1]).Run(argv[2]);
    } catch (const Error& e) {
        std::fprintf(stderr, "rescomp: %s\n", e.what());
        return 1;
    }
    return 0;
}
