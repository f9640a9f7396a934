// Starts a program and times how long its window takes to show exactly the
// reference picture on the X display, then reports the program's peak
// memory and ends it with SIGTERM.
//
// Usage: startup_probe REF.ppm X Y -- PROGRAM [ARGS...]
// Prints "startup_ms=N peak_kb=N"; exit status 1 when the pixels never
// matched within 20 s.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

double NowMs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// A binary PPM (P6, maxval 255) as 0x00RRGGBB pixels.
bool ReadPpm(const char* path, int* w, int* h, std::vector<uint32_t>* pixels) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> *w >> *h >> maxval;
    in.get();
    if (!in || magic != "P6" || maxval != 255 || *w <= 0 || *h <= 0) return false;
    std::vector<unsigned char> rgb(size_t(*w) * *h * 3);
    in.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size()));
    if (!in) return false;
    pixels->resize(size_t(*w) * *h);
    for (size_t i = 0; i < pixels->size(); ++i)
        (*pixels)[i] = (uint32_t(rgb[i * 3]) << 16) | (uint32_t(rgb[i * 3 + 1]) << 8) | rgb[i * 3 + 2];
    return true;
}

long PeakKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

bool Matches(Display* dpy, int x, int y, int w, int h, const std::vector<uint32_t>& want) {
    XImage* image =
        XGetImage(dpy, DefaultRootWindow(dpy), x, y, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    bool same = true;
    for (int row = 0; row < h && same; ++row)
        for (int col = 0; col < w && same; ++col)
            same = (XGetPixel(image, col, row) & 0xFFFFFF) == want[size_t(row) * w + col];
    XDestroyImage(image);
    return same;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6 || std::strcmp(argv[4], "--") != 0) {
        std::fprintf(stderr, "usage: %s REF.ppm X Y -- PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    int w = 0, h = 0;
    std::vector<uint32_t> want;
    if (!ReadPpm(argv[1], &w, &h, &want)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const double start = NowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[5], argv + 5);
        _exit(127);
    }
    double matched = -1;
    while (NowMs() - start < 20000) {
        if (Matches(dpy, x, y, w, h, want)) {
            matched = NowMs() - start;
            break;
        }
        if (waitpid(child, nullptr, WNOHANG) == child) break;
        usleep(1000);
    }
    usleep(500000);  // what the program does once it shows counts too
    const long peak = PeakKb(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(dpy);
    if (matched < 0) {
        std::fprintf(stderr, "the window never showed the reference picture\n");
        return 1;
    }
    std::printf("startup_ms=%.1f peak_kb=%ld\n", matched, peak);
    return 0;
}
