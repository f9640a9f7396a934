// The menu window itself: creation, initialisation order, painting, the
// timer, keys, commands and destruction.
#include "autorundlg.h"

#include "autorunapp.h"
#include "menucanvas.h"

namespace {

const UINT_PTR kTimerId = 555;
// The farewell is counted in ticks, so a change of period changes its length too, as well as how
// often OnTimer repaints.
const UINT kTimerPeriodMs = 100;
// The farewell lasts this many ticks: ten seconds.
const int kFarewellTicks = 100;
const int kIconResource = 128;

CAutorunApp* App() {
    return static_cast<CAutorunApp*>(AfxGetApp());
}

}  // namespace

BEGIN_MESSAGE_MAP(CAutorunDlg, CDialog)
ON_WM_PAINT()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_QUERYDRAGICON()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CAutorunDlg::CAutorunDlg(CWnd* pParent)
    : CDialog(IDD, pParent),
      m_pCanvas(NULL),
      m_pProduct1(NULL),
      m_pProduct2(NULL),
      m_pProduct3(NULL),
      m_pProduct4(NULL),
      m_pProduct5(NULL),
      m_pProduct6(NULL),
      m_pProduct7(NULL),
      m_pPartner(NULL),
      m_pExit(NULL),
      m_pProductExit(NULL),
      m_pMain(NULL),
      m_pInstall(NULL),
      m_nFarewellTicks(0),
      m_hIcon(LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(kIconResource))) {}

// After DestroyWindow the pointer is already NULL; this frees the canvas of a dialog that goes
// away without that call.
CAutorunDlg::~CAutorunDlg() {
    if (m_pCanvas != NULL) {
        delete m_pCanvas;
        m_pCanvas = NULL;
    }
}

BOOL CAutorunDlg::Create(LPCTSTR, LPCTSTR, DWORD, const RECT&, CWnd* pParentWnd, UINT, CCreateContext*) {
    return CDialog::Create(IDD, pParentWnd);
}

BOOL CAutorunDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    SendMessage(WM_SETICON, ICON_BIG, (LPARAM)m_hIcon);
    SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)m_hIcon);

    // The template's size is replaced; the border takes its pixel off the
    // client area.
    MoveWindow(0, 0, 640, 480, TRUE);
    CenterWindow();

    // The layout has to be filled before the canvas takes its background from it. The result is
    // not looked at: without a menu.ini the built-in layout stands.
    LoadMenuLayoutForLanguage(GetProgramDir(), GetUserMenuLanguage(), &m_layout);

    CRect rcCanvas(0, 0, MENU_WIDTH, MENU_HEIGHT);
    m_pCanvas = new CMenuCanvas(this, &rcCanvas);
    m_pCanvas->SetBackground(m_layout.m_strMain);
    CreateSprites();

    m_pCanvas->ShowWindow(SW_SHOW);
    ShowWindow(SW_SHOW);

    SetTimer(kTimerId, kTimerPeriodMs, NULL);
    Redraw();
    return TRUE;
}

// The background is restored first so that the sprites go over a fresh picture, and Paint comes
// last to show the finished one. While there is no canvas, before OnInitDialog makes it or after
// DestroyWindow deletes it, only the dialog's own pending paint is validated.
void CAutorunDlg::Redraw() {
    if (m_pCanvas != NULL) {
        m_pCanvas->RestoreBackground();
        m_pCanvas->DrawSprites();
    }
    // Validates whatever of the dialog itself waited to be painted.
    CPaintDC dc(this);
    if (m_pCanvas != NULL) {
        m_pCanvas->Paint();
    }
}

void CAutorunDlg::OnTimer(UINT_PTR) {
    CAutorunApp* pApp = App();
    if (pApp->m_bClosing == TRUE) {
        ++m_nFarewellTicks;
        if (m_nFarewellTicks == kFarewellTicks) {
            pApp->ExitMenu(FALSE);
        }
    }
    Redraw();
    Default();
}

void CAutorunDlg::OnPaint() {
    if (IsIconic()) {
        CPaintDC dc(this);
        SendMessage(WM_ICONERASEBKGND, (WPARAM)dc.GetSafeHdc(), 0);
        int cxIcon = GetSystemMetrics(SM_CXICON);
        int cyIcon = GetSystemMetrics(SM_CYICON);
        CRect rect;
        GetClientRect(&rect);
        // The added 1 rounds an odd remainder up: a client area 35 wide and an icon of 32 leave (3
        // + 1) / 2 = 2 pixels on the left.
        int x = (rect.Width() - cxIcon + 1) / 2;
        int y = (rect.Height() - cyIcon + 1) / 2;
        dc.DrawIcon(x, y, m_hIcon);
    } else {
        CPaintDC dc(this);
        CRect rect;
        GetClientRect(&rect);
        dc.FillRect(&rect, (HBRUSH)GetStockObject(WHITE_BRUSH));
    }
}

HCURSOR CAutorunDlg::OnQueryDragIcon() {
    return (HCURSOR)m_hIcon;
}

void CAutorunDlg::OnKeyDown(UINT nChar, UINT, UINT) {
    if (nChar == VK_ESCAPE) {
        App()->ExitMenu(TRUE);
        return;
    }
    Default();
}

BOOL CAutorunDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (nCode != CN_EVENT && nID == IDCANCEL) {
        // Cancel starts the farewell; the dialog's own cancel never ends it.
        App()->ExitMenu(TRUE);
        // TRUE says the command is handled, so the routing stops before CDialog::OnCancel.
        return TRUE;
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// The canvas goes first, while its parent window still exists, and its pointer is cleared so that
// neither a later Redraw nor the destructor touches a deleted object.
BOOL CAutorunDlg::DestroyWindow() {
    if (m_pCanvas != NULL) {
        m_pCanvas->DestroyWindow();
        delete m_pCanvas;
        m_pCanvas = NULL;
    }
    return CDialog::DestroyWindow();
}
