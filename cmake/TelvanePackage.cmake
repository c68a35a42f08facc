# The Debian package of the install tree: cpack -G DEB in the build folder makes
# telvane_<version>_<arch>.deb. It installs under /usr; dpkg-shlibdeps declares the
# libraries the program and the plugin link (Qt 6, which brings the X11 platform and the
# GIF and JPEG readers), and the fonts the window asks for are declared here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME telvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Telvane developers <telvane@example.org>" CACHE STRING
    "Maintainer field of the Debian package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rFactor telemetry on a second screen")
set(CPACK_PACKAGE_DESCRIPTION "TelvaneScreen shows the live data of the player's car in rFactor (engine
speed and gear, speed, pedals, temperatures, tyres, brakes, fuel, lap times and position)
with alarm colours, in metric or imperial units and eight languages, and relays it over
TCP to a copy on another PC. The package also holds TelvanePluginEasy, the plugin that
publishes the simulator's telemetry, built for Linux.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Every text falls back to DejaVu Sans (screen/ui/FontSubstitutions.cpp); the others are
# the first choices of the panel's typefaces.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# libsecret is loaded when the desktop's keyring is asked for (screen/core/DesktopKeyring.h);
# without it the team password is kept in a private file.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, fonts-roboto-unhinted, fonts-comic-neue, libsecret-1-0")
include(CPack)
