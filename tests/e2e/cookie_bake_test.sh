#!/usr/bin/env bash
# The oven on its own (--start-at), with lemon cookies cut as 2, 2, 5, 0, 1, 3: two quick taps
# on the oven button bake once, the door opens 4.5 s later, a press on a cookie released off
# the pan chooses nothing, the cookie in place 2 is chosen (shape 5), a second one right after
# does nothing, and 1.3 s after the choice the decoration screen replaces it, once. The taps
# miss the middles by up to 20, one miss of drag_lib.sh per round.
# Usage: cookie_bake_test.sh PELMORA FRAME SHOTS
PELMORA="$1" FRAME="$2" SHOTS="$3"
source "$(dirname "$0")/home_lib.sh"
source "$(dirname "$0")/drag_lib.sh"

play_round() {
  local round="$1"
  local miss
  read -r -a miss <<<"${DRAG_MISSES[$round]}"
  cat <<SCRIPT
expect-screen CookieBake 1
wait 1.0
shot oven_closed_${FRAME}_round$round
tap @button${miss[0]}
tap @button${miss[1]}
wait 2
shot baking_${FRAME}_round$round
wait 2.6
shot door_open_${FRAME}_round$round
wait 3.4
shot lemon_pan_${FRAME}_round$round
down @cookie_1${miss[0]}
move @startOver
up @startOver
wait 0.3
tap @cookie_2${miss[1]}
tap @cookie_4${miss[0]}
wait 1.5
shot cookie_chosen_${FRAME}_round$round
SCRIPT
}

for ((round = 0; round < DRAG_ROUNDS; ++round)); do
  run_game "$FRAME" "$(play_round "$round")" --start-at CookieBake --food cookieFlavor=7 \
    --food cookieShapes=2,2,5,0,1,3 --shots "$SHOTS" --draw-on-demand
  [ "$(count_of 'sound/baking.mp3","loop":"1"')" = 1 ] || fail "round $round: not one oven loop"
  pressed="$(time_of 'sound/baking.mp3"')"
  opened="$(time_of 'sound/oven_open.mp3"')"
  check "round $round: the door opens 4.5 s after the press" 'o - p >= 4.466 && o - p <= 4.534' \
    o="$opened" p="$pressed"
  [ "$(count_of '"event":"food","cookieShape"')" = 1 ] || fail "round $round: not one choice"
  [ "$(count_of '"event":"food","cookieShape":"5"')" = 1 ] || fail "round $round: not shape 5"
  chosen="$(time_of '"cookieShape":"5"')"
  next="$(time_of '"event":"screen","name":"DecorationLayer"')"
  [ "$(count_of '"event":"screen","name":"DecorationLayer"')" = 1 ] ||
    fail "round $round: not one entry into the decoration"
  check "round $round: the hand-over 1.3 s after the choice" 'n - c >= 1.266 && n - c <= 1.334' \
    n="$next" c="$chosen"
done
echo "$DRAG_ROUNDS bakes at $FRAME: the door opened $(awk -v o="$opened" -v p="$pressed" 'BEGIN{print o-p}') s after the press"
