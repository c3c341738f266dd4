#!/usr/bin/env bash
# The game's own start: the loading screen for 3.0 s, then the hand-over to the home screen
# with its music, seen by a script and in the trace.
set -euo pipefail
PELMORA="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

cat >"$WORK/startup.script" <<'SCRIPT'
expect-screen LoadingLayer
wait 2.9
expect-screen LoadingLayer
expect-screen HomeLayer 0.2
SCRIPT

TRACE="$WORK/trace.jsonl"
if ! "$PELMORA" --headless --frame-size 1080x1920 --script "$WORK/startup.script" \
  --trace "$TRACE" --writable "$WORK/writable" --storage "$WORK/storage" 2>"$WORK/stderr.txt"; then
  cat "$WORK/stderr.txt" >&2
  exit 1
fi

fail() {
  echo "FAIL: $1" >&2
  cat "$TRACE" >&2
  exit 1
}

# The game time of the first trace line that contains $1 (empty when there is none).
time_of() {
  grep -F -m1 "$1" "$TRACE" | sed -n 's/^{"t":\([0-9.]*\),.*/\1/p'
}

loading="$(time_of '"event":"screen","name":"LoadingLayer"')"
home="$(time_of '"event":"screen","name":"HomeLayer"')"
music="$(time_of '"event":"music","path":"sound/Kids Fun.mp3"')"
[ -n "$loading" ] || fail "the loading screen never showed"
[ -n "$home" ] || fail "no hand-over to the home screen"
[ -n "$music" ] || fail "no music \"sound/Kids Fun.mp3\""
awk -v l="$loading" -v h="$home" -v m="$music" 'BEGIN {
  shown = h - l
  if (shown < 2.99 || shown > 3.05) { print "loading screen shown " shown " s, not 3.0 s"; exit 1 }
  if (m < h - 0.05 || m > h) { print "music at " m " s, hand-over at " h " s"; exit 1 }
}' >&2 || fail "timing"
echo "loading screen from ${loading} s, home screen at ${home} s, music at ${music} s"
