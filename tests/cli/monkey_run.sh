#!/usr/bin/env bash
# The monkey and the replay from the command line: the long monkey run CI makes (EVENTS events
# on seed 7) keeps every rule; a shorter run's recording replays to the monkey's own final hash,
# and the same recording with one input moved stops with exit code 5 naming the frame; bad
# values are refused with exit code 2 and an unreadable recording with 4.
set -uo pipefail
game="$1"
events="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
expect() {  # expect CODE COMMAND...
  local want=$1; shift
  "$@" > "$dir/out" 2> "$dir/err"
  local got=$?
  [ "$got" -eq "$want" ] || fail "$* exited with $got, not $want: $(cat "$dir/out" "$dir/err")"
}

cd "$dir"
expect 2 "$game" --monkey lots
expect 2 "$game" --monkey -5
expect 2 "$game" --monkey 10 --replay x.ffrec
expect 4 "$game" --replay "$dir/missing.ffrec"
echo '{"not":"a recording"}' > bad.ffrec
expect 4 "$game" --replay bad.ffrec

expect 0 "$game" --monkey "$events" --seed 7
cat "$dir/out"
grep -q "no rule broken" "$dir/out" || fail "the long run did not end well"
ls monkey-seed-*.ffrec > /dev/null 2>&1 && fail "a clean run left its recording behind"

expect 0 "$game" --monkey 1500 --seed 9 --record short.ffrec
hash=$(sed -n 's/.*final state hash \([0-9a-f]*\).*/\1/p' "$dir/out")
[ -n "$hash" ] || fail "no final hash: $(cat "$dir/out")"
expect 0 "$game" --replay short.ffrec
grep -q "the same state to the end (hash $hash)" "$dir/out" || fail "replay: $(cat "$dir/out")"

# Forty presses and releases a third of the way in, mirrored across the screen.
python3 - short.ffrec moved.ffrec <<'PY'
import json, sys
lines = open(sys.argv[1]).read().splitlines()
taps = [i for i, l in enumerate(lines) if l.startswith('["p"') or l.startswith('["r"')]
for i in taps[len(taps) // 3:len(taps) // 3 + 40]:
    v = json.loads(lines[i]); v[2] = 540 - v[2]; v[3] = 960 - v[3]
    lines[i] = json.dumps(v)
open(sys.argv[2], "w").write("\n".join(lines) + "\n")
PY
expect 5 "$game" --replay moved.ffrec
grep -q "differs from the recording at frame" "$dir/err" || fail "no frame named: $(cat "$dir/err")"
cat "$dir/err"
echo "monkey and replay from the command line: as expected"
