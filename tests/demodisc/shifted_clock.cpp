// The clock functions of the C library, defined in the test program so that
// every call in the process comes here; each adds the calling thread's
// shift to what the library's own function tells.
#include "shifted_clock.h"

#include <dlfcn.h>
#include <sys/time.h>

#include <ctime>

namespace {

thread_local long shift = 0;

template <typename F>
F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

namespace autorun::test {

ShiftedClock::ShiftedClock(long seconds) {
    shift = seconds;
}

ShiftedClock::~ShiftedClock() {
    shift = 0;
}

}  // namespace autorun::test

extern "C" {

int clock_gettime(clockid_t clock, timespec* now) noexcept {
    static const auto real = Next<int (*)(clockid_t, timespec*)>("clock_gettime");
    const int result = real(clock, now);
    if (result == 0) now->tv_sec += shift;
    return result;
}

int gettimeofday(timeval* __restrict now, void* __restrict zone) noexcept {
    static const auto real = Next<int (*)(timeval*, void*)>("gettimeofday");
    const int result = real(now, zone);
    if (result == 0) now->tv_sec += shift;
    return result;
}

time_t time(time_t* now) noexcept {
    static const auto real = Next<time_t (*)(time_t*)>("time");
    const time_t result = real(nullptr) + shift;
    if (now) *now = result;
    return result;
}

}  // extern "C"
