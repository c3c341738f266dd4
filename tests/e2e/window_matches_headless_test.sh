#!/usr/bin/env bash
# The same frame drawn by the window frontend (on a virtual display big enough for the
# unscaled 640x960 frame) and by the headless one must be the same picture: the demo's
# second screen has Chinese text, nested and inverted clips and a field of turned sprites.
set -euo pipefail
PELMORA="$1"
for tool in Xvfb compare; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
WORK="$(mktemp -d)"
XVFB_PID=""
cleanup() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

cat >"$WORK/showcase.script" <<'SCRIPT'
expect-screen DemoLayer
tap @next
expect-screen SecondScreen 1
wait 0.5
shot showcase
SCRIPT

run() {
  local mode="$1"
  shift
  "$PELMORA" --demo "$@" --script "$WORK/showcase.script" --shots "$WORK/$mode" \
    --writable "$WORK/writable" --storage "$WORK/storage" 2>"$WORK/$mode.log" || {
    echo "FAIL: the $mode run failed:"; cat "$WORK/$mode.log"; exit 1
  }
}

EGL_PLATFORM=surfaceless run headless --headless

Xvfb -displayfd 3 -screen 0 800x1100x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
XVFB_PID=$!
for _ in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
DISPLAY=":$(cat "$WORK/display")" SDL_VIDEODRIVER=x11 run window

differing="$(compare -metric AE "$WORK/headless/showcase.png" "$WORK/window/showcase.png" \
  null: 2>&1 || true)"
if [ "$differing" != "0" ]; then
  echo "FAIL: window and headless pictures differ in $differing pixels"
  mkdir -p "${PELMORA_E2E_OUTPUT:-/tmp}"
  cp "$WORK/headless/showcase.png" "${PELMORA_E2E_OUTPUT:-/tmp}/showcase-headless.png"
  cp "$WORK/window/showcase.png" "${PELMORA_E2E_OUTPUT:-/tmp}/showcase-window.png"
  exit 1
fi
echo "PASS: window and headless draw the same 640x960 picture"
