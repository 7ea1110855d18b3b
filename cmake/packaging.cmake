# The Debian package, made by CPack from the install rules: `cpack -G DEB` in a build folder
# (scripts/package.sh does it all). dpkg-shlibdeps computes the shared libraries' packages from
# the binary; the Qt platform plugins and the font that Qt loads at run time are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zekor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zekor-Team")
set(CPACK_PACKAGE_CONTACT "${ZEKOR_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "simulator of twisty puzzles (German user interface)")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZEKOR_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ZEKOR_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}
Zekor-Würfel shows a 2×2×2, 3×3×3 or 4×4×4 cube, or an octagonal prism, as a
3-D picture. Buttons turn single layers and the whole puzzle with a smooth
animation, count the turns, scramble the puzzle and play back the undoing of
every turn.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Added to what dpkg-shlibdeps finds: the X11 platform plugin, the font the window's layout is
# measured with, and Qt's German translations for the texts Qt itself puts in the window.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core, qt6-translations-l10n")
# Native Wayland; without it the program runs through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
