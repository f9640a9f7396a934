// CCmdTarget: the root of everything that has a message map and takes part
// in command routing.
#ifndef AUTORUN_FRAMEWORK_AFX_CCMDTARGET_H
#define AUTORUN_FRAMEWORK_AFX_CCMDTARGET_H

#include <afx/base.h>
#include <afx/msgmap.h>

class CCmdTarget : public CObject {
public:
    CCmdTarget() = default;

    // Looks nID/nCode up in this object's message map chain and calls the
    // handler; TRUE when one was found (and called, unless pHandlerInfo is
    // given, in which case it is only reported there).
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The wait cursor, counted: shown until as many EndWaitCursor calls.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    // The first entry in the map chain handling message nMessage (not
    // WM_COMMAND), or NULL.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage) const;

protected:
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

#endif
