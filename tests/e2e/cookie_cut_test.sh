#!/usr/bin/env bash
# The cutting table played on its own as a child would, every cut a drag from the middle of a
# cutter to the middle of a place, missing both a little (drag_lib.sh), in every round of
# misses: a first cut and a reset (a new table, no shapes recorded), then two cuts, a drop
# between the rows and one on the reset button that glide back, a swipe along the bar, four
# cuts with the cutters now in view, and the next button: the curtain, then the baking screen.
# Usage: cookie_cut_test.sh PELMORA FRAME SHOTS
PELMORA="$1" FRAME="$2" SHOTS="$3"
source "$(dirname "$0")/home_lib.sh"
source "$(dirname "$0")/drag_lib.sh"
mkdir -p "$SHOTS"

play_round() {
  local round="$1"
  cat <<SCRIPT
expect-screen CookieCut 1
wait 1.6
shot cut_start_${FRAME}_round$round
# Untouched, the text leaves 2.5 s after it arrived.
expect-node text hidden 3.2
$(child_drag "$round" 0 cutter_small2 limit_4)
expect-node btn_reset visible 0.5
wait 0.8
tap @btn_reset
expect-node btn_reset hidden 0.5
wait 1.6
$(child_drag "$round" 1 cutter_small0 limit_0)
wait 0.6
$(child_drag "$round" 2 cutter_small1 limit_1)
wait 0.6
# Between the two rows of places, and on the reset button: both glide back.
drag @cutter_small2 @dough 0.5
wait 0.6
drag @cutter_small3 @btn_reset 0.5
wait 0.6
shot cut_two_${FRAME}_round$round
# Sideways along the bar, twice: it scrolls to its end.
drag @cutter_small3 @cutter_small0 0.4
wait 1.0
drag @cutter_small6 @cutter_small3 0.4
wait 1.0
$(child_drag "$round" 3 cutter_small9 limit_2)
wait 0.6
$(child_drag "$round" 4 cutter_small6 limit_3)
wait 0.6
$(child_drag "$round" 5 cutter_small7 limit_4)
wait 0.6
$(child_drag "$round" 6 cutter_small8 limit_5)
expect-node btn_next visible 0.5
wait 1.0
shot cut_six_${FRAME}_round$round
tap @btn_next
expect-screen ChangeLoading 0.5
expect-screen CookieBake 4.5
SCRIPT
}

for ((round = 0; round < DRAG_ROUNDS; ++round)); do
  run_game "$FRAME" "$(play_round "$round")" --start-at CookieCut --food cookieFlavor=3 \
    --shots "$SHOTS" --draw-on-demand
  cuts="$(grep -F '"event":"cut"' "$TRACE" |
    sed 's/.*"place":"\([0-9]*\)","shape":"\([0-9]*\)".*/\1:\2/' | tr '\n' ' ')"
  [ "$cuts" = "4:2 0:0 1:1 2:9 3:6 4:7 5:8 " ] || fail "round $round: the cuts were $cuts"
  [ "$(count_of '"event":"food","cookieShapes"')" = 1 ] || fail "round $round: not one shapes line"
  [ "$(count_of '"event":"food","cookieShapes":"0,1,9,6,7,8"')" = 1 ] ||
    fail "round $round: wrong shapes recorded"
  check "round $round: the shapes are recorded with the sixth cut" 'shapes - last < 0.02' \
    "shapes=$(time_of '"cookieShapes"')" "last=$(time_of '"event":"cut"' last)"
  check "round $round: curtain and fade take about 3.9 s" \
    'bake - curtain > 3.8 - 0.04 && bake - curtain < 4.0 + 0.04' \
    "curtain=$(time_of '"name":"ChangeLoading"')" "bake=$(time_of '"name":"CookieBake"')"
  for shot in cut_start cut_two cut_six; do
    [ -s "$SHOTS/${shot}_${FRAME}_round$round.png" ] || fail "round $round: no screenshot $shot"
  done
done
echo "$DRAG_ROUNDS rounds of six cookies cut in the planned shapes at $FRAME, two misses glided back, on to baking"
