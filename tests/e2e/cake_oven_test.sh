#!/usr/bin/env bash
# The cake's oven on its own (--start-at), with a green-tea cake: the
# door opens a second after the start, the tin flies in and the child drags it from its middle
# to the oven's middle, missing both by up to 20 (drag_lib.sh); the door shuts, a press on the
# light bakes for six ticks a second apart, a press at tick 3 changes nothing, the light comes
# on again and its press brings the cake out with stars, and two seconds later the cake
# decoration fades in. Round R uses miss R, so every miss is played.
# Usage: cake_oven_test.sh PELMORA FRAME SHOTS
PELMORA="$1" FRAME="$2" SHOTS="$3"
source "$(dirname "$0")/home_lib.sh"
source "$(dirname "$0")/drag_lib.sh"
mkdir -p "$SHOTS"

play_round() {
  local round="$1"
  cat <<SCRIPT
expect-screen OvenScene 1
wait 2.1
shot mould_waiting_${FRAME}_round$round
$(child_drag "$round" 0 mould oven 0.5)
wait 1.2
shot in_oven_${FRAME}_round$round
$(child_tap "$round" 1 light)
wait 3.0
$(child_tap "$round" 2 light)
shot baking_${FRAME}_round$round
wait 3.2
shot baked_${FRAME}_round$round
$(child_tap "$round" 3 light)
wait 2.2
shot cake_out_${FRAME}_round$round
expect-screen SL_DecorationLayer 3.2
wait 0.5
SCRIPT
}

# The game time of the K-th (1-based) trace line containing $1.
time_of_nth() {
  grep -F "$1" "$TRACE" | sed -n "${2}s/^{\"t\":\([0-9.]*\),.*/\1/p"
}

within_a_frame() {
  check "round $1: $2" "d - e >= -0.018 && d - e <= 0.018" d="$3" e="$4"
}

for ((round = 0; round < DRAG_ROUNDS; ++round)); do
  run_game "$FRAME" "$(play_round "$round")" --start-at OvenScene --food cakeFlavor=greentea \
    --shots "$SHOTS" --draw-on-demand
  ! grep -q '^E/' "$STDERR" || fail "round $round: an error on stderr"
  shown="$(time_of '"name":"OvenScene"')"
  opened="$(time_of 'kelvra/sound/oven_open.mp3')"
  within_a_frame "$round" "the door opens 1.0 s after the start" "$(awk -v o="$opened" -v s="$shown" 'BEGIN{print o-s}')" 1.0
  [ "$(time_of 'kelvra/sound/swish.mp3')" = "$opened" ] || fail "round $round: the tin came not with the door"
  [ "$(count_of 'kelvra/sound/oven_closedoor.mp3')" = 1 ] || fail "round $round: the tin never went in"
  [ "$(count_of 'kelvra/sound/baking.mp3","loop":"1"')" = 1 ] ||
    fail "round $round: not one baking hum (a press while baking must change nothing)"
  [ "$(count_of '"event":"bake"')" = 6 ] || fail "round $round: not six ticks"
  pressed="$(time_of 'kelvra/sound/baking.mp3')"
  for tick in 1 2 3 4 5 6; do
    at="$(time_of "\"event\":\"bake\",\"tick\":\"$tick\"")"
    within_a_frame "$round" "tick $tick a second after the one before" \
      "$(awk -v a="$at" -v p="$pressed" 'BEGIN{print a-p}')" "$tick"
  done
  [ "$(time_of 'kelvra/sound/baking ok.mp3')" = "$at" ] || fail "round $round: no ding at tick 6"
  [ "$(count_of 'kelvra/sound/oven_open.mp3')" = 2 ] || fail "round $round: the door never opened again"
  reopened="$(time_of_nth 'kelvra/sound/oven_open.mp3' 2)"
  stars="$(time_of 'kelvra/sound/all star .mp3')"
  within_a_frame "$round" "the stars 2.0 s after the door opens" \
    "$(awk -v s="$stars" -v r="$reopened" 'BEGIN{print s-r}')" 2.0
  decoration="$(time_of '"name":"SL_DecorationLayer"')"
  [ -n "$decoration" ] || fail "round $round: the decoration never came"
  within_a_frame "$round" "the decoration 2.0 s after the stars and a 1.0 s fade" \
    "$(awk -v n="$decoration" -v s="$stars" 'BEGIN{print n-s}')" 3.0
  screens="$(sed -n 's/.*"event":"screen","name":"\([A-Za-z_]*\)","depth":\([0-9]*\).*/\1:\2/p' "$TRACE" |
    tr '\n' ' ')"
  [ "$screens" = "OvenScene:1 SL_DecorationLayer:1 " ] || fail "round $round: screens $screens"
done
echo "$DRAG_ROUNDS bakes at $FRAME, the tin dragged middle to middle with every miss"
