# Cross build for 32-bit Windows with Debian's MinGW-w64 (package g++-mingw-w64-i686-win32):
# the plugin as the real simulator loads it. Nothing built here runs on this machine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(TELVANE_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
