// The menu's layout: its window text, pictures and sound, the twelve
// buttons and the products' screens and installers. The built-in layout is
// the menu's own; a disc may change it with an optional autorun\menu.ini,
// read here and nowhere else, so that the menu and the disc tools follow
// the same rules.
#ifndef AUTORUN_MENU_MENULAYOUT_H
#define AUTORUN_MENU_MENULAYOUT_H

#include <afxwin.h>

// The canvas the buttons lie on.
const int MENU_WIDTH = 640;
const int MENU_HEIGHT = 480;
const int MENU_SLOTS = 12;

// Every button's strip: its three phases side by side (normal, highlighted,
// pressed), one row, pure red transparent.
const int MENU_CELLS_ACROSS = 3;
const int MENU_CELLS_DOWN = 1;
const COLORREF MENU_KEY_COLOR = RGB(255, 0, 0);

// The systems a product may name an installer of its own for, with the key
// "Installer." and the name (as AfxGetSystemName gives it).
const int MENU_SYSTEMS = 2;
const char* const MENU_SYSTEM_NAMES[MENU_SYSTEMS] = {"Windows", "Linux"};

// The file, relative to the disc's directory.
#define MENU_INI_PATH "autorun\\menu.ini"

// One slot of the roster. Paths are relative to the disc's directory (the
// program's own), with backslashes.
struct CMenuSlot {
    CString m_strName;  // the roster's name; the file never changes it
    BOOL m_bProduct;    // one of the eight products
    CString m_strStrip;
    int m_nCellWidth;
    int m_nCellHeight;
    int m_nX;  // top-left corner on the canvas
    int m_nY;
    BOOL m_bShown;  // a slot not shown has no button at all
    // Products only.
    CString m_strScreen;
    CString m_strInstallDir;  // empty (the disc's directory) or ending in '\'
    CString m_strInstallFile;
    // The key that named the installer: "Installer" (every system's),
    // "Installer." + the system's name, or empty for the built-in one.
    CString m_strInstallKey;
};

struct CMenuLayout {
    CMenuLayout();  // the built-in layout

    // The slot of that roster name (compared exactly), or NULL.
    const CMenuSlot* FindSlot(LPCTSTR pszName) const;

    CString m_strTitle;
    CString m_strMain;
    CString m_strFarewell;
    CString m_strSound;
    CMenuSlot m_aSlots[MENU_SLOTS];  // in creation order: drawing and hit-test order
};

// Told of every value of the file that the menu ignores.
class CMenuLayoutReport {
public:
    virtual ~CMenuLayoutReport() {}
    // The file whose values the next reports are about (a language's
    // menu.ini comes after the disc's own).
    virtual void Reading(LPCTSTR /*pszFile*/) {}
    // nLine: the 1-based line of the key (of the section header for an
    // unknown section), 0 if it cannot be told. pszReason is an English
    // phrase such as "wholly outside the window".
    virtual void Rejected(int nLine, LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszValue,
                          LPCTSTR pszReason) = 0;
};

// Starts from the built-in layout and applies pszDiscDir + MENU_INI_PATH
// (pszDiscDir is a Win32 directory with its trailing backslash). A value
// that is bad keeps its default and, with pReport, is reported; unknown
// sections and keys are reported too. The products' installers are those
// of the system named pszSystem ("Windows" or "Linux"; NULL: the one the
// program runs on): its own key where a product has one, else the key for
// every system. Returns TRUE when the file was there.
BOOL LoadMenuLayout(LPCTSTR pszDiscDir, CMenuLayout* pLayout, CMenuLayoutReport* pReport = NULL,
                    LPCTSTR pszSystem = NULL);

// The layout of the menu in a language: pszLanguage is a language folder's
// name ("pt-br", "de") or empty for the disc's own files alone. After the
// disc's menu.ini, that of the language ("autorun\pt\menu.ini") and then
// that of its region ("autorun\pt-br\menu.ini") are applied, each value
// checked as before, so a bad one keeps what the disc set. Then every
// picture and the sound below "autorun\" are taken from the region's
// folder, else the language's, where that folder has the file. A system's
// own installer key in any of the files wins over "Installer" in all of
// them. Returns TRUE when any of the files was there.
BOOL LoadMenuLayoutForLanguage(LPCTSTR pszDiscDir, LPCTSTR pszLanguage, CMenuLayout* pLayout,
                               CMenuLayoutReport* pReport = NULL, LPCTSTR pszSystem = NULL);

// The user's interface language as a disc's language folders name it:
// "pt-br" (language and region, lower case), or "" when the system gives
// no ISO name for it.
CString GetUserMenuLanguage();

// pszLanguage's folders, most specific first: "pt-br" gives
// "autorun\pt-br\" and "autorun\pt\". Returns how many (0 to 2) were
// written to astrFolders; a name that is no language gives none.
int GetMenuLanguageFolders(LPCTSTR pszLanguage, CString astrFolders[2]);

#endif
