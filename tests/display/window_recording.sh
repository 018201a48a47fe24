#!/usr/bin/env bash
# The window records every run next to the saved progress: a run that ends cleanly leaves
# recording-last-run.ffrec, which replays headless to the same final state; a run that crashes
# (a fatal signal) leaves recording-crash-*.ffrec, which replays up to the crash.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat > "$dir/script" <<SCRIPT
wait 2.5
drag -0.4 -3.2 -1.17 1.02
wait 0.6
key escape
wait 1
resize 600 1000
wait 1.5
dump $dir/state.json
quit
SCRIPT
"$game" --data-dir "$dir/data" --script "$dir/script" --mute
[ -s "$dir/data/recording-last-run.ffrec" ] || { echo "no recording after a clean end"; ls "$dir/data"; exit 1; }
[ ! -e "$dir/data/recording-running.ffrec" ] || { echo "the running recording is left behind"; exit 1; }
out=$("$game" --replay "$dir/data/recording-last-run.ffrec")
echo "$out"
grep -q "the same state to the end" <<<"$out" || { echo "the clean run did not replay"; exit 1; }

# A crash: the game is killed by a fatal signal in the middle of its run.
printf 'wait 2.5\ndrag -0.4 -3.2 -1.17 1.02\nwait 600\n' > "$dir/long"
"$game" --data-dir "$dir/data" --script "$dir/long" --mute &
pid=$!
sleep 6
kill -SEGV "$pid"
wait "$pid" && { echo "the game did not end by the signal"; exit 1; }
crash=$(ls "$dir"/data/recording-crash-*.ffrec 2>/dev/null | head -1)
[ -n "$crash" ] || { echo "no crash recording"; ls "$dir/data"; exit 1; }
[ ! -e "$dir/data/recording-running.ffrec" ] || { echo "the running recording is left behind"; exit 1; }
out=$("$game" --replay "$crash")
echo "$out"
grep -q "cut off" <<<"$out" || { echo "the crash recording did not replay to its cut"; exit 1; }

# Without --data-dir: the progress goes to the XDG data folder, the recording to the XDG state
# folder, and a relative XDG_DATA_HOME or XDG_STATE_HOME counts as not set.
printf 'wait 1\nquit\n' > "$dir/short"
HOME="$dir/home" XDG_DATA_HOME="$dir/xdg-data" XDG_STATE_HOME="$dir/xdg-state" \
  "$game" --script "$dir/short" --mute
[ -s "$dir/xdg-data/fleetforge/settings.db" ] || { echo "no progress in XDG_DATA_HOME"; exit 1; }
[ -s "$dir/xdg-state/fleetforge/recording-last-run.ffrec" ] ||
  { echo "no recording in XDG_STATE_HOME"; ls -R "$dir/xdg-state" "$dir/xdg-data"; exit 1; }
[ ! -e "$dir/xdg-data/fleetforge/recording-last-run.ffrec" ] || { echo "a recording in the data folder"; exit 1; }
(cd "$dir" && HOME="$dir/home" XDG_DATA_HOME=relative-data XDG_STATE_HOME=relative-state \
  "$game" --script "$dir/short" --mute)
[ -s "$dir/home/.local/share/fleetforge/settings.db" ] || { echo "a relative XDG_DATA_HOME was used"; exit 1; }
[ -s "$dir/home/.local/state/fleetforge/recording-last-run.ffrec" ] ||
  { echo "a relative XDG_STATE_HOME was used"; exit 1; }
[ ! -e "$dir/relative-data" ] && [ ! -e "$dir/relative-state" ] || { echo "relative XDG folders made"; exit 1; }
echo "window recordings: clean and crash both replay; progress and recordings in their XDG folders"
