#!/usr/bin/env bash
# The real window (under a virtual display) keeps its size across runs: a run resized by its
# script stores the size, the next run without --window opens at it, a run with --window opens
# at the size asked for. A landscape window still shows the game (letterboxed).
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
size() { head -c 24 "$1" | od -An -tu1 -j16 | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'; }
printf 'wait 1\nresize 600 1000\nwait 0.5\nscreenshot %s/first.png\nresize 1000 600\nwait 0.5\nscreenshot %s/wide.png\nresize 600 1000\nwait 0.5\nquit\n' "$dir" "$dir" > "$dir/first"
printf 'wait 1\nscreenshot %s/second.png\nquit\n' "$dir" > "$dir/second"
printf 'wait 1\nscreenshot %s/third.png\nquit\n' "$dir" > "$dir/third"
"$game" --data-dir "$dir/data" --script "$dir/first" --mute --window 540x960
"$game" --data-dir "$dir/data" --script "$dir/second" --mute
"$game" --data-dir "$dir/data" --script "$dir/third" --mute --window 540x960
[ "$(size "$dir/first.png")" = 600x1000 ] || { echo "resize: $(size "$dir/first.png")"; exit 1; }
[ "$(size "$dir/wide.png")" = 1000x600 ] || { echo "landscape: $(size "$dir/wide.png")"; exit 1; }
[ "$(size "$dir/second.png")" = 600x1000 ] || { echo "not restored: $(size "$dir/second.png")"; exit 1; }
[ "$(size "$dir/third.png")" = 540x960 ] || { echo "--window ignored: $(size "$dir/third.png")"; exit 1; }
echo "window size kept across runs, --window wins, landscape shown"
