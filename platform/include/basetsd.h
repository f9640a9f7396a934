// Integers as wide as a pointer (basetsd.h). 64-bit data model as on Win64.
#ifndef AUTORUN_PLATFORM_BASETSD_H
#define AUTORUN_PLATFORM_BASETSD_H

#include <cstdint>

typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef ULONG_PTR DWORD_PTR;

#endif
