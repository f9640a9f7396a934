// The menu window: a modeless popup dialog, 640 by 480, that hosts the
// canvas, keeps the twelve buttons, runs the 100 ms repaint timer and
// reacts to keys and the pointer.
#ifndef AUTORUN_MENU_AUTORUNDLG_H
#define AUTORUN_MENU_AUTORUNDLG_H

#include <afxwin.h>

#include "menulayout.h"

class CMenuCanvas;
class CSprite;

class CAutorunDlg : public CDialog {
public:
    enum { IDD = 139 };

    explicit CAutorunDlg(CWnd* pParent);
    ~CAutorunDlg() override;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Creates this dialog, modeless, from its template; only the parent is used.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = NULL) override;
    using CDialog::Create;
    BOOL DestroyWindow() override;
    BOOL OnInitDialog() override;

    // Recomposes and repaints the whole canvas.
    void Redraw();

    // Screens and buttons.
    void CreateSprites();
    void PlaceSprites();
    void ShowMainMenu();
    void ShowProductScreen(CString strName);
    void ShowFarewell();

    // Installers: the partner product's, or the suite's as the product shown
    // names it (menu.ini may give a product an installer of its own).
    void RunSuiteInstaller();
    void RunPartnerSetup();
    void StartSlotInstaller(const CMenuSlot* pSlot);
    void StartInstaller(CString strFile, CString strDirectory);
    CString GetProgramDir();

    // Pointer.
    void ResetSprites();
    void SetSpritePhase(CSprite* pSprite, int nPhase, BOOL bResetOthers);
    void PlayWhoosh();

    CMenuLayout m_layout;    // built in, then after the disc's menu.ini
    CMenuCanvas* m_pCanvas;  // owned
    // The buttons, owned by the canvas.
    CSprite* m_pProduct1;
    CSprite* m_pProduct2;
    CSprite* m_pProduct3;
    CSprite* m_pProduct4;
    CSprite* m_pProduct5;
    CSprite* m_pProduct6;
    CSprite* m_pProduct7;
    CSprite* m_pPartner;
    CSprite* m_pExit;
    CSprite* m_pProductExit;
    CSprite* m_pMain;
    CSprite* m_pInstall;
    CString m_strHover;   // the button under the pointer at the last move
    CString m_strScreen;  // "" main menu, a product's name, "byebye"
    int m_nFarewellTicks;
    HICON m_hIcon;

protected:
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

private:
    // The roster member holding the button called strName, or NULL.
    CSprite** FindButton(const CString& strName);

    DECLARE_MESSAGE_MAP()
};

#endif
