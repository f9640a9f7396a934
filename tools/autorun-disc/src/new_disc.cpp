/*
 * Checks a title and builds the text of a starter menu.ini around it. TitleProblem has to pass
 * first, because quoting the title looks at its first and last characters. NewMenuIni then fills
 * one string from a default-built layout, with Title as the only live key and the others behind
 * ';', and converts the line ends as its last step.
 */
#include "new_disc.h"

#include <menulayout.h>

namespace autorun::disc {

namespace {

// The menu reads up to 254 characters of the title.
constexpr size_t kMaxTitle = 254;

std::string Str(const CString& s) {
    return static_cast<LPCTSTR>(s);
}

std::string Pair(int a, int b) {
    return std::to_string(a) + "," + std::to_string(b);
}

// The profile functions drop blanks at the ends and one pair of quotes.
std::string IniValue(const std::string& value) {
    // The value must not be empty: front and back would have nothing to read.
    const bool guard = value.front() == ' ' || value.front() == '\t' || value.back() == ' ' ||
                       value.back() == '\t' || value.front() == '"' || value.front() == '\'';
    // The added pair is the one that gets dropped on reading, so a title 'Demo' in single quotes
    // keeps them.
    return guard ? "\"" + value + "\"" : value;
}

std::string Crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Expects bare line feeds: a CR LF already in the text would come out as CR CR LF.
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace

std::string TitleProblem(const std::string& title) {
    if (title.empty()) return "the title is empty";
    if (title.size() > kMaxTitle) return "the title is longer than the menu's 254 characters";
    // Read as unsigned, so that bytes from 0x80 up, as in accented letters, do not compare as
    // below 0x20.
    for (unsigned char c : title)
        if (c < 0x20 || c == 0x7f) return "the title holds a control character (a line break or tab)";
    return "";
}

std::string NewMenuIni(const std::string& title) {
    // The values shown in the comments are read from the menu's own class, so they follow its
    // defaults.
    const CMenuLayout menu;
    std::string t =
        "; autorun\\menu.ini: how the start-up menu looks and what it starts\n"
        "; (docs/menu-ini.md). A key left out, or commented out with ';' as most\n"
        "; are here, keeps the menu's own value, shown after it. Paths are\n"
        "; relative to the top of the disc, with backslashes. After a change:\n"
        ";   autorun-disc template --disc DISC ART   (frames to paint over)\n"
        ";   autorun-disc import ART DISC            (the painted art to the disc)\n"
        ";   autorun-disc check DISC\n"
        "\n"
        "[Menu]\n"
        "; The window's text.\n"
        "Title=" +
        IniValue(title) +
        "\n"
        "; Backgrounds: 640 by 480.\n"
        ";Main=" +
        Str(menu.m_strMain) + "\n;Farewell=" + Str(menu.m_strFarewell) +
        "\n"
        "; Played when the pointer moves onto a button.\n"
        ";Sound=" +
        Str(menu.m_strSound) +
        "\n"
        "\n"
        "; One section per button; its name says what it does. Label: the name the\n"
        "; preview sheet, the templates and check give it (the menu ignores it).\n"
        "; Strip: three cells side by side (normal, highlighted, pressed), pure red\n"
        "; transparent. Cell: a cell's width,height. At: its top-left corner x,y.\n"
        "; Show=0 takes the button off the menu. Products also have a Screen and\n"
        "; the Installer that \"Install\" starts on it, from its own folder.\n";
    for (const CMenuSlot& s : menu.m_aSlots) {
        t += "\n[" + Str(s.m_strName) + "]\n";
        t += ";Label=\n";
        t += ";Strip=" + Str(s.m_strStrip) + "\n";
        t += ";Cell=" + Pair(s.m_nCellWidth, s.m_nCellHeight) + "\n";
        t += ";At=" + Pair(s.m_nX, s.m_nY) + "\n";
        t += ";Show=1\n";
        if (s.m_bProduct) {
            t += ";Screen=" + Str(s.m_strScreen) + "\n";
            // Folder and file are joined with nothing between them, so the separator has to be
            // part of one of the strings.
            t += ";Installer=" + Str(s.m_strInstallDir + s.m_strInstallFile) + "\n";
        }
    }
    return Crlf(t);
}

}  // namespace autorun::disc
