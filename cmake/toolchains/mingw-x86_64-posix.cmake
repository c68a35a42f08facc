# Cross build for 64-bit Windows with MinGW-w64's posix-thread compilers (package
# g++-mingw-w64-x86-64-posix): Qt and everything linked against it. Qt needs the posix
# thread model (std::mutex and friends); the win32 model lacks them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(TELVANE_MINGW_TRIPLE x86_64-w64-mingw32)
set(TELVANE_MINGW_THREADS posix)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
