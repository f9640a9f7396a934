# What both mingw-w64 toolchain files share, given mingw_prefix (the
# compilers' target triplet): the real Windows headers and import
# libraries, windres for the resource script.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-win32)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-win32)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ and C run times linked in, so that the program needs only the
# system's own DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# A release build for the disc carries no symbol tables.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT -s)
