// FillRect and DrawIcon, USER32's drawing, done by the GDI half's fills.
#include "gdi32/gdi_internal.h"
#include "user32/icons.h"

using namespace autorun::platform;

int WINAPI FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
    return lprc ? FillWithBrush(hDC, *lprc, hbr) : 0;
}

BOOL WINAPI DrawIcon(HDC hDC, int X, int Y, HICON hIcon) {
    return DrawIconImage(hDC, X, Y, IconImageFromHandle(hIcon, 32));
}
