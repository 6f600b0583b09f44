# SPDX-License-Identifier: MIT
# Installs hexmap-quick beside the library (exported as HexMap::hexmap-quick
# in the HexMap package) and the module folder HexMap (qmldir, type
# information, QML files and the plugin) under HEXMAP_QML_INSTALL_DIR.
include(GNUInstallDirs)

qt_query_qml_module(hexmap-quick
  TARGET_PATH module_path
  QMLDIR module_qmldir
  TYPEINFO module_typeinfo
  QML_FILES module_qml_files)
set(module_dir "${HEXMAP_QML_INSTALL_DIR}/${module_path}")

# The plugin finds hexmap-quick (and hexmap-quick the library) at run time
# from where they are installed.
if(IS_ABSOLUTE "${module_dir}")
  set(plugin_rpath "${CMAKE_INSTALL_FULL_LIBDIR}")
else()
  file(RELATIVE_PATH libdir_from_module "/prefix/${module_dir}" "/prefix/${CMAKE_INSTALL_LIBDIR}")
  set(plugin_rpath "$ORIGIN/${libdir_from_module}")
endif()
set_target_properties(hexmap-quickplugin PROPERTIES INSTALL_RPATH "${plugin_rpath}")
set_target_properties(hexmap-quick PROPERTIES INSTALL_RPATH "$ORIGIN")

install(TARGETS hexmap-quick EXPORT HexMapQuickTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES include/hexmap/mapitem.h include/hexmap/hexplacement.h include/hexmap/quickmapdocument.h
              ${CMAKE_CURRENT_BINARY_DIR}/include/hexmap/hexmap_quick_export.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/hexmap)
install(EXPORT HexMapQuickTargets
  NAMESPACE HexMap::
  DESTINATION ${HEXMAP_INSTALL_CMAKEDIR})

install(TARGETS hexmap-quickplugin
  LIBRARY DESTINATION ${module_dir}
  RUNTIME DESTINATION ${module_dir})
install(FILES ${module_qmldir} ${module_typeinfo} DESTINATION ${module_dir})
install(FILES ${module_qml_files} DESTINATION ${module_dir})
