# Cross build for 64-bit Windows: the plugin, the host simulator and, on Qt for Windows,
# the display program, with their tests, which wine64 runs here as the emulator. The
# posix-thread compilers, like the Qt it links against.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-x86_64-posix.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../wine64-run)
