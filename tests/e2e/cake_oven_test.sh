#!/usr/bin/env bash
# The cake's oven on its own (--start-at), with a green-tea cake: the door opens a second after
# the start, the tin flies in and the child drags it from its middle to the oven's middle,
# missing both by up to 20 (drag_lib.sh); the door shuts, a press on the light bakes for six
# ticks a second apart, a press at tick 3 changes nothing, the light comes on again and its
# press brings the cake out with stars, and two seconds later the cake decoration fades in
# (cake_lib.sh). Round R uses miss R, so every miss is played.
# Usage: cake_oven_test.sh PELMORA FRAME SHOTS
PELMORA="$1" FRAME="$2" SHOTS="$3"
source "$(dirname "$0")/home_lib.sh"
source "$(dirname "$0")/drag_lib.sh"
source "$(dirname "$0")/cake_lib.sh"
mkdir -p "$SHOTS"

play_round() {
  cat <<SCRIPT
expect-screen OvenScene 1
$(cake_oven_steps "$1")
wait 0.5
SCRIPT
}

for ((round = 0; round < DRAG_ROUNDS; ++round)); do
  run_game "$FRAME" "$(play_round "$round" | sed "s/^shot \(.*\)$/shot \1_round$round/")" \
    --start-at OvenScene --food cakeFlavor=greentea --shots "$SHOTS" --draw-on-demand
  ! grep -q '^E/' "$STDERR" || fail "round $round: an error on stderr"
  check_cake_oven "$round"
  screens="$(sed -n 's/.*"event":"screen","name":"\([A-Za-z_]*\)","depth":\([0-9]*\).*/\1:\2/p' "$TRACE" |
    tr '\n' ' ')"
  [ "$screens" = "OvenScene:1 SL_DecorationLayer:1 " ] || fail "round $round: screens $screens"
done
echo "$DRAG_ROUNDS bakes at $FRAME, the tin dragged middle to middle with every miss"
