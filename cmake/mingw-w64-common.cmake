# What both Windows cross builds share; the toolchain file that includes it
# names the target first: ZORB_MINGW_TRIPLE (x86_64-w64-mingw32 or
# i686-w64-mingw32) and CMAKE_SYSTEM_PROCESSOR.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${ZORB_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZORB_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZORB_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZORB_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained ZORB.EXE: no mingw runtime DLL has to be found beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
