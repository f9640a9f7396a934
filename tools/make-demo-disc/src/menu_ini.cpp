// The demo disc's menu.ini, written from the catalogue so that it restates
// exactly the roster the pictures were drawn for.
#include "menu_ini.h"

#include "catalogue.h"

namespace autorun::demodisc {
namespace {

// Gives the section name of a button. Product and partner buttons need a valid product index,
// because their name comes from the catalogue; the other kinds have fixed names and never read the
// index, which may be -1.
const char* ButtonName(const Button& b) {
    switch (b.kind) {
    case ButtonKind::Product:
    case ButtonKind::Partner:
        return Products()[b.product].screen;
    case ButtonKind::Exit:
        return "Exit";
    case ButtonKind::Install:
        return "Install";
    case ButtonKind::Main:
        return "Main";
    case ButtonKind::ProductExit:
        return "Product_Exit";
    }
    return "";
}

}  // namespace

// Builds the whole text with bare LF line ends, first the fixed [Menu] part and then a section for
// each button, and converts the line ends in one pass at the end.
std::string MenuIniText() {
    std::string t =
        "; autorun\\menu.ini: how the start-up menu looks and what it starts.\n"
        ";\n"
        "; Every key is optional: one left out keeps the menu's own value, and\n"
        "; this file only restates those values. Paths are relative to the top\n"
        "; of the disc (where the menu program lies), with backslashes; a path\n"
        "; that is absolute or climbs out with \"..\" is ignored, as is any value\n"
        "; that makes no sense (a size of zero, a button wholly off the window).\n"
        "\n"
        "[Menu]\n"
        "; The window's text.\n"
        "Title=KAVRO SELVANTIS\n"
        "; Backgrounds: 8-bit BMP pictures of 640 by 480.\n"
        "Main=autorun\\bmps\\MAIN_MEN.bmp\n"
        "Farewell=autorun\\bmps\\final1.bmp\n"
        "; Played when the pointer moves onto a button.\n"
        "Sound=autorun\\swhoosh.wav\n"
        "\n"
        "; One section per button, in the order they are drawn. Strip: an 8-bit\n"
        "; BMP of three cells side by side (normal, highlighted, pressed), pure\n"
        "; red transparent. Cell: a cell's width,height. At: the button's top-left\n"
        "; corner x,y in the window. Show=0 takes the button off the menu.\n"
        "; Products also name their own Screen and the Installer that \"Install\"\n"
        "; starts (in its own folder).\n";
    // Sections follow the roster's order, which the text above promises is the drawing order, so
    // reordering Buttons() also reorders the file.
    for (const Button& b : Buttons()) {
        t += "\n[" + std::string(ButtonName(b)) + "]\n";
        if (b.kind == ButtonKind::Product || b.kind == ButtonKind::Partner) {
            const Product& p = Products()[b.product];
            t += std::string("; ") + p.name + "\n";
        }
        // BuildDisc writes the strip under the same base name with forward slashes; the two
        // spellings must change together.
        t += std::string("Strip=autorun\\bmps\\") + b.file + ".bmp\n";
        t += "Cell=" + std::to_string(b.cellWidth) + "," + std::to_string(b.cellHeight) + "\n";
        t += "At=" + std::to_string(b.x) + "," + std::to_string(b.y) + "\n";
        t += "Show=1\n";
        if (b.kind == ButtonKind::Product || b.kind == ButtonKind::Partner) {
            // The screen name serves twice, as the section name and as the picture's base name.
            t += std::string("Screen=autorun\\bmps\\") + Products()[b.product].screen + ".bmp\n";
            // Partner products start the Tarnel installer and all others the Kavro one. Both paths
            // must match the files BuildDisc creates.
            t += b.kind == ButtonKind::Partner ? "Installer=Tarnel\\setup.exe\n"
                                               : "Installer=Kavro\\install.exe\n";
        }
    }
    std::string crlf;
    for (char c : t) {
        // Puts a CR before each LF, so the text above must contain no CR of its own: an existing
        // CR LF would come out as CR CR LF.
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return crlf;
}

}  // namespace autorun::demodisc
