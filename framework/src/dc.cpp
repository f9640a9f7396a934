// CDC and its paint and client variants: thin wrappers over a device
// context handle.
#include "afximpl.h"

#include <unordered_map>

namespace {

// Forwards drawing calls to GDI and tracks who must give the device context back. m_bCreated marks
// a context made by CreateCompatibleDC, which the destructor deletes; attached handles are left
// alone. FromHandle keeps one wrapper per handle in this map until AfxDeleteTempDC drops it. The
// paint and client variants acquire their context in the constructor and hand it back in the
// destructor, each with its own matching call.
std::unordered_map<HDC, CDC*>& TemporaryDCs() {
    static auto* map = new std::unordered_map<HDC, CDC*>;
    return *map;
}

}  // namespace

void AfxDeleteTempDC(HDC hDC) {
    auto& map = TemporaryDCs();
    auto it = map.find(hDC);
    if (it == map.end()) return;
    CDC* wrapper = it->second;
    map.erase(it);
    // Detach first, so that the destructor does not touch a context the wrapper merely borrowed.
    // Pointers obtained from FromHandle for this handle are dead afterwards.
    wrapper->Detach();
    delete wrapper;
}

CDC::~CDC() {
    if (m_bCreated && m_hDC != NULL) ::DeleteDC(m_hDC);
    m_hDC = NULL;
}

CDC* PASCAL CDC::FromHandle(HDC hDC) {
    if (hDC == NULL) return NULL;
    auto& map = TemporaryDCs();
    auto it = map.find(hDC);
    if (it != map.end()) {
        it->second->m_hDC = hDC;  // a wrapper whose DC was deleted may see the handle again
        return it->second;
    }
    CDC* wrapper = new CDC;
    wrapper->m_hDC = hDC;
    map[hDC] = wrapper;
    return wrapper;
}

// Refuses to replace a held handle, which would otherwise be lost. m_bCreated is not set, so the
// caller remains responsible for the context.
BOOL CDC::Attach(HDC hDC) {
    if (hDC == NULL || m_hDC != NULL) return FALSE;
    m_hDC = hDC;
    return TRUE;
}

HDC CDC::Detach() {
    HDC hDC = m_hDC;
    m_hDC = NULL;
    // Ownership goes to the caller along with the handle.
    m_bCreated = false;
    return hDC;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) {
    if (m_hDC != NULL) return FALSE;
    // A NULL source makes a memory context compatible with the screen.
    HDC hDC = ::CreateCompatibleDC(pDC != NULL ? pDC->m_hDC : NULL);
    if (hDC == NULL) return FALSE;
    m_hDC = hDC;
    m_bCreated = true;
    return TRUE;
}

BOOL CDC::DeleteDC() {
    if (m_hDC == NULL) return FALSE;
    // Detaching first keeps the destructor from deleting the same handle again. Unlike the
    // destructor, this deletes an attached context too.
    return ::DeleteDC(Detach());
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground) {
    HPALETTE hNew = pPalette != NULL ? static_cast<HPALETTE>(pPalette->m_hObject) : NULL;
    // The previous palette comes back as a wrapper, ready to be selected again when drawing is
    // done.
    return CPalette::FromHandle(::SelectPalette(m_hDC, hNew, bForceBackground));
}

UINT CDC::RealizePalette() {
    return ::RealizePalette(m_hDC);
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) {
    return ::SelectObject(m_hDC, hObject);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC != NULL ? pSrcDC->m_hDC : NULL, xSrc, ySrc, dwRop);
}

void CDC::FillRect(LPCRECT lpRect, HBRUSH hBrush) {
    ::FillRect(m_hDC, lpRect, hBrush);
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) {
    return ::DrawIcon(m_hDC, x, y, hIcon);
}

int CDC::GetDeviceCaps(int nIndex) const {
    return ::GetDeviceCaps(m_hDC, nIndex);
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_ps(), m_hWnd(pWnd != NULL ? pWnd->m_hWnd : NULL) {
    // BeginPaint fills m_ps, which EndPaint needs unchanged in the destructor.
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC() {
    ::EndPaint(m_hWnd, &m_ps);
    Detach();
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd != NULL ? pWnd->m_hWnd : NULL) {
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC() {
    // A context from GetDC must be released, not deleted, and the base destructor must find no
    // handle.
    HDC hDC = Detach();
    if (hDC != NULL) ::ReleaseDC(m_hWnd, hDC);
}
