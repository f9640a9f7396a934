// Internal state of the windowing half: windows and their tree, classes,
// the queue, timers, focus and capture, icons, the keys and buttons held.
// One thread, so plain data; a session holds one (session.h). The functions
// over it are declared by the header of the file that implements them
// (window_create.h, window_geometry.h, window_show.h, paint.h, ...).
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

}  // namespace autorun::platform::win

#endif
