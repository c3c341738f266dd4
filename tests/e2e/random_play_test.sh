#!/usr/bin/env bash
# Seeded random plays: for each play of the table, pelmora-random-play writes a script of taps,
# drags, strokes and back keys all over the frame, which the game plays headless. A play
# passes when the run ends with status 0 (so the script's closing check that nothing is stuck
# held) within its time, and no sanitizer reported anything.
# Usage: random_play_test.sh PELMORA GENERATOR [more pelmora options, e.g. --assets DIR]
# A sanitizer build of PELMORA is run with the GL driver kept loaded and its allocations
# suppressed (tests/support/lsan-gl-driver.supp).
set -uo pipefail
PELMORA="$1"
GENERATOR="$2"
shift 2
HERE="$(cd "$(dirname "$0")" && pwd)"
WORK="$(mktemp -d)"
export SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DISABLE=true EGL_PLATFORM=surfaceless
trap 'rm -rf "$WORK"' EXIT

# seed, seconds of input, frame, language, drawing
PLAYS=(
  "11 60 640x960 en every-frame"
  "23 60 1080x1920 zh on-demand"
  "37 60 1440x3200 en on-demand"
  "42 45 1080x1920 en every-frame"
)
# Far more than a play takes even under the sanitizers: a run still going then is hung.
WALL_SECONDS=600

RUN=("$PELMORA")
if ldd "$PELMORA" | grep -q libasan; then
  asan_runtime="$(ldd "$PELMORA" | awk '/libasan/ { print $3 }')"
  driver="$(ls /usr/lib/*/dri/swrast_dri.so /usr/lib/*/libgallium*.so 2>/dev/null | head -n1)"
  # The sanitizer runtime must come first; the driver is preloaded so that Mesa's unloading
  # of it at exit does not hide what it holds (see the suppression file).
  RUN=(env "LD_PRELOAD=$asan_runtime${driver:+ $driver}"
    "ASAN_OPTIONS=detect_leaks=1:${ASAN_OPTIONS:-}"
    "LSAN_OPTIONS=suppressions=$HERE/../support/lsan-gl-driver.supp:${LSAN_OPTIONS:-}"
    "UBSAN_OPTIONS=print_stacktrace=1:${UBSAN_OPTIONS:-}"
    "$PELMORA")
fi

failures=0
for play in "${PLAYS[@]}"; do
  read -r seed seconds frame lang drawing <<<"$play"
  script="$WORK/$seed.script"
  "$GENERATOR" "$seed" "$seconds" "$frame" >"$script" || exit 2
  options=(--headless --frame-size "$frame" --lang "$lang" --seed "$seed")
  [ "$drawing" = on-demand ] && options+=(--draw-on-demand)
  timeout "$WALL_SECONDS" "${RUN[@]}" "${options[@]}" --script "$script" \
    --writable "$WORK/writable-$seed" --storage "$WORK/storage-$seed" \
    --trace "$WORK/$seed.jsonl" "$@" 2>"$WORK/$seed.err"
  status=$?
  reports="$(grep -cE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$WORK/$seed.err")"
  ended="$(sed -n 's/^{"t":\([0-9.]*\),"event":"exit".*/\1/p' "$WORK/$seed.jsonl")"
  if [ "$status" -eq 0 ] && [ "$reports" -eq 0 ]; then
    echo "random play $play: ok, ${ended:-?} s of game time"
    continue
  fi
  failures=$((failures + 1))
  echo "random play $play: FAILED (status $status, $reports sanitizer reports)" >&2
  echo "  again: $GENERATOR $seed $seconds $frame > play.script &&" \
    "$PELMORA ${options[*]} --script play.script $*" >&2
  grep -v '^D/' "$WORK/$seed.err" | tail -n 40 >&2
done
[ "$failures" -eq 0 ]
