#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that the library's layers include one way (see the README's folder
# table): each folder of hexmap/src may include its own files, the public
# headers it is allowed, and the private headers of the folders below it.
# Prints each include that breaks the rule; exits 1 if there is one.
set -uo pipefail
cd "$(dirname "$0")/.."

# Folders each folder may include by "folder/header.h", beside its own.
declare -A below=(
  [geometry]=""
  [model]="geometry"
  [document]="geometry model io"
  [io]="geometry model"
  [canvas]="geometry io"
  [render]="geometry model io canvas"
  [formats]="geometry model io"
  [export]="geometry model io render formats"
  [navigation]="geometry"
  [widget]="geometry model render navigation"
  [control]="geometry model io canvas render formats"
)
# Public headers a folder may not include: the control's, for the core; and
# for geometry anything but the geometry headers.
control_headers='thexmap|errors|hexgeometry|hexdistance'
geometry_headers='hex|hexlayout|hexalgorithms|labelformat'

status=0
complain() { echo "$1: $2"; status=1; }
for folder in "${!below[@]}"; do
  for file in hexmap/src/"$folder"/*.{h,cpp}; do
    [ -e "$file" ] || continue
    while IFS= read -r header; do
      case "$header" in
        hexmap/*)
          name=${header#hexmap/}; name=${name%.h}
          if [ "$folder" != control ] && [ "$folder" != canvas ] \
             && [[ "$name" =~ ^($control_headers)$ ]]; then
            complain "$file" "includes the control's $header"
          fi
          if [ "$folder" = geometry ] && ! [[ "$name" =~ ^($geometry_headers)$ ]]; then
            complain "$file" "geometry includes $header"
          fi ;;
        */*)
          other=${header%%/*}
          [ "$other" = "$folder" ] && continue
          [[ " ${below[$folder]} " == *" $other "* ]] \
            || complain "$file" "includes $header from a layer it may not use" ;;
        *) [ -e "hexmap/src/$folder/$header" ] \
             || complain "$file" "includes $header, not a file of its own folder" ;;
      esac
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
  done
done
# The QML module reaches the library through its public API only.
while IFS= read -r line; do
  complain "${line%%:*}" "includes a private header of the library: ${line#*:}"
done < <(grep -Hn -E "#include \"($(IFS='|'; echo "${!below[*]}"))/" quick/*.cpp quick/*.h 2>/dev/null)
# No source lies loose in hexmap/src, and no private header exports.
for file in hexmap/src/*.{h,cpp}; do
  [ -e "$file" ] && complain "$file" "lies loose in hexmap/src"
done
while IFS= read -r file; do
  complain "$file" "a private header carries the export macro"
done < <(grep -lE '\bHEXMAP_(QUICK_)?EXPORT\b' hexmap/src/*/*.h quick/*.h 2>/dev/null)
[ $status -eq 0 ] && echo "layers: every include goes one way"
exit $status
