#!/usr/bin/env bash
# `cmake --install` into a scratch prefix puts the game, its desktop entry and its painted icons
# where a Linux desktop looks for them.
set -euo pipefail
build="$1"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null
[ -x "$prefix/bin/fleetforge" ] || { echo "no bin/fleetforge"; exit 1; }
entry="$prefix/share/applications/fleetforge.desktop"
grep -qx 'Exec=fleetforge' "$entry" && grep -qx 'Icon=fleetforge' "$entry" ||
  { echo "the desktop entry does not start the game with its icon"; exit 1; }
for size in 48 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/fleetforge.png"
  [ -s "$icon" ] || { echo "no ${size}x${size} icon"; exit 1; }
  got=$(head -c 24 "$icon" | od -An -tu1 -j16 | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$got" = "${size}x${size}" ] || { echo "the ${size}x${size} icon is $got"; exit 1; }
done
"$prefix/bin/fleetforge" --version > /dev/null
echo "installed: binary, desktop entry, icons 48, 128, 256"
