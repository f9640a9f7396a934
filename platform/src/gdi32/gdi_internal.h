// What the GDI half (DCs, palettes, DIB sections, BitBlt) offers the
// windowing half (windows, paint, icons) beyond the GDI32 API: window DCs,
// the fills behind FillRect, DrawIcon and window borders, and the system
// palette a new session starts with.
#ifndef AUTORUN_PLATFORM_GDI32_GDI_INTERNAL_H
#define AUTORUN_PLATFORM_GDI32_GDI_INTERNAL_H

#include <windows.h>

#include <platform/backend.h>

#include <vector>

namespace autorun::platform {

// Where a window's device context draws: the screen, offset and clipped.
struct DrawTarget {
    HWND hwnd = nullptr;     // the window the DC belongs to; NULL for the desktop
    POINT origin = {0, 0};   // screen position of the DC's (0, 0)
    std::vector<RECT> clip;  // screen rectangles drawing may touch; may overlap
};

// A new DC drawing on the screen through `target`.
HDC CreateWindowDC(const DrawTarget& target);
// Frees a DC made by CreateWindowDC (ReleaseDC, EndPaint).
void DestroyWindowDC(HDC hdc);
// The window a DC from CreateWindowDC belongs to (NULL otherwise).
HWND WindowOfDC(HDC hdc);
// Fills a screen rectangle (already clipped by the caller) with a colour
// in the screen's own form, and presents it. Used for window borders.
void FillScreenRect(const RECT& screen_rect, COLORREF color);
// Shows a new session's system palette (the static colours) on a palette
// display; called when a backend is installed.
void ShowSystemPaletteOn(Screen& screen);
// The colour a stock or solid brush paints with; FALSE for NULL_BRUSH or
// a handle that is no brush.
BOOL BrushColor(HBRUSH brush, COLORREF* color);
// FillRect's fill of a rectangle in the DC's coordinates.
int FillWithBrush(HDC hdc, const RECT& rect, HBRUSH brush);
// DrawIcon's drawing of an icon's image with its top left at (x, y) of the
// DC; FALSE for a NULL or empty image.
BOOL DrawIconImage(HDC hdc, int x, int y, const IconImage* image);

}  // namespace autorun::platform

#endif
