// CString: a byte string over std::string. Every comparison is exact and
// byte-wise (bytes compare as unsigned values), with no locale involved.
#include <afx/cstring.h>

#include <cstring>

namespace {

// Wraps std::string with int lengths and indices, and takes a null pointer as empty text. The
// extraction methods clamp their arguments to the string instead of failing, and the searches give
// -1 when nothing is found. Case conversion goes through the two ASCII helpers, so bytes outside
// A-Z and a-z pass unchanged. GetBuffer and ReleaseBuffer form a pair: between them the length is
// that of the buffer, not of the text written into it.
int Sign(int v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// Shifts by the distance between the two alphabets: 'Q' is 81, and 81 - 65 + 97 gives 113, which
// is 'q'.
char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

CString::CString(LPCTSTR psz) : m_str(psz != NULL ? psz : "") {}

// Copies exactly nLength bytes, including any NUL among them, so pch need not be terminated. A
// null pointer or a length of zero or less gives an empty string.
CString::CString(LPCTSTR pch, int nLength) {
    if (pch != NULL && nLength > 0) m_str.assign(pch, static_cast<size_t>(nLength));
}

CString::CString(char ch, int nRepeat) {
    if (nRepeat > 0) m_str.assign(static_cast<size_t>(nRepeat), ch);
}

CString& CString::operator=(LPCTSTR psz) {
    m_str = psz != NULL ? psz : "";
    return *this;
}

CString& CString::operator=(char ch) {
    m_str.assign(1, ch);
    return *this;
}

CString& CString::operator+=(const CString& s) {
    m_str += s.m_str;
    return *this;
}

CString& CString::operator+=(LPCTSTR psz) {
    if (psz != NULL) m_str += psz;
    return *this;
}

CString& CString::operator+=(char ch) {
    m_str += ch;
    return *this;
}

CString operator+(const CString& a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, LPCTSTR b) {
    CString r(a);
    r += b;
    return r;
}

// A null a becomes an empty string in the constructor, so the result equals b.
CString operator+(LPCTSTR a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, char b) {
    CString r(a);
    r += b;
    return r;
}

// An index equal to the length also gives NUL, so a scan can stop on it.
char CString::GetAt(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetLength()) return '\0';
    return m_str[static_cast<size_t>(nIndex)];
}

// std::string::compare promises only the sign of its result; Sign narrows it to -1, 0 or 1.
int CString::Compare(LPCTSTR psz) const {
    return Sign(m_str.compare(psz != NULL ? psz : ""));
}

// Folds both sides to lower case byte by byte: "ABC" against "abd" gives -1. The end needs no
// length check, because the NUL of a shorter string differs from the other byte and sorts first.
int CString::CompareNoCase(LPCTSTR psz) const {
    const unsigned char* a = reinterpret_cast<const unsigned char*>(m_str.c_str());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(psz != NULL ? psz : "");
    for (;; ++a, ++b) {
        // Back to unsigned after folding, so that bytes from 128 up sort after the ASCII letters
        // where char is signed.
        unsigned char ca = static_cast<unsigned char>(AsciiLower(static_cast<char>(*a)));
        unsigned char cb = static_cast<unsigned char>(AsciiLower(static_cast<char>(*b)));
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
}

int CString::Find(char ch, int nStart) const {
    if (nStart < 0) nStart = 0;
    if (nStart >= GetLength()) return -1;
    size_t at = m_str.find(ch, static_cast<size_t>(nStart));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(LPCTSTR pszSub, int nStart) const {
    if (pszSub == NULL) return -1;
    if (nStart < 0) nStart = 0;
    // A start equal to the length is allowed here, unlike in the character search: an empty pszSub
    // then matches at the end, so "abc" searched from 3 gives 3.
    if (nStart > GetLength()) return -1;
    size_t at = m_str.find(pszSub, static_cast<size_t>(nStart));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const {
    size_t at = m_str.rfind(ch);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

CString CString::Left(int nCount) const {
    if (nCount < 0) nCount = 0;
    if (nCount > GetLength()) nCount = GetLength();
    return CString(m_str.c_str(), nCount);
}

CString CString::Right(int nCount) const {
    if (nCount < 0) nCount = 0;
    if (nCount > GetLength()) nCount = GetLength();
    // For "hello" and a count of 2 the copy starts at 5 - 2 = 3 and gives "lo".
    return CString(m_str.c_str() + (GetLength() - nCount), nCount);
}

CString CString::Mid(int nFirst) const {
    // The full length is more than enough; the other Mid cuts it to what remains after nFirst.
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const {
    if (nFirst < 0) nFirst = 0;
    if (nCount < 0) nCount = 0;
    if (nFirst > GetLength()) nFirst = GetLength();
    // Relies on nFirst being clamped already, so the remainder is not negative. Subtracting also
    // avoids the overflow that nFirst + nCount could cause. In a 5-byte string, first 3 and count
    // 10 leave 2.
    if (nCount > GetLength() - nFirst) nCount = GetLength() - nFirst;
    return CString(m_str.c_str() + nFirst, nCount);
}

void CString::MakeUpper() {
    for (char& c : m_str) c = AsciiUpper(c);
}

void CString::MakeLower() {
    for (char& c : m_str) c = AsciiLower(c);
}

LPTSTR CString::GetBuffer(int nMinBufLength) {
    // Only grows, never cuts. The added bytes are NUL, which lets ReleaseBuffer find the end of
    // shorter text.
    if (nMinBufLength > GetLength()) m_str.resize(static_cast<size_t>(nMinBufLength));
    // std::string keeps a NUL after the last byte, so the caller may write
    // nMinBufLength bytes and still have a terminated buffer.
    return &m_str[0];
}

// A negative length means up to the first NUL: after GetBuffer(260) on an empty string and writing
// "abc", the length becomes 3. A length beyond the buffer is cut to it, so this call never
// lengthens the string.
void CString::ReleaseBuffer(int nNewLength) {
    if (nNewLength < 0) {
        nNewLength = static_cast<int>(strnlen(m_str.c_str(), m_str.size()));
    }
    if (nNewLength > GetLength()) nNewLength = GetLength();
    m_str.resize(static_cast<size_t>(nNewLength));
}

// Compares full lengths, including bytes after an embedded NUL.
bool operator==(const CString& a, const CString& b) {
    return a.str() == b.str();
}
// Goes through Compare, so a null pointer equals an empty string.
bool operator==(const CString& a, LPCTSTR b) {
    return a.Compare(b) == 0;
}
bool operator==(LPCTSTR a, const CString& b) {
    return b.Compare(a) == 0;
}
bool operator!=(const CString& a, const CString& b) {
    return !(a == b);
}
bool operator!=(const CString& a, LPCTSTR b) {
    return !(a == b);
}
bool operator!=(LPCTSTR a, const CString& b) {
    return !(a == b);
}
bool operator<(const CString& a, const CString& b) {
    return a.str().compare(b.str()) < 0;
}
