#!/usr/bin/env bash
# The rolling table on its own (--start-at), with mocha dough: a pin dropped beside the dough
# springs back, a child's drag from the pin's middle to the dough's middle (missing both by up
# to 20, every miss of drag_lib.sh in turn) puts it on the dough, and rolling 1.0 s, 1.6 s and
# 5.4 s turns the pin at 2.6 s of rolling and finishes at 7.8 s, after which the cutting comes
# without a fade. Usage: cookie_roll_test.sh PELMORA FRAME SHOTS
PELMORA="$1" FRAME="$2" SHOTS="$3"
source "$(dirname "$0")/home_lib.sh"
source "$(dirname "$0")/drag_lib.sh"
source "$(dirname "$0")/rolling_lib.sh"

play_round() {
  local round="$1"
  cat <<SCRIPT
expect-screen CookieRoll 1
# The text drops in, then the pin comes from the right.
wait 1.8
shot roll_waiting_${FRAME}_round$round
# Dropped beside the dough: the pin springs back and nothing rolls.
drag @tool @tool+0,-150 0.4
wait 0.5
$(child_drag "$round" 0 tool dough)
stroke @tool 1.0 15
wait 0.5
stroke @tool 1.6 15
wait 0.4
shot roll_turned_${FRAME}_round$round
expect-node title_h visible
stroke @tool 5.4 15
shot rolled_stars_${FRAME}_round$round
expect-screen CookieCut 1
SCRIPT
}

for ((round = 0; round < DRAG_ROUNDS; ++round)); do
  run_game "$FRAME" "$(play_round "$round")" --start-at CookieRoll --food cookieFlavor=6 \
    --shots "$SHOTS" --draw-on-demand
  check_rolling "round $round"
done
echo "$DRAG_ROUNDS rolls at $FRAME; the last: turned after $(rolled_until "$ROLL_TURNED") s, rolled after $(rolled_until "$ROLL_DONE") s of rolling"
