# SPDX-License-Identifier: MIT
# Where the QML module goes, relative to the install prefix: Qt's own QML
# folder as Qt lays it out (lib/x86_64-linux-gnu/qt6/qml on Debian), so that
# installing with the prefix /usr puts "import HexMap" where every program
# finds it. Elsewhere, programs add <prefix>/${HEXMAP_QML_INSTALL_DIR} to
# their import path (the package sets HEXMAP_QML_IMPORT_PATH to it).
include(GNUInstallDirs)
set(_qtpaths "")
if(TARGET Qt6::qtpaths)
  get_target_property(_qtpaths Qt6::qtpaths LOCATION)
endif()
if(_qtpaths)
  execute_process(COMMAND "${_qtpaths}" --query QT_INSTALL_QML
    OUTPUT_VARIABLE _qt_qml OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  execute_process(COMMAND "${_qtpaths}" --query QT_INSTALL_PREFIX
    OUTPUT_VARIABLE _qt_prefix OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(_qt_qml AND _qt_prefix)
  file(RELATIVE_PATH _qt_qml_relative "${_qt_prefix}" "${_qt_qml}")
else()
  set(_qt_qml_relative "${CMAKE_INSTALL_LIBDIR}/qt6/qml")
endif()
set(HEXMAP_QML_INSTALL_DIR "${_qt_qml_relative}" CACHE STRING
    "Where the QML module HexMap is installed (relative paths are under the install prefix)")
