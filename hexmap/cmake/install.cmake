# SPDX-License-Identifier: MIT
# Installs the library, its headers and a CMake package, so that another
# project can write find_package(HexMap CONFIG REQUIRED) and link
# HexMap::hexmap.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(HEXMAP_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/HexMap"
    CACHE STRING "Where the HexMap CMake package goes, relative to the install prefix")

install(TARGETS hexmap EXPORT HexMapTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/include/hexmap
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.h")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/include/hexmap/hexmap_export.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/hexmap)

install(EXPORT HexMapTargets
  NAMESPACE HexMap::
  DESTINATION ${HEXMAP_INSTALL_CMAKEDIR})

if(BUILD_SHARED_LIBS)
  set(HEXMAP_PACKAGE_STATIC FALSE)
else()
  set(HEXMAP_PACKAGE_STATIC TRUE)
endif()
configure_package_config_file(
  ${CMAKE_CURRENT_LIST_DIR}/HexMapConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/HexMapConfig.cmake
  INSTALL_DESTINATION ${HEXMAP_INSTALL_CMAKEDIR}
  PATH_VARS HEXMAP_QML_INSTALL_DIR)
write_basic_package_version_file(
  ${CMAKE_CURRENT_BINARY_DIR}/HexMapConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/HexMapConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/HexMapConfigVersion.cmake
  DESTINATION ${HEXMAP_INSTALL_CMAKEDIR})
