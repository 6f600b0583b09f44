#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times hexmap-render as a whole process on the export cases and prints the
# wall time and the peak resident memory of each (GNU time's -v figures),
# the median of a few runs. Give a second hexmap-render (an older build) to
# print its figures beside and the ratio of the two times. Then the thread
# scaling of the 300 x 300 PNG: its wall time with --threads 1, 2, 4 and 8,
# runs taken in turn so that a change of load falls on every count alike,
# the median with the least and most, and each median over the one thread's.
#
#   bench/export-bench.sh [HEXMAP_RENDER] [BEFORE_HEXMAP_RENDER] [--big] [--threads-only]
#
# HEXMAP_RENDER defaults to build-release/render/hexmap-render. --big adds
# the 2000 x 2000 map (about 30,000 x 36,000 pixels); --threads-only prints
# the thread scaling alone. EXPORT_BENCH_RUNS sets the runs of each case (3;
# at least 5 for the scaling). Build in Release for figures worth quoting.
set -euo pipefail
cd "$(dirname "$0")/.."

after=build-release/render/hexmap-render
before=""
big=0
threads_only=0
positional=()
for argument in "$@"; do
  case "$argument" in
    --big) big=1 ;;
    --threads-only) threads_only=1 ;;
    *) positional+=("$argument") ;;
  esac
done
[ "${#positional[@]}" -ge 1 ] && after=${positional[0]}
[ "${#positional[@]}" -ge 2 ] && before=${positional[1]}
[ -x "$after" ] || { echo "export-bench: no hexmap-render at $after (build it first)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "export-bench: needs GNU time (/usr/bin/time, Debian package time)" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
runs=${EXPORT_BENCH_RUNS:-3}

# name | arguments (the output file is added)
cases=(
  "default 8x8 PNG|"
  "default 40x40 PNG|--hex-columns 40 --hex-rows 40"
  "labels 40x40 PNG|--hex-columns 40 --hex-rows 40 --hex-show-labels true"
  "300x300 r30 PNG|--hex-columns 300 --hex-rows 300 --hex-radius 30"
  "300x300 r30 BMP|--hex-columns 300 --hex-rows 300 --hex-radius 30|bmp"
  "1000x1000 r10 PNG|--hex-columns 1000 --hex-rows 1000 --hex-radius 10"
  "40x40 19mm PDF on A4|--hex-columns 40 --hex-rows 40 --hex-show-labels true --hex-size 19mm --page A4|pdf"
  "40x40 19mm SVG|--hex-columns 40 --hex-rows 40 --hex-show-labels true --hex-size 19mm|svg"
  "100x100 16mm 300dpi PNG|--hex-columns 100 --hex-rows 100 --hex-size 16mm --dpi 300"
)
[ "$big" = 1 ] && cases+=("2000x2000 r10 PNG|--hex-columns 2000 --hex-rows 2000 --hex-radius 10")

# Prints "seconds peak_kib exit_status" for one run.
measure() {
  local program=$1; shift
  local log="$scratch/time.log"
  local status=0
  /usr/bin/time -v -o "$log" "$program" --quiet "$@" >/dev/null 2>"$scratch/err" || status=$?
  # The old program knows no --quiet: run it again without.
  if [ "$status" != 0 ] && grep -q "Unknown option 'quiet'" "$scratch/err"; then
    status=0
    /usr/bin/time -v -o "$log" "$program" "$@" >/dev/null 2>"$scratch/err" || status=$?
  fi
  local wall kib
  wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$log")
  kib=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$log")
  awk -v w="$wall" -v k="$kib" -v s="$status" 'BEGIN {
    n = split(w, p, ":"); t = 0; for (i = 1; i <= n; i++) t = t * 60 + p[i];
    printf "%.3f %d %d\n", t, k, s }'
}

# The median of $runs runs: "seconds peak_kib status".
median() {
  local program=$1; shift
  for _ in $(seq "$runs"); do measure "$program" "$@"; done | sort -n | awk -v n="$runs" '
    { t[NR] = $1; k[NR] = $2; if ($3 != 0) bad = $3 }
    END { m = int((n + 1) / 2); printf "%s %s %d\n", t[m], k[m], bad + 0 }'
}

# The thread scaling: "threads median min max peak_mb" a line.
scaling() {
  local program=$1
  local scaling_runs=$(( runs > 5 ? runs : 5 ))
  local args=(--hex-columns 300 --hex-rows 300 --hex-radius 30)
  : >"$scratch/scaling"
  for _ in $(seq "$scaling_runs"); do
    for threads in 1 2 4 8; do
      echo "$threads $(measure "$program" "${args[@]}" --threads "$threads" "$scratch/out.png")" >>"$scratch/scaling"
    done
  done
  rm -f "$scratch"/out.*
  for threads in 1 2 4 8; do
    awk -v t="$threads" '$1 == t { print $2, $3 }' "$scratch/scaling" | sort -n | awk -v t="$threads" '
      { s[NR] = $1; k[NR] = $2 }
      END { m = int((NR + 1) / 2); printf "%d %s %s %s %.1f\n", t, s[m], s[1], s[NR], k[m] / 1024 }'
  done
}

print_scaling() {
  local program=$1
  printf '\n%s, 300x300 r30 PNG (13,515 x 15,626 px), %d runs a count:\n' "$program" \
    "$(( runs > 5 ? runs : 5 ))"
  printf '%-8s %9s %15s %9s %9s %9s\n' "threads" "median s" "min-max s" "peak MB" "ratio" "speed-up"
  scaling "$program" | awk '
    NR == 1 { one = $2 }
    { printf "%-8d %9.3f %7.3f-%-7.3f %9.1f %8.2fx %8.2fx\n", $1, $2, $3, $4, $5, $2 / one, one / $2 }'
}

if [ "$threads_only" = 1 ]; then
  print_scaling "$after"
  [ -n "$before" ] && print_scaling "$before"
  exit 0
fi

printf '%-26s %9s %9s' "case" "time s" "peak MB"
[ -n "$before" ] && printf ' %10s %10s %7s' "before s" "before MB" "ratio"
printf '\n'
for entry in "${cases[@]}"; do
  IFS='|' read -r name arguments kind <<<"$entry"
  kind=${kind:-png}
  read -r -a args <<<"$arguments"
  read -r seconds kib status < <(median "$after" "${args[@]}" "$scratch/out.$kind")
  # A big file's room is needed once at a time.
  rm -f "$scratch"/out.*
  printf '%-26s %9.3f %9.1f' "$name" "$seconds" "$(echo "$kib / 1024" | bc -l)"
  [ "$status" != 0 ] && printf ' (exit %d: %s)' "$status" "$(head -c 80 "$scratch/err")"
  if [ -n "$before" ]; then
    if [ "$kind" = png ] || [ "$kind" = bmp ]; then
      read -r old oldkib oldstatus < <(median "$before" "${args[@]}" "$scratch/old.$kind")
      if [ "$oldstatus" = 0 ]; then
        printf ' %10.3f %10.1f %6.2fx' "$old" "$(echo "$oldkib / 1024" | bc -l)" "$(echo "$seconds / $old" | bc -l)"
      else
        printf ' %10s' "fails"
      fi
    else
      printf ' %10s' "-"
    fi
  fi
  printf '\n'
  rm -f "$scratch"/out.* "$scratch"/old.*
done
print_scaling "$after"
[ -n "$before" ] && print_scaling "$before"
