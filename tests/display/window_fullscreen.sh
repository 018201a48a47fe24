#!/usr/bin/env bash
# Full screen on a display whose window manager does not carry it out (xvfb-run starts none):
# the window keeps its size, and the game must stay laid out for that size (not for the whole
# screen, which only its top-left part would show), however often it is asked; the size kept for
# the next start is the window's, not the screen's.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
size() { head -c 24 "$1" | od -An -tu1 -j16 | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'; }
gear() { grep -o '"name":"SettingsButton","screen":\[[0-9]*,[0-9]*\]' "$1" | grep -o '\[.*\]'; }
cat > "$dir/first" <<SCRIPT
wait 2.5
dump $dir/before.json
fullscreen on
wait 1.5
screenshot $dir/on.png
dump $dir/on.json
fullscreen off
wait 1
fullscreen on
wait 1.5
screenshot $dir/again.png
dump $dir/again.json
quit
SCRIPT
printf 'wait 1\nscreenshot %s/next.png\nquit\n' "$dir" > "$dir/second"
"$game" --data-dir "$dir/data" --script "$dir/first" --mute --window 540x960
"$game" --data-dir "$dir/data" --script "$dir/second" --mute
for shot in on again next; do
  [ "$(size "$dir/$shot.png")" = 540x960 ] || { echo "$shot: drawn at $(size "$dir/$shot.png")"; exit 1; }
done
before=$(gear "$dir/before.json")
[ -n "$before" ] || { echo "no settings button in $(cat "$dir/before.json")"; exit 1; }
for state in on again; do
  [ "$(gear "$dir/$state.json")" = "$before" ] || {
    echo "$state: the gear moved from $before to $(gear "$dir/$state.json")"; exit 1; }
done
echo "full screen left undone keeps the window's layout ($before) and its stored size"
