#!/usr/bin/env bash
# Prints the first C++ code block of a README section, so that the example
# the README shows is built and run exactly as printed.
#
#   scripts/readme-example.sh "SECTION HEADING" [README]
set -euo pipefail
heading=$1
readme=${2:-README.md}
awk -v heading="## $heading" '
  $0 == heading { inside = 1; next }
  inside && /^## / { exit }
  inside && !code && /^```cpp$/ { code = 1; next }
  code && /^```$/ { found = 1; exit }
  code { print }
  END { if (!found) exit 1 }
' "$readme"
