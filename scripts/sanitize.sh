#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the whole suite with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-sanitize/, runs every test there, then
# runs each fuzzer for a bounded time (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sanitizer-env.sh
jobs=$(nproc)

cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
scripts/fuzz.sh "${HEXMAP_FUZZ_SECONDS:-60}"
