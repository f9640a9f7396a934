// Device contexts and GDI objects.
#ifndef AUTORUN_FRAMEWORK_AFX_CDC_H
#define AUTORUN_FRAMEWORK_AFX_CDC_H

#include <afx/base.h>

class CWnd;

class CGdiObject : public CObject {
public:
    CGdiObject() : m_hObject(NULL) {}
    ~CGdiObject() override;  // deletes the object it holds

    HGDIOBJ m_hObject;
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    BOOL DeleteObject();
};

class CPalette : public CGdiObject {
public:
    CPalette() = default;
    static CPalette* PASCAL FromHandle(HPALETTE hPalette);  // a lasting wrapper

    BOOL CreatePalette(LPLOGPALETTE lpLogPalette);
    operator HPALETTE() const { return (HPALETTE)m_hObject; }
    int GetEntryCount();
    UINT GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const;
    UINT SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors);
    UINT GetNearestPaletteIndex(COLORREF crColor) const;
    BOOL ResizePalette(UINT nNumEntries);
};

class CDC : public CObject {
public:
    CDC() : m_hDC(NULL) {}
    ~CDC() override;  // deletes a DC this object created (CreateCompatibleDC)

    HDC m_hDC;
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    static CDC* PASCAL FromHandle(HDC hDC);  // a wrapper that lives until ReleaseDC/DeleteDC
    BOOL Attach(HDC hDC);
    HDC Detach();

    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();

    CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
    UINT RealizePalette();
    HGDIOBJ SelectObject(HGDIOBJ hObject);
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
    void FillRect(LPCRECT lpRect, HBRUSH hBrush);
    BOOL DrawIcon(int x, int y, HICON hIcon);
    int GetDeviceCaps(int nIndex) const;

private:
    bool m_bCreated = false;
};

// BeginPaint in the constructor, EndPaint in the destructor.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps;

protected:
    HWND m_hWnd;
};

// GetDC in the constructor, ReleaseDC in the destructor.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};

#endif
