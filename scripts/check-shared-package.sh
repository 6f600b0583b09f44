#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds HexMap as a shared library alone (no tests, no demo, no benchmarks,
# and without Qt Test), installs it, moves the installed tree to another
# prefix, and checks that the installed hexmap-render and the Designer
# plugin find libhexmap.so there by their relative run paths, and that a
# program built against the moved package runs (and loads "import HexMap"
# when the QML module is built).
#
#   scripts/check-shared-package.sh [WORK_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
work=${1:-$(mktemp -d)}
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen
unset LD_LIBRARY_PATH

cmake -S . -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
  -DHEXMAP_BUILD_TESTS=OFF -DHEXMAP_BUILD_DEMO=OFF -DHEXMAP_BUILD_BENCH=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON >/dev/null
cmake --build "$work/build" -j "${HEXMAP_JOBS:-6}" >/dev/null
cmake --install "$work/build" --prefix "$work/first" >/dev/null
# Any prefix: the tree moved after installing must work as well.
mv "$work/first" "$work/moved"
prefix=$work/moved

lib=$(find "$prefix" -name 'libhexmap.so.*' -type f | head -1)
[ -n "$lib" ] || { echo "no libhexmap.so installed" >&2; exit 1; }
"$prefix/bin/hexmap-render" --hex-columns 3 --hex-rows 2 "$work/map.png"
ldd "$prefix/bin/hexmap-render" | grep -q "$prefix/.*libhexmap.so" \
  || { echo "hexmap-render does not use the installed libhexmap" >&2; exit 1; }
plugin=$(find "$prefix" -name 'libhexmap_designer_plugin.so' | head -1)
if [ -n "$plugin" ]; then
  ! ldd "$plugin" | grep -q 'not found' || { ldd "$plugin"; exit 1; }
  ldd "$plugin" | grep -q "$prefix/.*libhexmap.so" \
    || { echo "the Designer plugin does not use the installed libhexmap" >&2; exit 1; }
fi
qml_plugin=$(find "$prefix" -name 'libhexmap-quickplugin.so' | head -1)
if [ -n "$qml_plugin" ]; then
  ! ldd "$qml_plugin" | grep -q 'not found' || { ldd "$qml_plugin"; exit 1; }
fi
# A shared package asks nothing of the library's private dependencies: the
# consumer is configured where pkg-config knows every package but libdeflate.
pcdir="$work/pkgconfig-without-libdeflate"
mkdir -p "$pcdir"
for pc in $(pkg-config --variable pc_path pkg-config | tr : ' '); do
  [ -d "$pc" ] && find "$pc" -maxdepth 1 -name '*.pc' ! -name 'libdeflate.pc' -exec ln -sf {} "$pcdir/" \;
done
PKG_CONFIG_LIBDIR="$pcdir" PKG_CONFIG_PATH= \
  cmake -S tests/consumer -B "$work/consumer" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/consumer" >/dev/null
"$work/consumer/hexmap-consumer"
if [ -x "$work/consumer/hexmap-qml-consumer" ]; then
  "$work/consumer/hexmap-qml-consumer"
fi
echo "shared package: library, hexmap-render${plugin:+, Designer plugin}${qml_plugin:+, the QML module} and a consumer work from a moved prefix"
