# SPDX-License-Identifier: MIT
# Shared by the save loops: where the helper is, and whether a saved pair
# (the map bitmap and HexMap.Ini) describes one map.

HELPER=${HEXMAP_SAVE_STRESS:-build/tests/stress/hexmap-save-stress}
if [ ! -x "$HELPER" ]; then
  echo "no $HELPER: build the tests first (cmake --build build)" >&2
  exit 2
fi
export QT_QPA_PLATFORM=offscreen

# Width and height in a Windows bitmap's header (bytes 18..25, little endian).
bitmap_size() {
  od -An -t d4 -j 18 -N 8 "$1" 2>/dev/null | awk '{ print $1 "x" ($2 < 0 ? -$2 : $2) }'
}

# The plain map's size for columns, rows and radius, as the control draws it.
map_size() {
  awk -v c="$1" -v r="$2" -v R="$3" 'BEGIN {
    h = sqrt(R * R - (R / 2) * (R / 2)); h = int(h + 0.5)
    step = 1.5 * R; s = int(step); if (step - s > 0.5 || (step - s == 0.5 && s % 2 == 1)) s++
    print s * (c - 1) + 2 * R "x" 2 * h * r + h }'
}

ini_value() {
  tr -d '\r' < "$1" | awk -F= -v key="$2" 'tolower($1) == tolower(key) { print $2 }'
}

# "ok", "torn" (both files there, different maps) or "missing".
pair_state() {
  local bitmap=$1 settings=$2
  [ -f "$bitmap" ] && [ -f "$settings" ] || { echo missing; return; }
  local expected
  expected=$(map_size "$(ini_value "$settings" HexColumns)" "$(ini_value "$settings" HexRows)" \
                      "$(ini_value "$settings" HexRadius)")
  if [ "$(bitmap_size "$bitmap")" = "$expected" ]; then echo ok; else echo torn; fi
}
