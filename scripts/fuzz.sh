#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every fuzzer built in build-sanitize/fuzz side by side for SECONDS
# (default 60) from the generated seed corpus. A crash, a leak or a
# sanitizer finding fails the run; the input that caused it is kept in
# build-sanitize/fuzz/findings/ for a regression test.
#
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sanitizer-env.sh
seconds=${1:-60}
dir=build-sanitize/fuzz

"$dir/make-fuzz-seeds" "$dir/seeds/picture" "$dir/seeds/inifile"
"$dir/make-document-seeds" "$dir/seeds/document"
"$dir/make-format-seeds" "$dir/seeds/tmx" "$dir/seeds/hexjson"
mkdir -p "$dir/findings"

pids=()
names=()
for target in picture inifile document tmx hexjson; do
  binary="$dir/fuzz-$target"
  [ -x "$binary" ] || { echo "fuzz-$target: not built, skipped"; continue; }
  # The corpus grows in its own folder; the seeds stay as generated.
  mkdir -p "$dir/corpus/$target"
  "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=65536 \
    -artifact_prefix="$dir/findings/$target-" -print_final_stats=1 \
    "$dir/corpus/$target" "$dir/seeds/$target" >"$dir/$target.log" 2>&1 &
  pids+=($!)
  names+=("$target")
done

status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    result=passed
  else
    result=FAILED
    status=1
    tail -n 60 "$dir/${names[$i]}.log"
  fi
  runs=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$dir/${names[$i]}.log" | tail -1 || true)
  echo "fuzz-${names[$i]}: $result (${runs:-no summary})"
done
exit $status
