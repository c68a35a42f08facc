# The Windows cross builds, shared by scripts/test-windows and scripts/package-windows.
# Sourced, not run. Each function configures and builds one folder; the output goes to
# the caller.
#   i686:   the 32-bit plugin the simulator loads, and its static check (win32 threads,
#           no runtime DLL).
#   x86_64: the plugin, the host simulator, the Qt-free core and its tests, and
#           TelvaneScreen.exe on Qt for Windows (scripts/build-qt-windows), with the art
#           drawn by the native build's renderer, the session store on SQLite
#           (scripts/build-sqlite-windows) and the team view on libmosquitto with
#           OpenSSL (scripts/build-mosquitto-windows); wine64 runs its tests.

windows_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# configure_and_build_i686 BUILD [TARGET...]: everything, or only the targets named.
configure_and_build_i686() {
  local build=$1 targets=()
  shift
  if (($#)); then targets=(--target "$@"); fi
  cmake -S "$windows_root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$windows_root/cmake/toolchains/mingw-i686.cmake" &&
    cmake --build "$build" -j "$(nproc)" "${targets[@]}"
}

# Needs the native build (for its art renderer) in $TELVANE_BUILD_DIR or build/.
configure_and_build_x86_64() {
  local build=$1 qt sqlite mosquitto native art
  native=${TELVANE_BUILD_DIR:-$windows_root/build}
  art=$native/assets/telvane_art
  if [[ ! -x $art ]]; then
    echo "the native build's $art is missing: run scripts/build first" >&2
    return 1
  fi
  qt=$("$windows_root/scripts/build-qt-windows" | tail -n 1) || return 1
  sqlite=$("$windows_root/scripts/build-sqlite-windows" | tail -n 1) || return 1
  mosquitto=$("$windows_root/scripts/build-mosquitto-windows" | tail -n 1) || return 1
  # Qt's own toolchain file finds Qt for Windows and its host tools (moc, rcc from the
  # native Qt), and chains to ours for the compilers and the emulator.
  cmake -S "$windows_root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$windows_root/cmake/toolchains/mingw-x86_64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DTELVANE_ART_TOOL="$art" -DTELVANE_SQLITE_WINDOWS="$sqlite" \
    -DTELVANE_MOSQUITTO_WINDOWS="$mosquitto" &&
    cmake --build "$build" -j "$(nproc)"
}
