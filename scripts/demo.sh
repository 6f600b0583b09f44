#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the demo and starts it (from its build folder, where Rome.bmp is).
# "scripts/demo.sh editor [FILE]" builds and starts the HexMap Editor instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [[ "${1:-}" == editor ]]; then
  shift
  # A FILE named relative to where the script was started from.
  args=()
  for arg in "$@"; do
    if [[ "$arg" != -* && "$arg" != /* && -n "${OLDPWD:-}" ]]; then
      args+=("$OLDPWD/$arg")
    else
      args+=("$arg")
    fi
  done
  cmake --build build --target hexmap-editor
  exec build/editor/hexmap-editor "${args[@]+"${args[@]}"}"
fi
cmake --build build --target hexmap-demo
cd build/demo
exec ./hexmap-demo "$@"
