// The menu in the user's language: the language's folders below the
// autorun folder, and the pictures and sound taken from them where they are.
#include "language.h"

namespace {

BOOL IsLowerLetters(LPCTSTR psz, int nCount) {
    for (int i = 0; i < nCount; ++i) {
        if (psz[i] < 'a' || psz[i] > 'z') {
            return FALSE;
        }
    }
    return TRUE;
}

// One ISO name of the locale, lower case; empty when there is none.
CString LocaleName(LCID lcid, LCTYPE nType) {
    char szName[16];
    int nLength = GetLocaleInfo(lcid, nType, szName, sizeof szName);
    // The length counts the terminating NUL: 0 is a failed call, 1 an empty name.
    if (nLength <= 1) {
        return CString();
    }
    CString strName(szName);
    strName.MakeLower();
    return strName;
}

BOOL IsDiscFile(const CString& strPath) {
    DWORD dwAttributes = GetFileAttributes(strPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// strPath from the language's folder when that has it.
void Localise(LPCTSTR pszDiscDir, const CString* astrFolders, int nFolders, CString* pPath) {
    // The count includes the separator, so 7 characters are compared as the name and the eighth
    // may be either slash. A path no longer than the prefix names no file below the folder and
    // stays as it is.
    const int nPrefix = 8;  // "autorun\"
    if (pPath->GetLength() <= nPrefix || pPath->Left(nPrefix - 1).CompareNoCase("autorun") != 0 ||
        ((*pPath)[nPrefix - 1] != '\\' && (*pPath)[nPrefix - 1] != '/')) {
        return;
    }
    // The first folder that has the file wins: "autorun\main.bmp" becomes "autorun\pt-br\main.bmp"
    // if that is there, else "autorun\pt\main.bmp", else it stays unchanged.
    for (int i = 0; i < nFolders; ++i) {
        CString strCandidate = astrFolders[i] + pPath->Mid(nPrefix);
        if (IsDiscFile(CString(pszDiscDir) + strCandidate)) {
            *pPath = strCandidate;
            return;
        }
    }
}

}  // namespace

int GetMenuLanguageFolders(LPCTSTR pszLanguage, CString astrFolders[2]) {
    CString strLanguage(pszLanguage);
    int nLength = strLanguage.GetLength();
    // Only lower-case ASCII letters get through, with one hyphen in the five-character form, so no
    // dot or separator can reach the folder names built below. "PT" and "pt_br" give no folders.
    BOOL bPlain = (nLength == 2 || nLength == 3) && IsLowerLetters(strLanguage, nLength);
    BOOL bRegion = nLength == 5 && IsLowerLetters(strLanguage, 2) && strLanguage[2] == '-' &&
                   IsLowerLetters(LPCTSTR(strLanguage) + 3, 2);
    if (!bPlain && !bRegion) {
        return 0;
    }
    int nFolders = 0;
    if (bRegion) {
        astrFolders[nFolders++] = "autorun\\" + strLanguage + "\\";
    }
    astrFolders[nFolders++] = "autorun\\" + strLanguage.Left(bRegion ? 2 : nLength) + "\\";
    return nFolders;
}

CString GetUserMenuLanguage() {
    LCID lcid = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
    CString strLanguage = LocaleName(lcid, LOCALE_SISO639LANGNAME);
    CString strRegion = LocaleName(lcid, LOCALE_SISO3166CTRYNAME);
    // A region alone names no folder, while a language without a region is enough.
    if (strLanguage.IsEmpty()) {
        return CString();
    }
    return strRegion.IsEmpty() ? strLanguage : strLanguage + "-" + strRegion;
}

// Called after the last menu.ini is applied, so the paths set there are looked for in the folders
// too. The installers are left alone.
void LocaliseMenuLayout(LPCTSTR pszDiscDir, const CString* astrFolders, int nFolders, CMenuLayout* pLayout) {
    Localise(pszDiscDir, astrFolders, nFolders, &pLayout->m_strMain);
    Localise(pszDiscDir, astrFolders, nFolders, &pLayout->m_strFarewell);
    Localise(pszDiscDir, astrFolders, nFolders, &pLayout->m_strSound);
    for (CMenuSlot& slot : pLayout->m_aSlots) {
        Localise(pszDiscDir, astrFolders, nFolders, &slot.m_strStrip);
        if (slot.m_bProduct) {
            Localise(pszDiscDir, astrFolders, nFolders, &slot.m_strScreen);
        }
    }
}
