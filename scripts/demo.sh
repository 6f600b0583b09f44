#!/usr/bin/env bash
# Builds the demo and starts it (from its build folder, where Rome.bmp is).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target hexmap-demo
cd build/demo
exec ./hexmap-demo "$@"
