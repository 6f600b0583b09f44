#!/bin/bash
# SPDX-License-Identifier: MIT
# Starts the demo under a virtual X server, opens every one of its dialogs
# (saving a map, loading one, choosing a picture, the colour and font
# dialogs, a hex click), then measures the CPU time it uses while idle and
# files come and go in the folder the file dialogs showed.
#
#   scripts/demo-idle-cpu.sh [DEMO] [SECONDS]   (default build/demo/hexmap-demo, 10)
# Needs xvfb-run and xdotool; prints the idle CPU use in per cent of one core.
set -eu
cd "$(dirname "$0")/.."
DEMO=$(realpath "${1:-build/demo/hexmap-demo}")
SECONDS_IDLE=${2:-10}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp build/demo/Rome.bmp "$WORK/"

cat > "$WORK/drive.sh" <<'INNER'
set -eu
cd "$WORK"
"$DEMO" > "$WORK/demo.log" 2>&1 &
pid=$!
for _ in $(seq 50); do
  win=$(xdotool search --name "Tegmora Demo" 2>/dev/null | head -1) && [ -n "$win" ] && break
  sleep 0.2
done
sleep 1
xdotool windowmove "$win" 0 0; sleep 0.5
at() { xdotool mousemove --window "$win" "$1" "$2" click 1; sleep 1.5; }
key() { xdotool key "$@"; sleep 1; }
# The window's client area starts at (0, 0) of the window.
at 360 336; xdotool type "saved.bmp"; key Return         # Save Map
at 504 336; xdotool type "saved.bmp"; key Return         # Load Map (locks the options)
at 100 100; key Escape                                    # a hex click: colour dialog
"$DEMO" > /dev/null 2>&1 & second=$!                       # a second window for the options
sleep 2
win2=$(xdotool search --name "Tegmora Demo" | grep -v "^$win$" | head -1)
xdotool windowmove "$win2" 600 0; sleep 0.5
at2() { xdotool mousemove --window "$win2" "$1" "$2" click 1; sleep 1.5; }
at2 368 80; key Escape                                    # Background Color
at2 368 192; key Escape                                   # Font Color
at2 433 35; key Escape                                    # Background Image: picture dialog
at2 504 72; key Escape                                    # Change Image
at2 433 35                                                 # Background Image off
sleep 3
cpu() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
ticks=$(getconf CLK_TCK)
# The folder the dialogs visited keeps changing, as /tmp or a download
# folder does: an idle demo must not care.
( while :; do for i in $(seq 20); do : > "churn$i.tmp"; done; rm -f churn*.tmp; sleep 0.05; done ) &
churn=$!
a1=$(cpu $pid); b1=$(cpu $second)
sleep "$SECONDS_IDLE"
a2=$(cpu $pid); b2=$(cpu $second)
kill $churn
echo "idle over ${SECONDS_IDLE} s: after save/load/colour dialogs" \
     "$(awk -v d=$((a2 - a1)) -v t=$ticks -v s=$SECONDS_IDLE 'BEGIN { printf "%.1f%%", 100 * d / t / s }');" \
     "after colour/font/picture dialogs" \
     "$(awk -v d=$((b2 - b1)) -v t=$ticks -v s=$SECONDS_IDLE 'BEGIN { printf "%.1f%%", 100 * d / t / s }')"
[ -f saved.bmp ] && echo "saved.bmp written" || echo "saved.bmp missing"
kill $pid $second
INNER
WORK=$WORK DEMO=$DEMO SECONDS_IDLE=$SECONDS_IDLE \
  xvfb-run -a -s '-screen 0 1280x800x24' bash "$WORK/drive.sh"
