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
