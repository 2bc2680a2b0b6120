# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-building for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64):
#   cmake -S . -B build-windows --toolchain cmake/mingw-w64-x86_64.cmake
# The game needs the static Qt that scripts/build-windows.sh makes; without it only the core
# builds (-DWENDLOW_CORE_ONLY=ON). The programs run here under wine.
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

# The static Qt for mingw-w64, kept outside the build trees by scripts/build-windows.sh:
# WENDLOW_QT_MINGW_DIR (variable or environment), else the user's cache folder named after the
# host's Qt version. Qt's moc, rcc and uic are the host's own, of that same version.
file(GLOB wendlow_host_qt_version
  /usr/lib/*/cmake/Qt6/Qt6ConfigVersionImpl.cmake /usr/lib/cmake/Qt6/Qt6ConfigVersionImpl.cmake)
if(wendlow_host_qt_version)
  list(GET wendlow_host_qt_version 0 wendlow_host_qt_version)
  get_filename_component(wendlow_host_qt_cmake "${wendlow_host_qt_version}" DIRECTORY)
  get_filename_component(wendlow_host_qt_cmake "${wendlow_host_qt_cmake}" DIRECTORY)
  file(STRINGS "${wendlow_host_qt_version}" wendlow_host_qt_version
    REGEX "^set\\(PACKAGE_VERSION \"[0-9.]+\"\\)")
  string(REGEX REPLACE ".*\"([0-9.]+)\".*" "\\1" wendlow_host_qt_version "${wendlow_host_qt_version}")
endif()
if(NOT DEFINED WENDLOW_QT_MINGW_DIR)
  if(NOT "$ENV{WENDLOW_QT_MINGW_DIR}" STREQUAL "")
    set(WENDLOW_QT_MINGW_DIR "$ENV{WENDLOW_QT_MINGW_DIR}")
  elseif(wendlow_host_qt_version)
    if(NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
      set(wendlow_cache "$ENV{XDG_CACHE_HOME}")
    else()
      set(wendlow_cache "$ENV{HOME}/.cache")
    endif()
    set(WENDLOW_QT_MINGW_DIR "${wendlow_cache}/wendlow/qt6-mingw-${wendlow_host_qt_version}")
  endif()
endif()
if(WENDLOW_QT_MINGW_DIR AND EXISTS "${WENDLOW_QT_MINGW_DIR}/lib/cmake/Qt6/Qt6Config.cmake")
  list(APPEND CMAKE_FIND_ROOT_PATH "${WENDLOW_QT_MINGW_DIR}")
  set(QT_HOST_PATH /usr)
  set(QT_HOST_PATH_CMAKE_DIR "${wendlow_host_qt_cmake}")
endif()

find_program(WENDLOW_WINE NAMES wine)
if(WENDLOW_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${WENDLOW_WINE})
endif()
