#!/bin/bash
# SPDX-License-Identifier: MIT
# Kills a save with SIGKILL at a random moment, ROUNDS times (200 by default),
# the saves alternating between two grids of different sizes, and counts the
# rounds after which the map bitmap and HexMap.Ini describe different maps.
#
#   scripts/torn-save-loop.sh [ROUNDS]     (run from the repository's top)
# HEXMAP_SAVE_STRESS names another build of the helper.
set -u
cd "$(dirname "$0")/.." || exit 2
. scripts/save-loop-common.sh
ROUNDS=${1:-200}
GRIDS=("40,40,30" "20,30,30")

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export XDG_CONFIG_HOME=$WORK/config
MAP=$WORK/map.bmp
SETTINGS=$XDG_CONFIG_HOME/HexMap.Ini

"$HELPER" "$MAP" --grids "${GRIDS[1]}" > /dev/null 2>&1 || exit 2
# How long one save takes, so that the kills spread over the whole save.
start=$(date +%s%N)
"$HELPER" "$MAP" --grids "${GRIDS[0]}" --saves 4 > /dev/null 2>&1 || exit 2
save_us=$(( ($(date +%s%N) - start) / 4000 ))

torn=0 missing=0 finished=0
for ((round = 0; round < ROUNDS; ++round)); do
  grid=${GRIDS[round % 2]}
  coproc SAVE { exec "$HELPER" "$MAP" --grids "$grid" --saves 1 2>/dev/null; }
  pid=$SAVE_PID
  read -r ready <&"${SAVE[0]}"
  delay_us=$(( (RANDOM * 32768 + RANDOM) % (save_us + 1) ))
  sleep "$(printf '0.%06d' "$delay_us")"
  if kill -9 "$pid" 2>/dev/null; then :; fi
  wait "$pid" 2>/dev/null
  status=$?
  [ "$status" -eq 0 ] && finished=$((finished + 1))
  case $(pair_state "$MAP" "$SETTINGS") in
    torn) torn=$((torn + 1)) ;;
    missing) missing=$((missing + 1)) ;;
  esac
done
echo "save took ${save_us} us; $ROUNDS saves killed at random: $torn torn pairs," \
     "$missing with a file missing, $finished finished before the kill"
