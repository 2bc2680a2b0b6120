# Cross-building for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64):
#   cmake -S . -B build-windows --toolchain cmake/mingw-w64-x86_64.cmake -DWENDLOW_CORE_ONLY=ON
# The programs it makes run here under wine, which CMake then uses to list GoogleTest cases.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(WENDLOW_MINGW x86_64-w64-mingw32)
# Debian's alternatives pick the win32 or posix thread model; the -posix compilers are always there.
find_program(CMAKE_CXX_COMPILER NAMES ${WENDLOW_MINGW}-g++-posix ${WENDLOW_MINGW}-g++ REQUIRED)
# GoogleTest's own project asks for C as well.
find_program(CMAKE_C_COMPILER NAMES ${WENDLOW_MINGW}-gcc-posix ${WENDLOW_MINGW}-gcc REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${WENDLOW_MINGW}-windres REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${WENDLOW_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained .exe each: no mingw runtime DLLs to find at run time.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(WENDLOW_WINE NAMES wine)
if(WENDLOW_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${WENDLOW_WINE})
endif()
