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
