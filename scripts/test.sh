#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$scratch/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
fi
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The installed package, used by a program built against the prefix alone.
prefix="$scratch/package"
cmake --install build --prefix "$prefix/install" >/dev/null
mkdir -p "$prefix/readme"
scripts/readme-example.sh docs/maps-and-documents.md >"$prefix/readme/main.cpp"
scripts/readme-example.sh docs/layers.md >"$prefix/readme/layers.cpp"
cmake -S tests/consumer -B "$prefix/consumer" -G Ninja -DCMAKE_PREFIX_PATH="$prefix/install" \
  -DHEXMAP_README_EXAMPLE="$prefix/readme/main.cpp" \
  -DHEXMAP_LAYERS_EXAMPLE="$prefix/readme/layers.cpp" >/dev/null
cmake --build "$prefix/consumer"
"$prefix/consumer/hexmap-consumer"
# The example of docs/maps-and-documents.md paints an A* path and writes the
# PNG it is given.
"$prefix/consumer/hexmap-readme-example" "$prefix/readme/path.png"
[ "$(head -c 4 "$prefix/readme/path.png" | tail -c 3)" = PNG ]
# The example of docs/layers.md makes a map of four layers and writes it as
# a PNG and a .hexmap; the check reads both back.
"$prefix/consumer/hexmap-layers-example" "$prefix/readme/layers.png" "$prefix/readme/layers.hexmap"
"$prefix/consumer/hexmap-layers-example-check" "$prefix/readme/layers.png" "$prefix/readme/layers.hexmap"
if [ -x "$prefix/consumer/hexmap-qml-consumer" ]; then
  "$prefix/consumer/hexmap-qml-consumer"
fi
# The game tutorial's program, built against the prefix as its page says.
cmake -S examples/gamescreen -B "$prefix/gamescreen" -G Ninja \
  -DCMAKE_PREFIX_PATH="$prefix/install" >/dev/null
cmake --build "$prefix/gamescreen"
"$prefix/install/bin/hexmap-render" --help >/dev/null
# The library alone as a shared library, without Qt Test, from a moved prefix.
scripts/check-shared-package.sh "$scratch/shared"
# The Debian package: built, unpacked, run, its desktop files validated.
scripts/check-debian-package.sh build "$scratch/deb"

# The benchmark suite in a short mode, only to show that it runs; figures
# come from a Release build (see docs/speed.md), never from here.
if [ -x build/bench/hexmap-bench ]; then
  build/bench/hexmap-bench --benchmark_min_time=0.01 >/dev/null
  echo "hexmap-bench: ran"
fi
if [ -x build/bench/hexmap-quick-bench ]; then
  build/bench/hexmap-quick-bench --benchmark_min_time=0.01 >/dev/null
  echo "hexmap-quick-bench: ran"
fi
# The API reference: any Doxygen warning fails the target.
cmake --build build --target docs

# The same suite again under the sanitizers, then the fuzzers.
scripts/sanitize.sh

# Reaching this line means every step above passed (set -e).
normal=$(ctest --test-dir build -N | sed -n 's/^Total Tests: //p')
sanitized=$(ctest --test-dir build-sanitize -N | sed -n 's/^Total Tests: //p')
echo "hexmap: $((normal + sanitized)) passed, 0 failed"
