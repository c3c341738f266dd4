# Shared by the end-to-end plays: runs pelmora headless with a script and reads
# its trace. Usage from a test: source home_lib.sh; run_game FRAME SCRIPT [options...]
set -euo pipefail
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
TRACE="$WORK/trace.jsonl"
STDERR="$WORK/stderr.txt"

fail() {
  echo "FAIL: $1" >&2
  cat "$TRACE" >&2 || true
  cat "$STDERR" >&2 || true
  exit 1
}

# Script lines the plays share, for $(...) in a script text. From launch to the food choice: the
# play button takes a tap once it has spun in.
to_food_choice() {
  printf '%s\n' "expect-screen HomeLayer 3.2" "wait 4.4" "tap @btn_play" "expect-screen ChooseFood 3.5"
}
# From the food choice, just entered, to the cookie flavours.
to_cookie_flavours() {
  printf '%s\n' "wait 0.9" "tap @food_1" "wait 0.3" "tap @btn_next" \
    "expect-screen CookieChooseFlavor 0.5"
}
# answer no|yes [SECONDS]: the question, once open, answered after SECONDS (0.4) of its spring;
# no waits for it to close.
answer() {
  printf '%s\n' "expect-node btn_$1 visible 0.5" "wait ${2:-0.4}" "tap @btn_$1"
  if [ "$1" = no ]; then echo "expect-node btn_no hidden 1"; fi
}

# run_game FRAME SCRIPT_TEXT [more pelmora options]: fails the test when pelmora does.
run_game() {
  local frame="$1" script="$2"
  shift 2
  printf '%s\n' "$script" >"$WORK/play.script"
  "$PELMORA" --headless --frame-size "$frame" --script "$WORK/play.script" --trace "$TRACE" \
    --writable "$WORK/writable" --storage "$WORK/storage" "$@" 2>"$STDERR" ||
    fail "pelmora ended with status $?"
}

# The game time of the first (or, with "last", the last) trace line containing $1.
time_of() {
  local line
  if [ "${2:-first}" = last ]; then
    line="$(grep -F "$1" "$TRACE" | tail -n1 || true)"
  else
    line="$(grep -F -m1 "$1" "$TRACE" || true)"
  fi
  sed -n 's/^{"t":\([0-9.]*\),.*/\1/p' <<<"$line"
}

# The game time of the first (or "last") event KEY of the component's OWNER.
component() { time_of "\"key\":\"$1\",\"owner\":\"$2\"" "${3:-first}"; }
# Game times of every trace line that contains the text.
times_of() { grep -F "$1" "$TRACE" | sed -n 's/^{"t":\([0-9.]*\),.*/\1/p'; }

count_of() {
  grep -c -F "$1" "$TRACE" || true
}

# check "what" EXPRESSION VAR=VALUE...: an awk condition over the given numbers.
check() {
  local what="$1" condition="$2"
  shift 2
  local args=()
  for assignment in "$@"; do args+=(-v "$assignment"); done
  awk "${args[@]}" "BEGIN { exit !($condition) }" || fail "$what ($*)"
}

TWO_FRAMES=0.034
# within "what" A B SECONDS: B came SECONDS after A, to two frames.
within() {
  check "$1" "b - a >= $4 - $TWO_FRAMES && b - a <= $4 + $TWO_FRAMES" a="$2" b="$3"
}

# stirred_until MOMENT SOUND: the seconds of stirring before MOMENT, each stroke counted from
# its first stir (the spoon's loop SOUND starting) to the spoon's next lift, or to MOMENT when
# the mixture was done first.
stirred_until() {
  awk -v m="$1" 'NR == FNR { lifts[++n] = $1; next }
    $1 < m { end = m; for (i = 1; i <= n; ++i) if (lifts[i] > $1) { end = lifts[i] < m ? lifts[i] : m; break }
             total += end - $1 }
    END { printf "%.3f", total }' \
    <(times_of '"key":"ComponentTouchEnd","owner":"spoon"') <(times_of "$2\"")
}

# bite_grid NODE STEP NX NY [DX DY]: script lines tapping NX x NY bites STEP design units apart,
# row by row from the bottom left, around the node's middle moved by (DX, DY).
bite_grid() {
  local node="$1" step="$2" nx="$3" ny="$4" dx="${5:-0}" dy="${6:-0}" i j
  for ((j = 0; j < ny; j++)); do
    for ((i = 0; i < nx; i++)); do
      awk -v n="$node" -v s="$step" -v i="$i" -v j="$j" -v nx="$nx" -v ny="$ny" -v dx="$dx" -v dy="$dy" \
        'BEGIN { printf "tap @%s%+d,%+d\n", n, dx + (i - (nx - 1) / 2) * s, dy + (j - (ny - 1) / 2) * s }'
    done
  done
}

# Script lines from the decoration screen of a started cookie (--start-at DecorationLayer) to its
# eating screen: a candy on the cookie, then next.
cookie_to_eating() {
  cat <<SCRIPT
expect-screen DecorationLayer 1
wait 2.3
tap @tab_candy
wait 1.2
tap @item2
wait 0.3
tap @food
wait 0.4
tap @btn_next
expect-screen EatLayer 1
SCRIPT
}
