#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints the first C++ code block of a documentation page, so that the
# example the page shows is built and run exactly as printed.
#
#   scripts/readme-example.sh PAGE.md
set -euo pipefail
page=$1
awk '
  !code && /^```cpp$/ { code = 1; next }
  code && /^```$/ { found = 1; exit }
  code { print }
  END { if (!found) exit 1 }
' "$page"
