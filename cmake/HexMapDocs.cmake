# SPDX-License-Identifier: MIT
# The target `docs`: the API reference of the installed headers, with
# Doxygen, when it is there. Warnings fail the target.
find_package(Doxygen QUIET)
if(NOT DOXYGEN_FOUND)
  message(STATUS "Doxygen not found: no target docs")
  return()
endif()
set(HEXMAP_DOCS_OUTPUT ${PROJECT_BINARY_DIR}/docs/api)
file(GLOB _hexmap_public_headers ${PROJECT_SOURCE_DIR}/hexmap/include/hexmap/*.h
     ${PROJECT_SOURCE_DIR}/quick/include/hexmap/*.h)
list(JOIN _hexmap_public_headers " " HEXMAP_DOCS_INPUT)
string(APPEND HEXMAP_DOCS_INPUT " ${PROJECT_SOURCE_DIR}/docs/api/gettingstarted.md")
configure_file(${PROJECT_SOURCE_DIR}/docs/api/Doxyfile.in ${HEXMAP_DOCS_OUTPUT}/Doxyfile @ONLY)
add_custom_target(docs
  COMMAND ${DOXYGEN_EXECUTABLE} ${HEXMAP_DOCS_OUTPUT}/Doxyfile
  WORKING_DIRECTORY ${HEXMAP_DOCS_OUTPUT}
  COMMENT "API reference in ${HEXMAP_DOCS_OUTPUT}/html"
  VERBATIM)
