// Internal state of the windowing half: windows and their tree, classes,
// the queue, timers, focus and capture, icons, the keys and buttons held.
// One thread, so plain data; a session holds one (session.h).
#ifndef AUTORUN_PLATFORM_USER32_WINDOW_SYSTEM_H
#define AUTORUN_PLATFORM_USER32_WINDOW_SYSTEM_H

#include <windows.h>

#include <platform/backend.h>

#include "shared/handle_sequence.h"
#include "shared/rect_list.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace autorun::platform::win {

struct WindowClass {
    WNDCLASSA wc = {};
    std::string name;
    ATOM atom = 0;
};

struct Window {
    HWND hwnd = nullptr;
    const WindowClass* cls = nullptr;
    DWORD style = 0;
    DWORD ex_style = 0;
    HWND parent = nullptr;  // the desktop for top-level windows; NULL only for the desktop
    HWND owner = nullptr;
    std::vector<HWND> children;   // bottom of the z-order first
    RECT rect = {0, 0, 0, 0};     // window rectangle, in the parent's client coordinates
    RECT restore = {0, 0, 0, 0};  // rectangle before minimising
    std::string text;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    LONG_PTR id = 0;
    LONG_PTR user = 0;
    std::vector<uint8_t> extra;  // cbWndExtra bytes (the dialog fields live here)
    HICON big_icon = nullptr;
    HICON small_icon = nullptr;
    RectList update;  // client coordinates
    bool erase = false;
    bool internal_paint = false;
    bool destroying = false;
    bool is_dialog = false;
    INT_PTR dialog_result = 0;
};

struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT period = 0;
    TIMERPROC proc = nullptr;
    uint64_t due = 0;
};

struct Icon {
    std::vector<IconImage> images;
    CursorShape cursor = CursorShape::Arrow;
    bool is_cursor = false;
};

struct State {
    std::map<uintptr_t, std::unique_ptr<Window>> windows;
    std::map<std::string, std::unique_ptr<WindowClass>> classes;  // key: lower-case name
    ATOM next_atom = 0xC000;
    HWND desktop = nullptr;
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    std::deque<MSG> posted;
    std::deque<InputEvent> raw_input;  // turned into messages one by one, as they are reached
    std::deque<MSG> input;
    bool quit = false;
    int quit_code = 0;
    std::vector<Timer> timers;
    UINT_PTR next_thread_timer = 1;
    std::map<uintptr_t, std::unique_ptr<Icon>> icons;
    std::map<uintptr_t, HICON> resource_icons;      // shared icons and cursors, by what they were loaded from
    std::map<uintptr_t, uint64_t> desktop_windows;  // other processes' windows FindWindow gave, by handle
    HCURSOR cursor = nullptr;
    POINT cursor_pos = {0, 0};
    WPARAM buttons = 0;  // MK_ flags of the buttons held
    bool shift_down = false;
    bool control_down = false;
    // The last left press, for double clicks.
    HWND last_click_hwnd = nullptr;
    uint64_t last_click_time = 0;
    POINT last_click_pt = {0, 0};
    bool last_click_valid = false;
    int last_click_button = 0;
    LONG last_message_time = 0;
    DWORD last_message_pos = 0;
    HBRUSH desktop_brush = nullptr;
    // Set by CreateDialogParam for the window it is creating.
    bool creating_dialog = false;
    DLGPROC creating_dialog_proc = nullptr;
};

// The current session's windowing state.
State& WindowSystem();
Backend* InstalledBackend();  // NULL before a backend is installed
uint64_t Now();

Window* Find(HWND hwnd);
// SetForegroundWindow for another process's window that FindWindow gave.
bool RaiseDesktopWindow(HWND hwnd);
const WindowClass* FindClass(LPCSTR name);
void WriteExtra(Window* w, int offset, LONG_PTR value);
LONG_PTR ReadExtra(const Window* w, int offset);
Window* Desktop();
bool IsTopLevel(const Window* w);  // a child of the desktop
HWND TopLevelOf(HWND hwnd);
bool IsVisibleChain(const Window* w);  // WS_VISIBLE on the window and every ancestor

// Geometry in screen coordinates.
RECT WindowScreenRect(const Window* w);
RECT ClientScreenRect(const Window* w);
RECT ClientRectLocal(const Window* w);  // (0, 0, width, height)
POINT ClientOrigin(const Window* w);
int BorderWidth(const Window* w);

// What of `screen_rect` the window may draw on: inside every ancestor's
// client area, not under windows stacked above it (top-level windows, and
// children with WS_CLIPSIBLINGS), and, with clip_children, not over its
// visible children.
RectList VisibleRects(const Window* w, const RECT& screen_rect, bool clip_children);

// Update regions.
void InvalidateClient(Window* w, const RECT* client_rect, bool erase, bool children, bool all_children);
void ValidateClient(Window* w, const RECT* client_rect);
// Invalidates, with erase, what `screen_rect` covers on `w` and its descendants.
void InvalidateTree(Window* w, const RECT& screen_rect);
// A window went away from `screen_rect`: the parent and the siblings below
// it repaint that area.
void InvalidateUncovered(HWND hwnd, const RECT& screen_rect);
void DrawBorder(Window* w);
void DrawBordersIn(Window* root, const RECT& screen_rect);
bool NeedsPaint(const Window* w);

// Top-level windows tell the backend when anything it shows changes.
void NotifyTopLevel(HWND hwnd);
// On a sparse screen, the pixels kept follow the box around the visible
// top-level windows; called whenever one is placed, shown, hidden or
// destroyed, before anything is drawn at its new place.
void StoreTopLevels();

bool PeekInternal(MSG* out, HWND filter, UINT lo, UINT hi, bool remove);
void PostInternal(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
void QueueInputEvent(const InputEvent& event);
// Earliest due time of any timer; UINT64_MAX when there is none.
uint64_t NextTimerDue();
// Lets the backend wait until `deadline` or an input event, which is queued.
void WaitForInput(uint64_t deadline);
void KillWindowTimers(HWND hwnd);
// Finds a due timer matching the filter; with remove, re-arms it.
bool TakeTimerMessage(HWND filter, bool remove, MSG* msg);
bool IsLiveTimerProc(HWND hwnd, UINT_PTR id, TIMERPROC proc);

// Dialog template base units: MS Sans Serif 8 measures 6 by 13 pixels.
constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;

void ActivateNextTopLevel(HWND leaving);
void RegisterSystemClasses();
HWND FirstVisibleTopLevel();
// The deepest visible, enabled window under a screen point (the desktop at least).
HWND WindowAtScreenPoint(POINT pt);

}  // namespace autorun::platform::win

#endif
