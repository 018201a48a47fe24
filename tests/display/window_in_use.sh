#!/usr/bin/env bash
# A second copy of the game on a data folder that a first copy is using, started as a player
# starts it (in a window): it shows a message box saying so, exits with 1 once the box is closed,
# and writes nothing to the folder.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
first=""
second=""
cleanup() {
  [ -n "$second" ] && kill "$second" 2>/dev/null || true
  [ -n "$first" ] && kill "$first" 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
mkfifo "$dir/input"
# The first copy plays headless on the folder for as long as its script's input stays open.
"$game" --headless --script - --data-dir "$dir/data" <"$dir/input" >/dev/null 2>&1 &
first=$!
exec 3>"$dir/input"
printf 'wait 1\ndump %s\n' "$dir/first.json" >&3
for _ in $(seq 100); do [ -s "$dir/first.json" ] && break; sleep 0.1; done
[ -s "$dir/first.json" ] || { echo "the first copy did not start"; exit 1; }
before=$(cd "$dir/data" && ls -l --time-style=+%s.%N | sha1sum)

"$game" --data-dir "$dir/data" --mute 2>"$dir/second.err" &
second=$!
geometry=""
# The box's window is made at 0,0 and named before it is moved to its place and mapped: its
# geometry counts only once it is viewable (a click before that would go nowhere).
for _ in $(seq 100); do
  geometry=$(xwininfo -name "Fleet Forge" 2>/dev/null |
             awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
                  /Width:/{w=$NF} /Height:/{h=$NF} /Map State:/{m=$NF}
                  END{if (w && m == "IsViewable") print x, y, w, h}') || true
  [ -n "$geometry" ] && break
  sleep 0.1
done
[ -n "$geometry" ] || { echo "no message box: $(cat "$dir/second.err")"; exit 1; }
read -r x y w h <<<"$geometry"
kill -0 "$second" || { echo "the second copy did not wait for the box to be read"; exit 1; }
# Its one button sits in the middle of the box's foot.
xdotool mousemove $((x + w / 2)) $((y + h - 25)) click 1
code=0
wait "$second" || code=$?
second=""
[ "$code" -eq 1 ] || { echo "the second copy exited with $code, not 1"; exit 1; }
grep -q "is in use by another copy of the game" "$dir/second.err" ||
  { echo "stderr did not say so: $(cat "$dir/second.err")"; exit 1; }
after=$(cd "$dir/data" && ls -l --time-style=+%s.%N | sha1sum)
[ "$before" = "$after" ] || { echo "the second copy changed the data folder"; exit 1; }
printf 'quit\n' >&3
exec 3>&-
wait "$first"
first=""
echo "a second copy showed a ${w}x${h} box, exited with 1 and left the folder alone"
