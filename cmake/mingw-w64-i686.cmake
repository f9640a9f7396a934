# Cross-compiling for 32-bit x86 Windows with Debian's mingw-w64 (package
# g++-mingw-w64-i686-win32): the real Windows headers and import libraries,
# windres for the resource script.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(mingw_prefix i686-w64-mingw32)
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
