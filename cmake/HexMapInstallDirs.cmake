# SPDX-License-Identifier: MIT
# The install folders. On Debian and its derivatives the libraries go to the
# multiarch folder (lib/x86_64-linux-gnu) under every prefix, not only /usr,
# so a prefix install and the Debian package lay out alike and the package
# can be made from any build folder.
if(CMAKE_LIBRARY_ARCHITECTURE AND EXISTS /etc/debian_version)
  set(_multiarch_libdir "lib/${CMAKE_LIBRARY_ARCHITECTURE}")
  if(NOT DEFINED CMAKE_INSTALL_LIBDIR)
    set(CMAKE_INSTALL_LIBDIR "${_multiarch_libdir}" CACHE PATH "Object code libraries (lib)")
  elseif(NOT HEXMAP_LIBDIR_CHOSEN AND CMAKE_INSTALL_LIBDIR STREQUAL "lib")
    # A build folder configured before: GNUInstallDirs chose "lib" for the
    # prefix /usr/local then, unless the value came from the command line.
    get_property(_libdir_type CACHE CMAKE_INSTALL_LIBDIR PROPERTY TYPE)
    if(_libdir_type STREQUAL "PATH")
      set(CMAKE_INSTALL_LIBDIR "${_multiarch_libdir}" CACHE PATH "Object code libraries (lib)" FORCE)
      if(HEXMAP_INSTALL_CMAKEDIR STREQUAL "lib/cmake/HexMap")
        unset(HEXMAP_INSTALL_CMAKEDIR CACHE)
      endif()
    endif()
  endif()
  set(HEXMAP_LIBDIR_CHOSEN ON CACHE INTERNAL "")
endif()
include(GNUInstallDirs)
