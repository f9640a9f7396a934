// Finding the line of a key in menu.ini, for the report of bad values. The
// values themselves are read through the profile functions only.
#include "menuinilines.h"

namespace {

// A menu.ini is a few kilobytes; a larger file is looked at no further.
const DWORD kMaxFileSize = 1 << 20;

BOOL IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

CString Trimmed(const CString& str) {
    int nStart = 0;
    int nEnd = str.GetLength();
    while (nStart < nEnd && IsBlank(str[nStart])) {
        ++nStart;
    }
    while (nEnd > nStart && IsBlank(str[nEnd - 1])) {
        --nEnd;
    }
    return str.Mid(nStart, nEnd - nStart);
}

// The file's lines as the profile functions see them: after a UTF-8
// byte-order mark, or from the UTF-16 units after a UTF-16 one (each unit
// beyond ASCII one '?': only the lines' structure matters here).
CString WithoutEncoding(const CString& strRaw) {
    int nLength = strRaw.GetLength();
    if (nLength >= 3 && strRaw.Left(3) == "\xEF\xBB\xBF") {
        return strRaw.Mid(3);
    }
    BOOL bLittle = nLength >= 2 && strRaw.Left(2) == "\xFF\xFE";
    BOOL bBig = nLength >= 2 && strRaw.Left(2) == "\xFE\xFF";
    if (!bLittle && !bBig) {
        return strRaw;
    }
    CString strText;
    for (int i = 2; i + 1 < nLength; i += 2) {
        BYTE bLow = static_cast<BYTE>(strRaw[bLittle ? i : i + 1]);
        BYTE bHigh = static_cast<BYTE>(strRaw[bLittle ? i + 1 : i]);
        strText += (bHigh == 0 && bLow < 0x80) ? static_cast<char>(bLow) : '?';
    }
    return strText;
}

BOOL ReadWholeFile(LPCTSTR pszFile, CString* pText) {
    HANDLE hFile = CreateFile(pszFile, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (hFile == INVALID_HANDLE_VALUE) {
        return FALSE;
    }
    LPTSTR pszBuffer = pText->GetBuffer(static_cast<int>(kMaxFileSize));
    DWORD nRead = 0;
    BOOL bRead = ReadFile(hFile, pszBuffer, kMaxFileSize, &nRead, NULL);
    pText->ReleaseBuffer(bRead ? static_cast<int>(nRead) : 0);
    CloseHandle(hFile);
    return bRead;
}

}  // namespace

int FindMenuIniLine(LPCTSTR pszFile, LPCTSTR pszSection, LPCTSTR pszKey) {
    CString strRaw;
    if (!ReadWholeFile(pszFile, &strRaw)) {
        return 0;
    }
    CString strText = WithoutEncoding(strRaw);
    BOOL bInSection = FALSE;
    BOOL bSectionSeen = FALSE;
    int nLine = 0;
    int nStart = 0;
    while (nStart < strText.GetLength()) {
        // A line ends at LF, CR LF or a lone CR, as the profile functions read it.
        int nEnd = nStart;
        while (nEnd < strText.GetLength() && strText[nEnd] != '\n' && strText[nEnd] != '\r') {
            ++nEnd;
        }
        CString strLine = Trimmed(strText.Mid(nStart, nEnd - nStart));
        nStart = nEnd + 1;
        if (nEnd + 1 < strText.GetLength() && strText[nEnd] == '\r' && strText[nEnd + 1] == '\n') {
            ++nStart;
        }
        ++nLine;
        if (strLine.IsEmpty() || strLine[0] == ';') {
            continue;
        }
        if (strLine[0] == '[') {
            int nClose = strLine.Find(']');
            if (nClose < 0) {
                continue;  // no header
            }
            CString strName = Trimmed(strLine.Mid(1, nClose - 1));
            bInSection = !bSectionSeen && strName.CompareNoCase(pszSection) == 0;
            if (bInSection) {
                bSectionSeen = TRUE;
                if (pszKey == NULL) {
                    return nLine;
                }
            }
            continue;
        }
        int nEquals = strLine.Find('=');
        if (bInSection && pszKey != NULL && nEquals >= 0 &&
            Trimmed(strLine.Left(nEquals)).CompareNoCase(pszKey) == 0) {
            return nLine;
        }
    }
    return 0;
}
