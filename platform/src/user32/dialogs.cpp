// Modeless dialog boxes from templates, DefDlgProc and the dialog manager's
// keyboard handling. Dialog units are converted with the base units of the
// template font, MS Sans Serif 8: 6 by 13 pixels (x * 6 / 4, y * 13 / 8).
#include <platform/resources.h>

#include "shared/session.h"
#include "user32/window_create.h"
#include "user32/window_system.h"

using namespace autorun::platform;
using namespace autorun::platform::win;

namespace {

constexpr DWORD kErrorControlIdNotFound = 1421;

// Dialog template base units: MS Sans Serif 8 measures 6 by 13 pixels.
constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;

int Round(long v, int div) {
    return static_cast<int>(v >= 0 ? (v + div / 2) / div : -((-v + div / 2) / div));
}
int DluX(int v) {
    return Round(static_cast<long>(v) * kBaseUnitX, 4);
}
int DluY(int v) {
    return Round(static_cast<long>(v) * kBaseUnitY, 8);
}

}  // namespace

HWND WINAPI CreateDialogParamA(HINSTANCE instance, LPCSTR template_name, HWND parent, DLGPROC proc,
                               LPARAM param) {
    State& s = WindowSystem();
    const DialogTemplateResource* t = FindDialogTemplate(template_name);
    if (!t) {
        SetLastError(ERROR_RESOURCE_NOT_FOUND);
        return nullptr;
    }
    if (!CurrentBackend()) return nullptr;
    const bool visible = (t->style & WS_VISIBLE) != 0;
    const DWORD style = static_cast<DWORD>(t->style) & ~WS_VISIBLE;
    // The template gives the client size; the frame comes on top of it.
    const int frame = (style & (WS_BORDER | WS_DLGFRAME)) ? 2 : 0;
    int x = DluX(t->x), y = DluY(t->y);
    const int cx = DluX(t->cx) + frame, cy = DluY(t->cy) + frame;
    if (!(style & WS_CHILD) && parent) {
        // Popup dialogs are placed relative to the owner's client area.
        POINT o = {0, 0};
        ClientToScreen(parent, &o);
        x += o.x;
        y += o.y;
    }
    if (t->style & DS_CENTER) {
        const Screen& sc = *CurrentScreen();
        x = (sc.width - cx) / 2;
        y = (sc.height - cy) / 2;
    }
    s.creating_dialog = true;
    s.creating_dialog_proc = proc;
    HWND h =
        CreateWindowExA(t->ex_style, t->class_name ? t->class_name : WC_DIALOG, t->caption ? t->caption : "",
                        style, x, y, cx, cy, parent, nullptr, instance, nullptr);
    s.creating_dialog = false;
    s.creating_dialog_proc = nullptr;
    if (!h) return nullptr;
    const LRESULT focus_default = SendMessageA(h, WM_INITDIALOG, 0, param);
    if (!IsWindow(h)) return nullptr;
    if (focus_default) SetFocus(h);  // no controls: the dialog itself takes the focus
    if (visible) ShowWindow(h, SW_SHOWNORMAL);
    if ((t->style & DS_SETFOREGROUND) && IsWindow(h)) SetForegroundWindow(h);
    return IsWindow(h) ? h : nullptr;
}

LRESULT WINAPI DefDlgProcA(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    Window* w = FindWindowByHandle(dlg);
    if (!w) return 0;
    auto proc = reinterpret_cast<DLGPROC>(ReadExtra(w, DWLP_DLGPROC));
    if (proc) {
        WriteExtra(w, DWLP_MSGRESULT, 0);
        const INT_PTR handled = proc(dlg, msg, wp, lp);
        if (!(w = FindWindowByHandle(dlg))) return handled;
        if (handled) {
            switch (msg) {
            case WM_INITDIALOG:
            case WM_QUERYDRAGICON:
                return handled;  // these return the procedure's own result
            default:
                return ReadExtra(w, DWLP_MSGRESULT);
            }
        }
    }
    switch (msg) {
    case WM_INITDIALOG:
        return FALSE;
    case WM_CLOSE:
        // Closing a dialog means cancelling it; the dialog decides what that does.
        PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0),
                     reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDCANCEL)));
        return 0;
    case WM_SETFOCUS:
        return 0;
    default:
        return DefWindowProcA(dlg, msg, wp, lp);
    }
}

BOOL WINAPI IsDialogMessageA(HWND dlg, LPMSG msg) {
    if (!msg || !FindWindowByHandle(dlg)) return FALSE;
    if (msg->hwnd != dlg && !IsChild(dlg, msg->hwnd)) return FALSE;
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN)) {
        const LRESULT code =
            SendMessageA(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
        if (!(code & DLGC_WANTALLKEYS)) {
            const int id = msg->wParam == VK_ESCAPE ? IDCANCEL : IDOK;
            SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, 0), reinterpret_cast<LPARAM>(GetDlgItem(dlg, id)));
            return TRUE;
        }
    }
    TranslateMessage(msg);
    DispatchMessageA(msg);
    return TRUE;
}

BOOL WINAPI EndDialog(HWND dlg, INT_PTR result) {
    Window* w = FindWindowByHandle(dlg);
    if (!w) return FALSE;
    w->dialog_result = result;
    // A modeless dialog is only hidden; its owner destroys it.
    ShowWindow(dlg, SW_HIDE);
    return TRUE;
}

HWND WINAPI GetDlgItem(HWND dlg, int id) {
    Window* w = FindWindowByHandle(dlg);
    if (w) {
        for (HWND c : w->children) {
            Window* cw = FindWindowByHandle(c);
            if (cw && cw->id == id) return c;
        }
    }
    SetLastError(kErrorControlIdNotFound);
    return nullptr;
}

LONG WINAPI GetDialogBaseUnits(void) {
    return MAKELONG(kBaseUnitX, kBaseUnitY);
}
