// Driving the message loop from tests that have no program's own loop to
// run: everything due now, or a span of the backend's time.
#ifndef AUTORUN_TESTS_SUPPORT_MESSAGE_LOOP_H
#define AUTORUN_TESTS_SUPPORT_MESSAGE_LOOP_H

#include <cstdint>

namespace autorun::test {

// Dispatches everything available now, paints and due timers included,
// without letting time pass. True when WM_QUIT was taken.
bool PumpMessages();
// Lets `ms` of the backend's time pass while dispatching, timers firing on
// the way. True when WM_QUIT was taken (it stops there).
bool RunFor(uint64_t ms);

}  // namespace autorun::test

#endif
