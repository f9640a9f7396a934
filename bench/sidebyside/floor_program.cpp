// The floor of an idle menu's own design: a process that wakes on an
// absolute 100 ms timer and does the least a tick must, restoring two
// 640 x 480 8-bit buffers from the background and comparing one with what
// was shown. No window, no event loop; it runs until a signal ends it.
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void Stop(int) {
    g_stop = 1;
}

}  // namespace

int main() {
    std::signal(SIGTERM, Stop);
    std::signal(SIGINT, Stop);
    constexpr size_t kBytes = size_t(640) * 480;
    std::vector<uint8_t> background(kBytes, 7), scene(kBytes), clean(kBytes), shown(kBytes, 7);
    timespec next;
    clock_gettime(CLOCK_MONOTONIC, &next);
    long differing = 0;
    while (!g_stop) {
        next.tv_nsec += 100 * 1000 * 1000;
        if (next.tv_nsec >= 1000 * 1000 * 1000) {
            next.tv_nsec -= 1000 * 1000 * 1000;
            ++next.tv_sec;
        }
        if (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) != 0) continue;
        std::memcpy(scene.data(), background.data(), kBytes);
        std::memcpy(clean.data(), background.data(), kBytes);
        if (std::memcmp(scene.data(), shown.data(), kBytes) != 0) ++differing;
        asm volatile("" : : "r"(scene.data()), "r"(clean.data()) : "memory");
    }
    std::printf("ticks that differed: %ld\n", differing);
    return 0;
}
