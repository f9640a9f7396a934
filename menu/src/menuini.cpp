// Reading autorun\menu.ini over the built-in layout, through the Win32
// profile functions. Every value is checked before it is taken: a bad one
// keeps its default, so a careless file can neither crash the menu nor make
// it open anything outside its own disc.
#include <cstring>

#include "language.h"
#include "menuinilines.h"
#include "menulayout.h"

namespace {

const DWORD kTitleSize = 256;
const DWORD kPathSize = MAX_PATH;
// Large enough for every section or key name a sensible file has; a longer
// list is only cut short in the report of unknown names.
const DWORD kListSize = 8192;
// Coordinates beyond this many digits cannot be on the canvas anyway.
const int kMaxDigits = 6;

const char* const kMenuKeys[] = {"Title", "Main", "Farewell", "Sound"};
// Label names the button for the disc tools only; the menu ignores it.
const char* const kSlotKeys[] = {"Strip", "Cell", "At", "Show", "Label"};
// A product's installer for every system; with "." and a system's name,
// that system's own.
const char kInstallerKey[] = "Installer";
const char* const kProductKeys[] = {"Screen", "Installer", "Installer.Windows", "Installer.Linux"};

BOOL IsSeparator(char c) {
    return c == '\\' || c == '/';
}

BOOL IsDigit(char c) {
    return c >= '0' && c <= '9';
}

BOOL IsBlank(char c) {
    return c == ' ' || c == '\t';
}

BOOL IsOneOf(const CString& strName, const char* const* ppszNames, int nCount) {
    for (int i = 0; i < nCount; ++i) {
        if (strName.CompareNoCase(ppszNames[i]) == 0) {
            return TRUE;
        }
    }
    return FALSE;
}

// Windows opens a device, not a file, for these names in any folder, with
// any extension ("AUX.bmp", "com1 .txt"); case is ignored.
const char* const kDeviceNames[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"};
const char* const kNumberedDevices[] = {"COM", "LPT"};

BOOL IsDeviceName(const CString& strComponent) {
    // The base name: up to the first dot, without the blanks before it.
    int nEnd = strComponent.Find('.');
    if (nEnd < 0) {
        nEnd = strComponent.GetLength();
    }
    while (nEnd > 0 && IsBlank(strComponent[nEnd - 1])) {
        --nEnd;
    }
    CString strBase = strComponent.Left(nEnd);
    if (IsOneOf(strBase, kDeviceNames, 7)) {
        return TRUE;
    }
    if (strBase.GetLength() < 4 || !IsOneOf(strBase.Left(3), kNumberedDevices, 2)) {
        return FALSE;
    }
    // COM0 to COM9, and the superscripts one to three as the ANSI code page
    // and UTF-8 write them.
    CString strNumber = strBase.Mid(3);
    return strNumber.GetLength() == 1
               ? IsDigit(strNumber[0]) || strNumber == "\xB9" || strNumber == "\xB2" || strNumber == "\xB3"
               : strNumber == "\xC2\xB9" || strNumber == "\xC2\xB2" || strNumber == "\xC2\xB3";
}

// Why a path from the file may not be used, or NULL when it may. Windows
// drops trailing dots and blanks from a component, so ". ." and "..." climb
// as ".." does; a colon names a drive or a file's stream, or makes the
// shell take the value for a web address.
LPCTSTR PathProblem(const CString& strPath) {
    int nLength = strPath.GetLength();
    if (IsSeparator(strPath[0]) || (nLength >= 2 && strPath[1] == ':')) {
        return "an absolute path";
    }
    if (strPath.Find(':') >= 0) {
        return "names a drive or a stream";
    }
    if (IsSeparator(strPath[nLength - 1])) {
        return "names a folder, not a file";
    }
    int nStart = 0;
    while (nStart <= nLength) {
        int nEnd = nStart;
        int nDots = 0;
        BOOL bOnlyDots = TRUE;
        for (; nEnd < nLength && !IsSeparator(strPath[nEnd]); ++nEnd) {
            if (strPath[nEnd] == '.') {
                ++nDots;
            } else if (!IsBlank(strPath[nEnd])) {
                bOnlyDots = FALSE;
            }
        }
        if (bOnlyDots && nDots >= 2) {
            return "climbs out of the disc's directory";
        }
        if (IsDeviceName(strPath.Mid(nStart, nEnd - nStart))) {
            return "names a device";
        }
        nStart = nEnd + 1;
    }
    return NULL;
}

// A whole number at *pnAt (blanks around it allowed), at most kMaxDigits.
BOOL ParseNumber(const CString& strText, int* pnAt, BOOL bSigned, int* pnValue) {
    int i = *pnAt;
    int nLength = strText.GetLength();
    while (i < nLength && IsBlank(strText[i])) {
        ++i;
    }
    BOOL bNegative = FALSE;
    if (bSigned && i < nLength && strText[i] == '-') {
        bNegative = TRUE;
        ++i;
    }
    int nDigits = 0;
    int nValue = 0;
    while (i < nLength && IsDigit(strText[i])) {
        if (++nDigits > kMaxDigits) {
            return FALSE;
        }
        nValue = nValue * 10 + (strText[i] - '0');
        ++i;
    }
    while (i < nLength && IsBlank(strText[i])) {
        ++i;
    }
    if (nDigits == 0) {
        return FALSE;
    }
    *pnValue = bNegative ? -nValue : nValue;
    *pnAt = i;
    return TRUE;
}

// "A,B": two whole numbers, nothing else.
BOOL ParsePair(const CString& strText, BOOL bSigned, int* pnA, int* pnB) {
    int nAt = 0;
    if (!ParseNumber(strText, &nAt, bSigned, pnA) || nAt >= strText.GetLength() || strText[nAt] != ',') {
        return FALSE;
    }
    ++nAt;
    return ParseNumber(strText, &nAt, bSigned, pnB) && nAt == strText.GetLength();
}

class CMenuIniReader {
public:
    CMenuIniReader(const CString& strFile, LPCTSTR pszSystem, CMenuLayoutReport* pReport)
        : m_strFile(strFile), m_strSystem(pszSystem), m_pReport(pReport) {}

    // The key's value; FALSE when it is missing or empty (the default
    // stays), or too long to be read whole (reported).
    BOOL Read(LPCTSTR pszSection, LPCTSTR pszKey, DWORD nSize, CString* pValue) {
        LPTSTR pszBuffer = pValue->GetBuffer(static_cast<int>(nSize));
        DWORD nRead = GetPrivateProfileString(pszSection, pszKey, "", pszBuffer, nSize, m_strFile);
        // The value is what the system's strings hold: up to its first NUL.
        // What is checked below is what is used.
        pszBuffer[nRead < nSize ? nRead : nSize - 1] = '\0';
        pValue->ReleaseBuffer(-1);
        if (nRead + 1 >= nSize) {
            Reject(pszSection, pszKey, *pValue, "too long");
            return FALSE;
        }
        return !pValue->IsEmpty();
    }

    // A path relative to the disc's directory.
    void ReadPath(LPCTSTR pszSection, LPCTSTR pszKey, CString* pPath) {
        CString strValue;
        if (!Read(pszSection, pszKey, kPathSize, &strValue)) {
            return;
        }
        if (LPCTSTR pszProblem = PathProblem(strValue)) {
            Reject(pszSection, pszKey, strValue, pszProblem);
            return;
        }
        *pPath = strValue;
    }

    void ReadSlot(CMenuSlot* pSlot) {
        LPCTSTR pszSection = pSlot->m_strName;
        ReadPath(pszSection, "Strip", &pSlot->m_strStrip);
        CString strValue;
        int nA = 0;
        int nB = 0;
        if (Read(pszSection, "Cell", kTitleSize, &strValue)) {
            if (!ParsePair(strValue, FALSE, &nA, &nB)) {
                Reject(pszSection, "Cell", strValue, "not two whole numbers: width,height");
            } else if (nA == 0 || nB == 0) {
                Reject(pszSection, "Cell", strValue, "a size of zero");
            } else if (nA > MENU_WIDTH || nB > MENU_HEIGHT) {
                Reject(pszSection, "Cell", strValue, "larger than the window");
            } else {
                pSlot->m_nCellWidth = nA;
                pSlot->m_nCellHeight = nB;
            }
        }
        if (Read(pszSection, "At", kTitleSize, &strValue)) {
            if (!ParsePair(strValue, TRUE, &nA, &nB)) {
                Reject(pszSection, "At", strValue, "not two whole numbers: x,y");
            } else if (nA >= MENU_WIDTH || nB >= MENU_HEIGHT || nA + pSlot->m_nCellWidth <= 0 ||
                       nB + pSlot->m_nCellHeight <= 0) {
                Reject(pszSection, "At", strValue, "wholly outside the window");
            } else {
                pSlot->m_nX = nA;
                pSlot->m_nY = nB;
            }
        }
        if (Read(pszSection, "Show", kTitleSize, &strValue)) {
            if (strValue == "0" || strValue == "1") {
                pSlot->m_bShown = strValue == "1" ? TRUE : FALSE;
            } else {
                Reject(pszSection, "Show", strValue, "not 0 or 1");
            }
        }
        if (!pSlot->m_bProduct) {
            return;
        }
        ReadPath(pszSection, "Screen", &pSlot->m_strScreen);
        // The key for every system, unless an earlier file gave this
        // system's own.
        CString strOwnKey = CString(kInstallerKey) + "." + m_strSystem;
        CString strInstaller;
        ReadPath(pszSection, kInstallerKey, &strInstaller);
        if (!strInstaller.IsEmpty() && pSlot->m_strInstallKey.CompareNoCase(strOwnKey) != 0) {
            TakeInstaller(pSlot, kInstallerKey, strInstaller);
        }
        // Every system's key is read, so that a bad one is reported on any
        // system; the one of the system the menu is for takes the place.
        for (LPCTSTR pszName : MENU_SYSTEM_NAMES) {
            CString strKey = CString(kInstallerKey) + "." + pszName;
            CString strInstaller;
            ReadPath(pszSection, strKey, &strInstaller);
            if (!strInstaller.IsEmpty() && m_strSystem.CompareNoCase(pszName) == 0) {
                TakeInstaller(pSlot, strKey, strInstaller);
            }
        }
    }

    // Sections and keys the menu does not know, which it ignores.
    void ReportUnknown(const CMenuLayout& layout) {
        CString strSections;
        LPTSTR pszSections = strSections.GetBuffer(static_cast<int>(kListSize));
        DWORD nLength = GetPrivateProfileString(NULL, NULL, "", pszSections, kListSize, m_strFile);
        // The list runs to the length returned: a "[]" line is an empty name
        // in it, not its end.
        for (LPCTSTR pszSection = pszSections; pszSection < pszSections + nLength;
             pszSection += strlen(pszSection) + 1) {
            CString strSection = pszSection;
            const CMenuSlot* pSlot = NULL;
            for (const CMenuSlot& slot : layout.m_aSlots) {
                if (slot.m_strName.CompareNoCase(strSection) == 0) {
                    pSlot = &slot;
                }
            }
            BOOL bMenu = strSection.CompareNoCase("Menu") == 0;
            if (!bMenu && pSlot == NULL) {
                m_pReport->Rejected(FindMenuIniLine(m_strFile, strSection, NULL), strSection, "", "",
                                    "unknown section");
                continue;
            }
            ReportUnknownKeys(strSection, bMenu, pSlot != NULL && pSlot->m_bProduct);
        }
        strSections.ReleaseBuffer(0);
    }

private:
    void ReportUnknownKeys(const CString& strSection, BOOL bMenu, BOOL bProduct) {
        CString strKeys;
        LPTSTR pszKeys = strKeys.GetBuffer(static_cast<int>(kListSize));
        DWORD nLength = GetPrivateProfileString(strSection, NULL, "", pszKeys, kListSize, m_strFile);
        for (LPCTSTR pszKey = pszKeys; pszKey < pszKeys + nLength; pszKey += strlen(pszKey) + 1) {
            CString strKey = pszKey;
            LPCTSTR pszReason = NULL;
            if (bMenu) {
                if (!IsOneOf(strKey, kMenuKeys, 4)) {
                    pszReason = "unknown key";
                }
            } else if (IsOneOf(strKey, kProductKeys, 4)) {
                if (!bProduct) {
                    pszReason = "only products have a screen and an installer";
                }
            } else if (!IsOneOf(strKey, kSlotKeys, 5)) {
                pszReason = "unknown key";
            }
            if (pszReason != NULL) {
                CString strValue;
                LPTSTR pszValue = strValue.GetBuffer(static_cast<int>(kPathSize));
                DWORD nRead = GetPrivateProfileString(strSection, strKey, "", pszValue, kPathSize, m_strFile);
                strValue.ReleaseBuffer(static_cast<int>(nRead));
                Reject(strSection, strKey, strValue, pszReason);
            }
        }
        strKeys.ReleaseBuffer(0);
    }

    static void TakeInstaller(CMenuSlot* pSlot, LPCTSTR pszKey, const CString& strInstaller) {
        int nSlash = strInstaller.GetLength() - 1;
        while (nSlash >= 0 && !IsSeparator(strInstaller[nSlash])) {
            --nSlash;
        }
        pSlot->m_strInstallDir = strInstaller.Left(nSlash + 1);
        pSlot->m_strInstallFile = strInstaller.Mid(nSlash + 1);
        pSlot->m_strInstallKey = pszKey;
    }

    void Reject(LPCTSTR pszSection, LPCTSTR pszKey, const CString& strValue, LPCTSTR pszReason) {
        if (m_pReport != NULL) {
            m_pReport->Rejected(FindMenuIniLine(m_strFile, pszSection, pszKey), pszSection, pszKey, strValue,
                                pszReason);
        }
    }

    CString m_strFile;
    CString m_strSystem;           // whose installers the layout takes
    CMenuLayoutReport* m_pReport;  // not owned; may be NULL
};

}  // namespace

namespace {

// One menu.ini over what the layout has so far, with the installers of
// pszSystem. FALSE when it is not there.
BOOL ApplyMenuIni(const CString& strFile, LPCTSTR pszSystem, CMenuLayout* pLayout,
                  CMenuLayoutReport* pReport) {
    DWORD dwAttributes = GetFileAttributes(strFile);
    if (dwAttributes == INVALID_FILE_ATTRIBUTES || (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return FALSE;
    }
    if (pReport != NULL) {
        pReport->Reading(strFile);
    }
    CMenuIniReader reader(strFile, pszSystem, pReport);
    CString strTitle;
    if (reader.Read("Menu", "Title", kTitleSize, &strTitle)) {
        pLayout->m_strTitle = strTitle;
    }
    reader.ReadPath("Menu", "Main", &pLayout->m_strMain);
    reader.ReadPath("Menu", "Farewell", &pLayout->m_strFarewell);
    reader.ReadPath("Menu", "Sound", &pLayout->m_strSound);
    for (CMenuSlot& slot : pLayout->m_aSlots) {
        reader.ReadSlot(&slot);
    }
    if (pReport != NULL) {
        reader.ReportUnknown(*pLayout);
    }
    return TRUE;
}

}  // namespace

BOOL LoadMenuLayout(LPCTSTR pszDiscDir, CMenuLayout* pLayout, CMenuLayoutReport* pReport, LPCTSTR pszSystem) {
    return LoadMenuLayoutForLanguage(pszDiscDir, "", pLayout, pReport, pszSystem);
}

BOOL LoadMenuLayoutForLanguage(LPCTSTR pszDiscDir, LPCTSTR pszLanguage, CMenuLayout* pLayout,
                               CMenuLayoutReport* pReport, LPCTSTR pszSystem) {
    *pLayout = CMenuLayout();
    if (pszSystem == NULL) {
        pszSystem = AfxGetSystemName();
    }
    CString astrFolders[2];
    int nFolders = GetMenuLanguageFolders(pszLanguage, astrFolders);
    BOOL bFound = ApplyMenuIni(CString(pszDiscDir) + MENU_INI_PATH, pszSystem, pLayout, pReport);
    // The language's own file, then its region's, so the most specific wins.
    for (int i = nFolders - 1; i >= 0; --i) {
        if (ApplyMenuIni(CString(pszDiscDir) + astrFolders[i] + "menu.ini", pszSystem, pLayout, pReport)) {
            bFound = TRUE;
        }
    }
    LocaliseMenuLayout(pszDiscDir, astrFolders, nFolders, pLayout);
    return bFound;
}
