#!/usr/bin/env bash
# Plays the game: in a window when a display is there, otherwise a headless scripted demo run.
set -euo pipefail
BUILD="${1:-build}"
BIN="$BUILD/platform/desktop/pelmora"
if [ -n "${DISPLAY:-}" ]; then
  exec "$BIN"
fi
SHOTS="$(realpath -m "$BUILD/play-shots")"
mkdir -p "$SHOTS"
export SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DISABLE=true EGL_PLATFORM=surfaceless
echo "No display: playing a scripted tour of the game headless."
"$BIN" --headless --script scripts/play.script --shots "$SHOTS" \
  --trace "$SHOTS/trace.jsonl" --writable "$BUILD/play-writable" --storage "$BUILD/play-storage"
echo "Screenshots of the tour are in $SHOTS (trace: $SHOTS/trace.jsonl)."
echo "The photos of the eaten foods were kept in $(realpath -m "$BUILD/play-storage")/PelmoraFood/."
