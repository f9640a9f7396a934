// What every fuzz target provides, and what it asserts about the result of
// an input: a broken promise aborts, which libFuzzer and the seed replay
// both report.
#ifndef AUTORUN_FUZZ_FUZZ_CHECK_H
#define AUTORUN_FUZZ_FUZZ_CHECK_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Runs one input through the reader under test, checking its promises on
// the way; true when the reader accepted the input. The libFuzzer entry
// (fuzz_entry.cpp) and the seed replay (replay_main.cpp) both call it.
bool FuzzOneInput(const uint8_t* data, size_t size);

#define FUZZ_CHECK(condition)                                                                       \
    do {                                                                                            \
        if (!(condition)) {                                                                         \
            std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                           \
        }                                                                                           \
    } while (0)

#endif
