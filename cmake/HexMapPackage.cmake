# SPDX-License-Identifier: MIT
# One Debian package, hexmap_<version>_amd64.deb, with everything a user and
# a developer install: the library, hexmap-editor and hexmap-render, the QML
# module and the Designer plugin where Qt looks for them, the headers and the
# CMake package, and the editor's desktop files. The example programs stay
# out: they are there to be read and built, not run from /usr/bin.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hexmap)
set(CPACK_PACKAGE_VENDOR "The HexMap developers")
set(CPACK_PACKAGE_CONTACT "The HexMap developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hex map library for Qt, with a hex map editor")
# The control file's long description; CPack indents it and marks the empty
# line between paragraphs.
set(CPACK_PACKAGE_DESCRIPTION "HexMap Editor (hexmap-editor) makes and edits hex maps: terrain,
rivers, roads, borders and names, calibrated to a scanned map, printed on
pages at a true hex size and exported as PDF, SVG, PNG or BMP. It opens
.hexmap, hexagonal Tiled TMX and HexJSON files.

hexmap-render exports maps from the command line. The library HexMap
(layouts, algorithms, map documents, rendering, a map widget) comes with its
headers and CMake package, a QML module and a Qt Designer plugin.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${HEXMAP_HOMEPAGE_URL}")
# The libraries the programs link, found by dpkg-shlibdeps (dpkg-dev);
# what they load at run time is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qml6-module-qtquick")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-base-dev, qt6-declarative-dev")
# Only what has no component of its own: not the examples.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
# The debugging symbols of a RelWithDebInfo build stay in the build folder.
set(CPACK_STRIP_FILES ON)
# The licence where Debian keeps every package's, with what the binaries
# carry from others.
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/hexmap RENAME copyright)
install(FILES THIRD-PARTY.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/hexmap)
include(CPack)
