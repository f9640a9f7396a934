// The map from window handles to CWnd objects, and the per-thread state.
//
// Objects the framework created or attached are "permanent". FromHandle
// makes a lasting wrapper for any other window; wrappers are reclaimed once
// their windows are gone.
#include "afximpl.h"

#include <unordered_map>

namespace {

struct HandleMaps {
    std::unordered_map<HWND, CWnd*> permanent;
    std::unordered_map<HWND, CWnd*> temporary;
};

// Never destroyed: wrappers may still be looked up while static objects are
// torn down at exit.
HandleMaps& Maps() {
    static thread_local HandleMaps* maps = new HandleMaps;
    return *maps;
}

void SweepDeadWrappers(HandleMaps& maps) {
    for (auto it = maps.temporary.begin(); it != maps.temporary.end();) {
        if (!::IsWindow(it->first)) {
            CWnd* wrapper = it->second;
            wrapper->m_hWnd = NULL;  // not ours: the destructor must not destroy anything
            delete wrapper;
            it = maps.temporary.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

AFX_THREAD_STATE& AfxGetThreadState() {
    static thread_local AFX_THREAD_STATE state;
    return state;
}

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd) {
    if (hWnd == NULL) return NULL;
    HandleMaps& maps = Maps();
    auto it = maps.permanent.find(hWnd);
    return it != maps.permanent.end() ? it->second : NULL;
}

CWnd* PASCAL CWnd::FromHandle(HWND hWnd) {
    if (hWnd == NULL) return NULL;
    if (CWnd* pWnd = FromHandlePermanent(hWnd)) return pWnd;
    HandleMaps& maps = Maps();
    SweepDeadWrappers(maps);
    auto it = maps.temporary.find(hWnd);
    if (it != maps.temporary.end()) return it->second;
    CWnd* wrapper = new CWnd;
    wrapper->m_hWnd = hWnd;
    maps.temporary[hWnd] = wrapper;
    return wrapper;
}

BOOL CWnd::Attach(HWND hWndNew) {
    if (hWndNew == NULL || m_hWnd != NULL) return FALSE;
    HandleMaps& maps = Maps();
    if (maps.permanent.count(hWndNew) != 0) return FALSE;  // another object owns it
    maps.permanent[hWndNew] = this;
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND hWnd = m_hWnd;
    if (hWnd != NULL) {
        HandleMaps& maps = Maps();
        auto it = maps.permanent.find(hWnd);
        if (it != maps.permanent.end() && it->second == this) maps.permanent.erase(it);
    }
    m_hWnd = NULL;
    m_pfnSuper = NULL;
    return hWnd;
}

AfxCurrentMessage::AfxCurrentMessage(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    MSG& cur = AfxGetThreadState().msgCur;
    m_saved = cur;
    cur.hwnd = hWnd;
    cur.message = nMsg;
    cur.wParam = wParam;
    cur.lParam = lParam;
}

AfxCurrentMessage::~AfxCurrentMessage() {
    AfxGetThreadState().msgCur = m_saved;
}
