// The libFuzzer entry point of every target.
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzOneInput(data, size);
    return 0;
}
