#!/usr/bin/env bash
# The Debian package of this build: CPack makes it, it unpacks into a scratch root (dpkg -x) and
# the game installed there runs headless, takes a screenshot and answers a dump. Its control
# fields, its listing and its desktop entry are checked, and lintian (when installed) finds no
# error and no warning on it. Skipped (exit 77) without dpkg-deb.
set -euo pipefail
build="$1"
command -v dpkg-deb > /dev/null || { echo "no dpkg-deb: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KB"

fail() { echo "$*"; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
for need in fonts-lato libsdl2-2.0-0 libsdl2-ttf-2.0-0 libcairo2 libfontconfig1 libopenal1 libsqlite3-0 libc6; do
  [[ ", $depends," == *", $need"[\ ,]* ]] || fail "Depends lacks $need: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "not in the games section"
# The copyright names every package the game depends on at run time.
for need in $(sed 's/([^)]*)//g; s/[,|]/ /g' <<<"$depends"); do
  grep -qwF -- "$need" "$(dirname "$0")/../../copyright" ||
    fail "copyright does not name $need, a dependency of the package"
done
description=$(dpkg-deb -f "$deb" Description)  # read whole: a grep -q would cut the pipe
[[ "$description" == *merge* ]] || fail "no description"

root="$work/root"
dpkg-deb -x "$deb" "$root"
game="$root/usr/games/fleetforge"
[ -x "$game" ] || fail "no usr/games/fleetforge in the package"
sections=$(readelf -S "$game")
! grep -qE '\.(symtab|debug_info)' <<<"$sections" || fail "the binary is not stripped"
for path in usr/share/applications/fleetforge.desktop usr/share/man/man6/fleetforge.6.gz \
            usr/share/doc/fleetforge/copyright usr/share/doc/fleetforge/changelog.gz \
            usr/share/icons/hicolor/scalable/apps/fleetforge.svg \
            usr/share/icons/hicolor/16x16/apps/fleetforge.png \
            usr/share/icons/hicolor/512x512/apps/fleetforge.png; do
  [ -s "$root/$path" ] || fail "the package has no $path"
done
metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml)
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$metainfo" > "$work/as.log" 2>&1 || { cat "$work/as.log"; exit 1; }
fi
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$root/usr/share/applications/fleetforge.desktop"
fi

# The installed game, headless, from its scratch root: it finds nothing of the build tree.
printf 'wait 2\ndump %s\nscreenshot %s\nquit\n' "$work/dump.json" "$work/shot.png" > "$work/run.txt"
HOME="$work/home" XDG_DATA_HOME= XDG_STATE_HOME= SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
  "$game" --headless --script "$work/run.txt" --mute > "$work/run.log" 2>&1 ||
  { cat "$work/run.log"; fail "the installed game did not run"; }
grep -q '"scene"' "$work/dump.json" || fail "no dump from the installed game"
[ "$(head -c 4 "$work/shot.png" | tail -c 3)" = PNG ] || fail "no screenshot from the installed game"
[ -s "$work/home/.local/share/fleetforge/settings.db" ] || fail "no progress in the data folder"
version=$("$game" -V)
[[ "$version" == "fleetforge "* ]] || fail "-V does not answer the version: $version"

if command -v lintian > /dev/null; then
  # lintian refuses nothing run as root, but says so; that line is not about the package.
  lint=0
  lintian --fail-on error,warning "$deb" > "$work/lintian.log" 2>&1 || lint=$?
  grep -v 'running with root privileges' "$work/lintian.log" || true
  [ "$lint" -eq 0 ] || fail "lintian found errors or warnings"
  echo "lintian: no error, no warning"
fi
echo "the package installs and its game runs"
