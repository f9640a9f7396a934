#include "x11_desktop.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace autorun::platform::sdl {

namespace {

// The property our windows carry: their Win32 class name, as STRING.
constexpr const char* kClassProperty = "_AUTORUN_WINDOW_CLASS";

bool SameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A connection of our own, so that a window of another process that goes
// away while it is looked at is an ignored error rather than SDL's.
class Connection {
public:
    Connection() : display_(XOpenDisplay(nullptr)) {
        if (display_ != nullptr) previous_ = XSetErrorHandler(Ignore);
    }
    ~Connection() {
        if (display_ == nullptr) return;
        XSync(display_, False);
        XSetErrorHandler(previous_);
        XCloseDisplay(display_);
    }
    Display* get() const { return display_; }

private:
    static int Ignore(Display*, XErrorEvent*) { return 0; }
    Display* display_;
    int (*previous_)(Display*, XErrorEvent*) = nullptr;
};

// A property's bytes (format 8) or 32-bit items (format 32, as longs).
bool ReadProperty(Display* d, ::Window w, const char* name, Atom type, std::vector<unsigned char>* bytes,
                  std::vector<unsigned long>* items = nullptr) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 4096, False, type, &actual, &format, &count,
                           &after, &data) != Success ||
        data == nullptr) {
        return false;
    }
    const bool ok = actual == type && ((format == 8 && bytes) || (format == 32 && items));
    if (ok && format == 8) bytes->assign(data, data + count);
    if (ok && format == 32) {
        const unsigned long* longs = reinterpret_cast<const unsigned long*>(data);
        items->assign(longs, longs + count);
    }
    XFree(data);
    return ok;
}

std::string Title(Display* d, ::Window w) {
    std::vector<unsigned char> bytes;
    if (ReadProperty(d, w, "_NET_WM_NAME", XInternAtom(d, "UTF8_STRING", False), &bytes) ||
        ReadProperty(d, w, "WM_NAME", XA_STRING, &bytes)) {
        return std::string(bytes.begin(), bytes.end());
    }
    return std::string();
}

// The top-level windows: the window manager's list of clients, or the
// root's children where no window manager keeps one.
std::vector<::Window> TopLevels(Display* d) {
    const ::Window root = DefaultRootWindow(d);
    std::vector<unsigned long> clients;
    if (ReadProperty(d, root, "_NET_CLIENT_LIST", XA_WINDOW, nullptr, &clients) && !clients.empty())
        return std::vector<::Window>(clients.begin(), clients.end());
    ::Window root_back = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    std::vector<::Window> out;
    if (XQueryTree(d, root, &root_back, &parent, &children, &count) && children != nullptr) {
        out.assign(children, children + count);
        XFree(children);
    }
    return std::vector<::Window>(out.rbegin(), out.rend());  // the top of the stack first
}

}  // namespace

std::string X11DesktopName() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* display = std::getenv("DISPLAY");
    if (driver == nullptr || std::strcmp(driver, "x11") != 0 || display == nullptr) return std::string();
    std::string name = display;
    if (name.compare(0, 5, "unix:") == 0) name.erase(0, 4);  // the local socket, as ":N" names it
    const size_t colon = name.rfind(':'), dot = name.find('.', colon == std::string::npos ? 0 : colon);
    if (dot != std::string::npos) name.erase(dot);  // the screen: one desktop has them all
    return "x11:" + name;
}

void TagX11Window(SDL_Window* window, const std::string& class_name) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* d = info.info.x11.display;
    XChangeProperty(d, info.info.x11.window, XInternAtom(d, kClassProperty, False), XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(class_name.data()),
                    static_cast<int>(class_name.size()));
    XFlush(d);
}

uint64_t FindX11Window(const std::string& class_name, const std::string* title) {
    Connection connection;
    Display* d = connection.get();
    if (d == nullptr) return 0;
    for (::Window w : TopLevels(d)) {
        std::vector<unsigned long> pid;
        if (ReadProperty(d, w, "_NET_WM_PID", XA_CARDINAL, nullptr, &pid) && pid.size() == 1 &&
            pid[0] == static_cast<unsigned long>(getpid())) {
            continue;  // this process's windows are the layer's to find
        }
        if (!class_name.empty()) {
            std::vector<unsigned char> cls;
            if (!ReadProperty(d, w, kClassProperty, XA_STRING, &cls) ||
                !SameText(std::string(cls.begin(), cls.end()), class_name)) {
                continue;
            }
        }
        if (title != nullptr && !SameText(Title(d, w), *title)) continue;
        return w;
    }
    return 0;
}

bool RaiseX11Window(uint64_t window) {
    Connection connection;
    Display* d = connection.get();
    if (d == nullptr || window == 0) return false;
    const ::Window w = static_cast<::Window>(window);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(d, w, &attributes)) return false;
    std::vector<unsigned long> manager;
    if (ReadProperty(d, DefaultRootWindow(d), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, nullptr, &manager) &&
        !manager.empty()) {
        // A window manager activates (and raises) on request.
        XEvent event;
        std::memset(&event, 0, sizeof event);
        event.xclient.type = ClientMessage;
        event.xclient.window = w;
        event.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = 1;  // from an application
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    } else if (attributes.map_state == IsViewable) {
        // Without one, the window is raised and given the input here.
        XRaiseWindow(d, w);
        XSetInputFocus(d, w, RevertToParent, CurrentTime);
    }
    return true;
}

}  // namespace autorun::platform::sdl
