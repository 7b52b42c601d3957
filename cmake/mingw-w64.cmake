# Cross build of ZORB for 64-bit Windows with Debian's mingw-w64 (posix
# threads): cmake -S . -B build-win -G Ninja
#   -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set(ZORB_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
