#!/usr/bin/env bash
# A child decorating the vanilla cake as the oven leaves it (cake_lib.sh's decoration, every
# drag from a middle to a middle, missing both a little, drag_lib.sh), next with a box still
# showing, and back from the eating screen to the same decorations. Checks the trace and the
# saved picture. Usage: cake_decoration_test.sh PELMORA FRAME SHOTS
PELMORA="$1" FRAME="$2" SHOTS="$3"
source "$(dirname "$0")/home_lib.sh"
source "$(dirname "$0")/drag_lib.sh"
source "$(dirname "$0")/cake_lib.sh"

play() {
  local round="$1"
  cat <<SCRIPT
expect-screen SL_DecorationLayer 1
wait 2.6
$(cake_decoration_steps "$round")
tap @btn_pre
expect-screen SL_DecorationLayer 1
expect-node caketopper1 visible
shot back_to_decoration_$FRAME
tap @caketopper1
expect-node zoom_close visible
SCRIPT
}

verify() {
  check_cake_decoration
  # Next: the picture saved, then the eating screen over the decoration (the start is the root).
  [ "$(grep -F '"event":"saved"' "$TRACE" | grep -c -F '/eatFood0.png')" = 1 ] || fail "the cake was not saved once"
  [ "$(count_of '"screen","name":"EatLayer","depth":2')" = 1 ] || fail "no push of the eating screen"
  [ "$(count_of '"screen","name":"SL_DecorationLayer","depth":1')" = 2 ] || fail "not back on the decoration"
  ! grep -q 'not built yet' "$TRACE" || fail "something is not built yet"
  check_saved_cake
}

# Every drag in every round of misses; the screenshots of each round side by side.
for ((round = 0; round < DRAG_ROUNDS; ++round)); do
  rm -rf "$WORK/writable"
  run_game "$FRAME" "$(play "$round" | sed "s/^shot \(.*\)$/shot \1_r$round/")" --shots "$SHOTS" \
    --draw-on-demand --seed 7 --start-at SL_DecorationLayer --food cakeFlavor=vanilla
  echo "round $round at $FRAME" >&2
  verify
done
echo "decorated the cake, reset, decorated again, ate and came back at $FRAME, every round"
