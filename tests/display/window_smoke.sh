#!/usr/bin/env bash
# Opens the real window (under a virtual display), plays the loading scene with a fresh data
# folder and checks that the battle scene is reached and a frame can be captured.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat > "$dir/script" <<SCRIPT
wait 2.5
dump $dir/state.json
screenshot $dir/shot.png
quit
SCRIPT
"$game" --data-dir "$dir/data" --script "$dir/script" --mute
grep -q '"scene":"Game"' "$dir/state.json" || { echo "did not reach Game: $(cat "$dir/state.json")"; exit 1; }
[ -s "$dir/shot.png" ] || { echo "no screenshot"; exit 1; }
echo "window reached Game; screenshot $(stat -c %s "$dir/shot.png") bytes"
