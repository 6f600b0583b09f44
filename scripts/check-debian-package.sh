#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the Debian package from a build folder and checks it without
# installing it: its dependencies, where its files go, that the programs run
# from the unpacked tree (hexmap-render --version and an export, the editor's
# --version), that the desktop files pass their validators, and that the
# desktop knows a .hexmap file by its first bytes when it is renamed.
#
#   scripts/check-debian-package.sh [BUILD_FOLDER [WORK_FOLDER]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=${2:-$(mktemp -d)}
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen
unset LD_LIBRARY_PATH
fail() { echo "debian package: $*" >&2; exit 1; }

rm -f "$build"/hexmap_*.deb
cmake --build "$build" --target package >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$build"/hexmap_*_amd64.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one hexmap_VERSION_amd64.deb in $build"
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
[ "$(basename "$deb")" = "hexmap_${version}_amd64.deb" ] || fail "$deb is not named by its version $version"
# The libraries' SOVERSION is the major version (docs/stability.md).
soversion=${version%%.*}
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libqt6printsupport6 libdeflate0 qt6-qpa-plugins; do
  grep -q "\b$needed\b" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

root=$work/root
rm -rf "$root"
dpkg-deb -x "$deb" "$root"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
qtpaths=$(command -v qtpaths6 || echo /usr/lib/qt6/bin/qtpaths)
qml_dir=$("$qtpaths" --query QT_INSTALL_QML)
plugin_dir=$("$qtpaths" --query QT_INSTALL_PLUGINS)
id=org.hexmap.HexMapEditor
expected=(
  usr/bin/hexmap-editor usr/bin/hexmap-render
  "usr/lib/$multiarch/libhexmap.so.$soversion" "usr/lib/$multiarch/libhexmap.so"
  "usr/lib/$multiarch/cmake/HexMap/HexMapConfig.cmake" usr/include/hexmap/mapview.h
  "${plugin_dir#/}/designer/libhexmap_designer_plugin.so"
  "usr/share/applications/$id.desktop" "usr/share/mime/packages/$id.xml"
  "usr/share/metainfo/$id.metainfo.xml" "usr/share/icons/hicolor/scalable/apps/$id.svg"
  usr/share/doc/hexmap/copyright usr/share/hexmap/translations/hexmap_de.qm
)
if [ -d "$build/qml/HexMap" ]; then
  expected+=("${qml_dir#/}/HexMap/qmldir" "usr/lib/$multiarch/libhexmap-quick.so.$soversion")
fi
for file in "${expected[@]}"; do
  [ -e "$root/$file" ] || fail "/$file is not in the package"
done
for size in 16 22 24 32 48 64 128 256; do
  png="$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png"
  [ "$(identify -format '%wx%h' "$png")" = "${size}x$size" ] || fail "$png is not $size x $size"
done
outside=$(find "$root" ! -type d | sed "s#^$root##" | grep -v '^/usr/' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
! find "$root/usr/bin" -name 'hexmap-mapview' -o -name 'hexmap-qmlmap' | grep -q . \
  || fail "the example programs are in the package"

# The programs from the unpacked tree: they find the package's library by
# their run path relative to themselves.
used=$(ldd "$root/usr/bin/hexmap-render" | sed -n 's/^\s*libhexmap\.so\.'"$soversion"' => \(\S*\).*/\1/p')
[ "$(readlink -f "$used")" = "$(readlink -f "$root/usr/lib/$multiarch/libhexmap.so.$soversion")" ] \
  || fail "hexmap-render uses ${used:-no libhexmap}, not the package's"
[ "$("$root/usr/bin/hexmap-render" --version)" = "hexmap-render $version" ] \
  || fail "hexmap-render --version does not say $version"
[ "$("$root/usr/bin/hexmap-editor" --version)" = "hexmap-editor $version" ] \
  || fail "hexmap-editor --version does not say $version"
"$root/usr/bin/hexmap-render" -q --hex-columns 6 --hex-rows 4 --paint 2,2=red "$work/map.png"
"$root/usr/bin/hexmap-render" -q --hex-columns 6 --hex-rows 4 --paint 2,2=red "$work/map.hexmap"
[ "$(identify -format '%m' "$work/map.png")" = PNG ] || fail "the export is no PNG"

# The desktop files as the package installs them.
desktop-file-validate "$root/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" \
  || { cat "$work/appstream.log"; fail "appstreamcli validate failed"; }
xmllint --noout "$root/usr/share/mime/packages/$id.xml" "$root/usr/share/metainfo/$id.metainfo.xml"
grep -qx "Icon=$id" "$root/usr/share/applications/$id.desktop" || fail "the desktop entry names another icon"

# The file types in a MIME database of their own beside freedesktop.org's,
# so that another program's definitions (Tiled's TMX) cannot stand in for
# ours. A .hexmap renamed .bin, or with no extension, is known by its bytes;
# a PNG renamed .bin is not taken for one.
mime_home=$work/mime-home
mime_base=$work/mime-base
rm -rf "$mime_home" "$mime_base"
mkdir -p "$mime_home/mime/packages" "$mime_base/mime/packages"
cp "$root/usr/share/mime/packages/$id.xml" "$mime_home/mime/packages/"
cp /usr/share/mime/packages/freedesktop.org.xml "$mime_base/mime/packages/"
update-mime-database "$mime_home/mime" 2>/dev/null
update-mime-database "$mime_base/mime" 2>/dev/null
cp "$work/map.hexmap" "$work/renamed.bin"
cp "$work/map.hexmap" "$work/no-extension"
cp "$work/map.png" "$work/picture.bin"
echo '<?xml version="1.0"?><map/>' >"$work/map.tmx"
echo '{}' >"$work/map.hexjson"
mime_type() {
  XDG_DATA_HOME=$mime_home XDG_DATA_DIRS=$mime_base \
    gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'
}
while read -r file type; do
  found=$(mime_type "$work/$file")
  [ "$found" = "$type" ] || fail "$file is $found, not $type"
done <<EOF
map.hexmap application/x-hexmap
renamed.bin application/x-hexmap
no-extension application/x-hexmap
picture.bin image/png
map.tmx application/x-tiled-tmx
map.hexjson application/x-hexjson
EOF
echo "debian package: $(basename "$deb") ($(du -k "$deb" | cut -f1) KB) unpacks, runs and validates"
