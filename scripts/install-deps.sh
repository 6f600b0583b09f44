#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages the build, the tests and the demo need, when
# any is missing. Runs apt-get through sudo unless we are root.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config python3
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n libgl-dev
  qt6-svg-dev qt6-declarative-dev qt6-declarative-dev-tools
  qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtquick-controls
  qml6-module-qtquick-layouts qml6-module-qtquick-templates qml6-module-qttest
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
  libdeflate-dev libspng-dev zlib1g-dev libzstd-dev
  libbenchmark-dev
  poppler-utils doxygen
  dpkg-dev desktop-file-utils appstream libxml2-utils shared-mime-info libglib2.0-bin
  clang libclang-rt-14-dev
  xvfb xauth xdotool imagemagick
  fonts-dejavu-core fonts-liberation2 fonts-droid-fallback
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
