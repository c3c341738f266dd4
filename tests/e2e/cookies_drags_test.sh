#!/usr/bin/env bash
# On the dough table every ingredient and the spoon are dragged as a small child would: from
# the visible middle of the thing to the visible middle of the bowl, missing both a little
# (drag_lib.sh). Every drag must pour or bring the spoon into the bowl at the first try: no
# spring back. One play per round of misses, each with one of the four flavours the row shows
# at first, and each as a first launch; the last picture of each round goes to SHOTS.
# Usage: cookies_drags_test.sh PELMORA FRAME SHOTS
PELMORA="$1" FRAME="$2" SHOTS="$3"
source "$(dirname "$0")/home_lib.sh"
source "$(dirname "$0")/drag_lib.sh"
source "$(dirname "$0")/lines_lib.sh"

play_round() {
  local round="$1"
  cat <<SCRIPT
$(to_food_choice)
$(to_cookie_flavours)
wait 1.6
tap @cookie_$((round % 4))
wait 0.5
tap @btn_next
expect-screen CookieIngredients 6
wait 2.2
$(pour "$round" 0 milk)
wait 2
$(pour "$round" 1 vanilla)
wait 2
$(pour "$round" 2 whitesugar)
expect-node butter visible 3
wait 1
$(pour "$round" 3 flour)
wait 2
$(pour "$round" 4 egg)
wait 2
$(pour "$round" 5 butter)
expect-node mixPrompt visible 5
wait 0.2
# In the bowl the spoon stirs at once, and the stirring hint goes.
$(child_drag "$round" 6 spoon bowl)
expect-node mixPrompt hidden
stroke @bowl 8 40
expect-node spoon hidden 1
wait 1
shot drags_${FRAME}_round$round
SCRIPT
}

for ((round = 0; round < DRAG_ROUNDS; ++round)); do
  rm -rf "$WORK/writable" "$WORK/storage"
  run_game "$FRAME" "$(play_round "$round")" --shots "$SHOTS" --draw-on-demand
  springs="$(count_of '"key":"ComponentTouchCancle"')"
  [ "$springs" = 0 ] || fail "round $round: $springs drags sprang back"
  [ "$(count_of '"key":"FallThingfallEnd"')" = 6 ] || fail "round $round: not six pours"
  [ "$(count_of '"key":"TimerChangeEnd"')" = 1 ] || fail "round $round: the dough was not mixed"
done
echo "$DRAG_ROUNDS rounds of six ingredients and the spoon, middle to middle, at $FRAME"
