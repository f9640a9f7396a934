// CGdiObject and CPalette. Objects holding a handle are entered in a map so
// that FromHandle returns them; any other handle gets a lasting wrapper that
// never deletes it.
#include "afximpl.h"

#include <unordered_map>

namespace {

// Ties GDI handles to C++ objects. Attach enters the object here and Detach removes it, so
// FromHandle can give back the very object that holds a palette. A handle without such a palette
// object gets a wrapper from the second map, and later calls return that same wrapper. An attached
// object owns its handle: its destructor deletes it unless Detach was called before. The maps are
// allocated once and not destroyed, so objects destroyed during program exit can still use them.
std::unordered_map<HGDIOBJ, CGdiObject*>& Permanent() {
    static auto* map = new std::unordered_map<HGDIOBJ, CGdiObject*>;
    return *map;
}

std::unordered_map<HGDIOBJ, CPalette*>& TemporaryPalettes() {
    static auto* map = new std::unordered_map<HGDIOBJ, CPalette*>;
    return *map;
}

}  // namespace

CGdiObject::~CGdiObject() {
    DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
    // Holding a handle already is a failure, since overwriting it would leak the old object and
    // leave its map entry behind.
    if (hObject == NULL || m_hObject != NULL) return FALSE;
    m_hObject = hObject;
    Permanent()[hObject] = this;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ hObject = m_hObject;
    if (hObject != NULL) {
        auto& map = Permanent();
        auto it = map.find(hObject);
        // Another object may have been attached to the same handle later and replaced the entry;
        // that entry must stay.
        if (it != map.end() && it->second == this) map.erase(it);
    }
    m_hObject = NULL;
    return hObject;
}

BOOL CGdiObject::DeleteObject() {
    if (m_hObject == NULL) return FALSE;
    // Detach runs before the deletion, so the map has no entry for a handle value that Windows may
    // hand out again.
    return ::DeleteObject(Detach());
}

CPalette* PASCAL CPalette::FromHandle(HPALETTE hPalette) {
    if (hPalette == NULL) return NULL;
    auto& permanent = Permanent();
    auto it = permanent.find(hPalette);
    if (it != permanent.end()) {
        // The map holds GDI objects of different classes. If the entry is not a CPalette, the cast
        // gives null and the search goes on with the temporary wrappers.
        if (CPalette* pPalette = dynamic_cast<CPalette*>(it->second)) return pPalette;
    }
    auto& temporary = TemporaryPalettes();
    auto tt = temporary.find(hPalette);
    if (tt != temporary.end()) return tt->second;
    // Not entered in the permanent map and never destroyed, so it never
    // deletes a palette someone else owns.
    CPalette* wrapper = new CPalette;
    wrapper->m_hObject = hPalette;
    temporary[hPalette] = wrapper;
    return wrapper;
}

BOOL CPalette::CreatePalette(LPLOGPALETTE lpLogPalette) {
    if (lpLogPalette == NULL || m_hObject != NULL) return FALSE;
    // If the system call fails it gives NULL, which Attach turns into FALSE. An object that
    // already holds a palette must drop it before it can create another.
    return Attach(::CreatePalette(lpLogPalette));
}

int CPalette::GetEntryCount() {
    if (m_hObject == NULL) return 0;
    // With no buffer, GetPaletteEntries tells the palette's size.
    return static_cast<int>(::GetPaletteEntries(static_cast<HPALETTE>(m_hObject), 0, 0, NULL));
}

UINT CPalette::GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const {
    if (m_hObject == NULL) return 0;
    return ::GetPaletteEntries(static_cast<HPALETTE>(m_hObject), nStartIndex, nNumEntries, lpPaletteColors);
}

UINT CPalette::SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) {
    if (m_hObject == NULL) return 0;
    return ::SetPaletteEntries(static_cast<HPALETTE>(m_hObject), nStartIndex, nNumEntries, lpPaletteColors);
}

UINT CPalette::GetNearestPaletteIndex(COLORREF crColor) const {
    // Zero is a valid palette index, so having no palette needs a different value.
    if (m_hObject == NULL) return CLR_INVALID;
    return ::GetNearestPaletteIndex(static_cast<HPALETTE>(m_hObject), crColor);
}

BOOL CPalette::ResizePalette(UINT nNumEntries) {
    if (m_hObject == NULL) return FALSE;
    // The handle stays the same when the palette is resized, so the map entry needs no change.
    return ::ResizePalette(static_cast<HPALETTE>(m_hObject), nNumEntries);
}
