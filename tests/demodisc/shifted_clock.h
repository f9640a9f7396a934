// A clock of one thread's own: while a ShiftedClock lives, the calendar and
// the clocks the thread reads (time, gettimeofday, clock_gettime) tell a time
// that many seconds later. Two runs at the same moment, one of them shifted,
// still see different times, as two runs one after the other do.
#ifndef AUTORUN_TESTS_DEMODISC_SHIFTED_CLOCK_H
#define AUTORUN_TESTS_DEMODISC_SHIFTED_CLOCK_H

namespace autorun::test {

class ShiftedClock {
public:
    explicit ShiftedClock(long seconds);
    ~ShiftedClock();
    ShiftedClock(const ShiftedClock&) = delete;
    ShiftedClock& operator=(const ShiftedClock&) = delete;
};

}  // namespace autorun::test

#endif
