# Cross-compiling for 32-bit x86 Windows with Debian's mingw-w64 (package
# g++-mingw-w64-i686-win32): the disc's AUTORUN.EXE, which every Windows
# runs.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(mingw_prefix i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
