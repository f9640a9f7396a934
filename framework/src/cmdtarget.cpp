// CCmdTarget: message-map lookup along the chain of base-class maps, command
// routing and the counted wait cursor.
#include "afximpl.h"

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

namespace {

// Calls f(entry) for every entry from the most derived map to the root; stops
// when f returns true and returns that entry.
template <typename Match>
const AFX_MSGMAP_ENTRY* FindInChain(const AFX_MSGMAP* map, Match match) {
    for (; map != nullptr; map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        // WM_NULL is 0 too, so the table ends at the entry without a thunk.
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfnThunk != nullptr; ++e) {
            if (match(*e)) return e;
        }
    }
    return nullptr;
}

}  // namespace

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage) const {
    if (nMessage == WM_COMMAND) return nullptr;
    return FindInChain(GetMessageMap(),
                       [nMessage](const AFX_MSGMAP_ENTRY& e) { return e.nMessage == nMessage; });
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void*, AFX_CMDHANDLERINFO* pHandlerInfo) {
    const UINT code = static_cast<UINT>(nCode);
    const AFX_MSGMAP_ENTRY* entry = FindInChain(GetMessageMap(), [nID, code](const AFX_MSGMAP_ENTRY& e) {
        return e.nMessage == WM_COMMAND && e.nCode == code && nID >= e.nID && nID <= e.nLastID;
    });
    if (entry == nullptr) return FALSE;
    if (pHandlerInfo != NULL) {
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    entry->pfnThunk(this, 0, 0);
    return TRUE;
}

void CCmdTarget::BeginWaitCursor() {
    ++AfxGetThreadState().nWaitCursorCount;
    ::SetCursor(::LoadCursor(NULL, IDC_WAIT));
}

void CCmdTarget::EndWaitCursor() {
    int& count = AfxGetThreadState().nWaitCursorCount;
    if (count > 0) --count;
    ::SetCursor(::LoadCursor(NULL, count > 0 ? IDC_WAIT : IDC_ARROW));
}

void CCmdTarget::RestoreWaitCursor() {
    if (AfxGetThreadState().nWaitCursorCount > 0) ::SetCursor(::LoadCursor(NULL, IDC_WAIT));
}
