// Where a key lies in menu.ini, so that reports can name its line.
#ifndef AUTORUN_MENU_MENUINILINES_H
#define AUTORUN_MENU_MENUINILINES_H

#include <afxwin.h>

// The 1-based line of the first key pszKey in the first section
// pszSection (of the section's header when pszKey is NULL), matched as the
// profile functions match them: blanks trimmed, ASCII case ignored. 0 when
// there is none or the file cannot be read.
int FindMenuIniLine(LPCTSTR pszFile, LPCTSTR pszSection, LPCTSTR pszKey);

#endif
