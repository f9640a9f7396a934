// Inside the menu library: the pictures and sound of a layout taken from
// the language's folders.
#ifndef AUTORUN_MENU_LANGUAGE_H
#define AUTORUN_MENU_LANGUAGE_H

#include "menulayout.h"

// Each picture and the sound below autorun\ from the first of the folders
// (as GetMenuLanguageFolders gives them) that has the file.
void LocaliseMenuLayout(LPCTSTR pszDiscDir, const CString* astrFolders, int nFolders, CMenuLayout* pLayout);

#endif
