// The seam between the windowing half (windows, paint, icons) and the GDI
// half (DCs, palettes, DIB sections, BitBlt) of the Win32 layer.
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

// ---- implemented by the GDI half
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

// ---- implemented by the windowing half
// The image of an icon handle closest to the size asked for; NULL for an
// unknown handle.
const IconImage* IconImageFromHandle(HICON icon, int preferred_size);

}  // namespace autorun::platform

#endif
