# Cross build of ZORB for 32-bit Windows (the release's ZORB.EXE, which runs
# on 32- and 64-bit Windows alike) with Debian's mingw-w64 (posix threads):
#   cmake -S . -B build-win32 -G Ninja
#   -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake
set(ZORB_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
