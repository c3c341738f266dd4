#!/usr/bin/env bash
# The window frontend on a virtual display too small for the frame, so the window is scaled:
# a mouse click lands on the design point it shows, Escape is the back key, and a request to
# close ends the run cleanly with its trace complete.
set -euo pipefail
PELMORA="$1"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
WORK="$(mktemp -d)"
XVFB_PID=""
GAME_PID=""
cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x800x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
XVFB_PID=$!
for _ in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$WORK/display")"
unset EGL_PLATFORM SDL_VIDEODRIVER

TRACE="$WORK/trace.jsonl"
"$PELMORA" --demo --trace "$TRACE" --writable "$WORK/writable" --storage "$WORK/storage" \
  2>"$WORK/stderr.txt" &
GAME_PID=$!

# Waits until the trace has at least N lines naming the screen.
wait_for_screen() {
  local name="$1" count="$2"
  for _ in $(seq 100); do
    local seen
    seen="$(grep -c "\"event\":\"screen\",\"name\":\"$name\"" "$TRACE" 2>/dev/null || true)"
    [ "${seen:-0}" -ge "$count" ] && return 0
    sleep 0.05
  done
  echo "FAIL: screen $name never came (count $count); trace:"; cat "$TRACE"; cat "$WORK/stderr.txt"
  exit 1
}

wait_for_screen DemoLayer 1
WINDOW="$(xdotool search --sync --name Pelmora | head -1)"
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
if [ "$HEIGHT" -ge 960 ]; then
  echo "FAIL: the window ($WIDTH x $HEIGHT) was not scaled to fit the display"
  exit 1
fi
# The "next" box spans design x 460..600, y 40..120: click its centre as the window shows it.
xdotool mousemove --window "$WINDOW" $((530 * WIDTH / 640)) $(((960 - 80) * HEIGHT / 960)) click 1
wait_for_screen SecondScreen 1
xdotool key --window "$WINDOW" Escape
wait_for_screen DemoLayer 2

kill -TERM "$GAME_PID"
status=0
wait "$GAME_PID" || status=$?
GAME_PID=""
if [ "$status" -ne 0 ]; then
  echo "FAIL: closing the window gave exit status $status"; cat "$WORK/stderr.txt"; exit 1
fi
if ! tail -1 "$TRACE" | grep -q '"event":"exit","status":0'; then
  echo "FAIL: the trace does not end with the exit:"; cat "$TRACE"; exit 1
fi
echo "PASS: window $WIDTH x $HEIGHT, click, back key and close"
