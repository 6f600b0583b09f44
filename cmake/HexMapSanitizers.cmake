# SPDX-License-Identifier: MIT
# Optional instrumented builds of the whole tree.
#
#   HEXMAP_SANITIZE  AddressSanitizer (with its leak checker) and
#                    UndefinedBehaviorSanitizer; any finding stops the program.
#   HEXMAP_FUZZ      libFuzzer targets under fuzz/ (clang only); our code gets
#                    the coverage counters that guide the fuzzer.

option(HEXMAP_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(HEXMAP_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

if(HEXMAP_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(HEXMAP_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "HEXMAP_FUZZ needs clang (configure with CMAKE_CXX_COMPILER=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
