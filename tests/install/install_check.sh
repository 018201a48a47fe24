#!/usr/bin/env bash
# `cmake --install` into a scratch prefix puts the game, its desktop entry, its painted icons, its
# listing, its man page and its licence where a Linux desktop and a packager look for them.
set -euo pipefail
build="$1"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null
[ -x "$prefix/games/fleetforge" ] || { echo "no games/fleetforge"; exit 1; }
entry="$prefix/share/applications/fleetforge.desktop"
grep -qx 'Exec=fleetforge' "$entry" && grep -qx 'Icon=fleetforge' "$entry" ||
  { echo "the desktop entry does not start the game with its icon"; exit 1; }
for size in 16 22 24 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/fleetforge.png"
  [ -s "$icon" ] || { echo "no ${size}x${size} icon"; exit 1; }
  got=$(head -c 24 "$icon" | od -An -tu1 -j16 | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$got" = "${size}x${size}" ] || { echo "the ${size}x${size} icon is $got"; exit 1; }
done
svg="$prefix/share/icons/hicolor/scalable/apps/fleetforge.svg"
grep -q '<svg' "$svg" || { echo "no scalable icon"; exit 1; }
! grep -q '<image' "$svg" || { echo "the scalable icon holds a bitmap"; exit 1; }
ls "$prefix"/share/metainfo/*.metainfo.xml > /dev/null || { echo "no metainfo"; exit 1; }
[ -s "$prefix/share/man/man6/fleetforge.6.gz" ] || { echo "no man page"; exit 1; }
[ -s "$prefix/share/doc/fleetforge/copyright" ] || { echo "no copyright"; exit 1; }
gzip -t "$prefix/share/doc/fleetforge/changelog.gz" || { echo "no changelog"; exit 1; }
"$prefix/games/fleetforge" --version > /dev/null
echo "installed: binary, desktop entry, icons 16 to 512 and SVG, listing, man page, licence, changelog"
