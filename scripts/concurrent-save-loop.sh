#!/bin/bash
# SPDX-License-Identifier: MIT
# Runs two saves of different grids to the same map file and settings file at
# the same moment, ROUNDS times (80 by default), and counts the rounds in which
# both reported success but the map bitmap and HexMap.Ini describe different
# maps.
#
#   scripts/concurrent-save-loop.sh [ROUNDS]   (run from the repository's top)
set -u
cd "$(dirname "$0")/.." || exit 2
. scripts/save-loop-common.sh
ROUNDS=${1:-80}

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export XDG_CONFIG_HOME=$WORK/config
MAP=$WORK/map.bmp
SETTINGS=$XDG_CONFIG_HOME/HexMap.Ini

mismatched=0 bothsaved=0 failed=0
for ((round = 0; round < ROUNDS; ++round)); do
  at=$(( $(date +%s%3N) + 400 ))
  "$HELPER" "$MAP" --grids "40,40,30" --start-at "$at" > "$WORK/a.out" 2>&1 &
  a=$!
  "$HELPER" "$MAP" --grids "20,30,30" --start-at "$at" > "$WORK/b.out" 2>&1 &
  b=$!
  wait "$a"; sa=$?
  wait "$b"; sb=$?
  if [ "$sa" -eq 0 ] && [ "$sb" -eq 0 ]; then
    bothsaved=$((bothsaved + 1))
    [ "$(pair_state "$MAP" "$SETTINGS")" = ok ] || mismatched=$((mismatched + 1))
  else
    failed=$((failed + 1))
    grep -hv -e "^ready$" -e "^saved$" -e XDG_RUNTIME "$WORK/a.out" "$WORK/b.out" | sort -u | sed "s/^/  /"
  fi
done
echo "$ROUNDS rounds of two saves at once: both saved in $bothsaved," \
     "$mismatched of them left a mismatched pair; $failed rounds with a failed save"
