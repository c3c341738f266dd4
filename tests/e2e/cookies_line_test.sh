#!/usr/bin/env bash
# The cookie line from launch to the chosen baked cookie, played as a child would: two flavour
# choices (the last one counts), the curtain, six ingredients poured in a mixed order with a
# drop beside the bowl first, stirring with a pause, the pin dropped beside the dough and then
# rolled in three touches, six cookies cut with two drops that glide back and a swipe along the
# bar, baking with two quick taps, a press on a cookie released off the pan, and the choice.
# Every point is a node, so the play holds at every frame shape; every time is checked to two
# frames. Usage: cookies_line_test.sh PELMORA FRAME SHOTS
PELMORA="$1" FRAME="$2" SHOTS="$3"
source "$(dirname "$0")/home_lib.sh"
source "$(dirname "$0")/rolling_lib.sh"
mkdir -p "$SHOTS"
cat >"$WORK/line.script" <<SCRIPT
$(to_food_choice)
$(to_cookie_flavours)
# Taps while the row slides in do nothing.
tap @cookie_1
expect-node btn_next hidden
wait 1.0
shot flavour_row_$FRAME
# Flavour 5 sits further along the row: scroll to it, pick it, scroll back and pick 1.
drag @cookie_3 @cookie_3-400,0 0.4
wait 1.0
tap @cookie_5
wait 0.5
drag @cookie_5 @cookie_5+400,0 0.4
wait 1.0
tap @cookie_1
wait 0.5
shot flavour_chosen_$FRAME
tap @btn_next
expect-screen ChangeLoading 0.5
wait 1.5
shot curtain_$FRAME
expect-screen CookieIngredients 4
wait 2.2
shot first_batch_$FRAME
# Dropped beside the bowl: it springs back and nothing pours.
drag @whitesugar @limit+265,0 0.4
wait 0.5
expect-node whitesugarInbowl hidden
drag @vanilla @limit 0.4
wait 2
drag @milk @limit 0.4
wait 3
shot two_poured_$FRAME
expect-node flour hidden
drag @whitesugar @limit 0.4
expect-node flour visible 3
wait 1.5
shot second_batch_$FRAME
drag @egg @limit 0.4
wait 2
drag @butter @limit 0.4
wait 1
drag @flour @limit 0.4
wait 4
shot spoon_arrived_$FRAME
# Into the bowl in one move, then stir 1.4 s, lift, and stir on; each stroke begins on the
# spoon where the last one left it.
down @spoon
move @spoonLImit+30,126
up @spoonLImit+30,126
stroke @spoonLImit+0,46 1.4 40
shot stirred_1_4_$FRAME
stroke @spoonLImit-10,46 0.5 40
shot first_stage_$FRAME
stroke @spoonLImit-30,46 6.5 40
wait 0.5
shot mixed_$FRAME
wait 2
shot final_pose_$FRAME
# The rolling table: the pin dropped beside the dough springs back; then onto the dough in
# one move, and rolled 1.0 s, 1.6 s and 5.4 s.
expect-screen CookieRoll 1
wait 1.8
shot roll_waiting_$FRAME
drag @tool @tool+0,-150 0.4
wait 0.5
down @tool
move @dough
up @dough
stroke @tool 1.0 15
wait 0.5
stroke @tool 1.6 15
wait 0.4
shot roll_turned_$FRAME
expect-node title_h visible
stroke @tool 5.4 15
shot rolled_stars_$FRAME
expect-screen CookieCut 1
# The cutting table: the text leaves by itself; the same cutter twice, a drop between the rows
# and one on the reset button glide back, a swipe along the bar to its end, four more cookies
# with the cutters now in view.
wait 1.6
shot cut_start_$FRAME
expect-node text hidden 5
drag @cutter_small1 @limit_0 0.5
wait 0.6
drag @cutter_small1 @limit_1 0.5
wait 0.6
drag @cutter_small2 @dough 0.5
wait 0.6
expect-node btn_reset visible
drag @cutter_small2 @btn_reset 0.5
wait 0.6
drag @cutter_small3 @cutter_small0 0.4
wait 1.0
drag @cutter_small6 @limit_2 0.5
wait 0.6
shot cut_three_$FRAME
drag @cutter_small8 @limit_3 0.5
wait 0.6
drag @cutter_small7 @limit_4 0.5
wait 0.6
drag @cutter_small9 @limit_5 0.5
expect-node btn_next visible 1
wait 1.0
shot cut_six_$FRAME
tap @btn_next
expect-screen ChangeLoading 0.5
expect-screen CookieBake 4.5
# The oven: two quick taps bake once; a press on a cookie released off the pan chooses
# nothing; the cookie in place 2 is chosen, and a second tap right after does nothing.
wait 1.0
shot oven_closed_$FRAME
tap @button
tap @button
wait 2
shot baking_$FRAME
wait 2.6
shot door_open_$FRAME
wait 3.4
shot cookies_out_$FRAME
down @cookie_1
move @startOver
up @startOver
wait 0.3
tap @cookie_2
tap @cookie_4
wait 0.9
shot cookie_chosen_$FRAME
expect-screen DecorationLayer 1
SCRIPT

run_game "$FRAME" "$(cat "$WORK/line.script")" --shots "$SHOTS" --draw-on-demand

# The curtain lasts about 3.1 s and the dough table fades in over 0.8 s.
within "curtain to dough table in 3.9 s" "$(time_of '"name":"ChangeLoading"')" \
  "$(time_of '"name":"CookieIngredients"')" 3.9

# Flavour 1's bottle holds a powder that sprinkles for 1.1 s (flavour 5's drop falls in 0.55 s).
within "the vanilla of flavour 1 pours for 1.1 s" "$(component FallThingstartFall vanilla)" \
  "$(component FallThingfallEnd vanilla)" 1.1

# The sugar dropped beside the bowl sprang back and poured only later.
sugar_back="$(component ComponentTouchCancle whitesugar)"
[ -n "$sugar_back" ] || fail "the sugar beside the bowl did not spring back"
check "the sugar poured only after it was dragged into the bowl" 'p > b' b="$sugar_back" \
  p="$(component FallThingstartFall whitesugar)"

# Six pours, and the second batch comes 0.35 s after the third.
[ "$(count_of FallThingfallEnd)" = 6 ] || fail "not six pours"
third="$(times_of FallThingfallEnd | sed -n 3p)"
second_batch="$(times_of '"path":"sound/ingredients_fly_in.mp3"' | awk -v a="$third" '$1 > a' | head -n1)"
within "the second batch 0.35 s after the third pour" "$third" "$second_batch" 0.35

stir='sound/cookies/stir dough.mp3'  # the spoon's loop
first_stage="$(component TimerChangeFrame mixLayer)"
mixed="$(component TimerChangeEnd mixLayer)"
[ -n "$first_stage" ] && [ -n "$mixed" ] || fail "the dough never changed"
[ "$(count_of '"key":"TimerChangeFrame","owner":"mixLayer"')" = 5 ] || fail "not five dough stages"
within "the first dough stage after 1.5 s of stirring" 0 "$(stirred_until "$first_stage" "$stir")" 1.5
within "the dough mixed after 7.7 s of stirring" 0 "$(stirred_until "$mixed" "$stir")" 7.7

# The burst sounds, and 1.4 s later the rolling table fades in over 0.8 s.
[ "$(count_of 'sound/cookies/dough ready.mp3"')" -ge 1 ] || fail "no burst"
rolling="$(time_of '"name":"CookieRoll"')"
within "the rolling table 1.4 s after the mixing, faded in over 0.8 s" "$mixed" "$rolling" 2.2

check_rolling "rolling"

# Six cuts as planned, none for the two drops that glided back; the shapes reach the food
# record once, with the sixth cut; the curtain, then the oven about 3.9 s after the tap.
cuts="$(grep -F '"event":"cut"' "$TRACE" |
  sed 's/.*"place":"\([0-9]*\)","shape":"\([0-9]*\)".*/\1:\2/' | tr '\n' ' ')"
[ "$cuts" = "0:1 1:1 2:6 3:8 4:7 5:9 " ] || fail "the cuts were $cuts"
[ "$(count_of '"event":"food","cookieShapes"')" = 1 ] || fail "not one shapes line"
[ "$(count_of '"cookieShapes":"1,1,6,8,7,9"')" = 1 ] || fail "the shapes were not recorded"
check "the shapes are recorded with the sixth cut" 's >= c && s - c < 0.02' \
  s="$(time_of '"cookieShapes"')" c="$(time_of '"event":"cut"' last)"
within "the curtain, then the oven 3.9 s later" "$(time_of '"name":"ChangeLoading"' last)" \
  "$(time_of '"name":"CookieBake"')" 3.9

# One bake for the two taps; the door opens 4.5 s after the press; the cookie of place 2
# (shape 6) is the only choice, and the decoration screen comes 1.3 s after it.
[ "$(count_of 'sound/baking.mp3","loop":"1"')" = 1 ] || fail "not one oven loop"
within "the door opens 4.5 s after the press" "$(time_of 'sound/baking.mp3"')" \
  "$(time_of 'sound/oven_open.mp3"')" 4.5
[ "$(count_of '"event":"food","cookieShape"')" = 1 ] || fail "not one choice"
chosen="$(time_of '"cookieShape":"6"')"
[ -n "$chosen" ] || fail "the cookie of place 2 was not chosen"
[ "$(count_of '"event":"screen","name":"DecorationLayer"')" = 1 ] ||
  fail "not one entry into the decoration"
within "the decoration 1.3 s after the choice" "$chosen" \
  "$(time_of '"event":"screen","name":"DecorationLayer"')" 1.3
for shot in roll_waiting roll_turned rolled_stars cut_start cut_three cut_six oven_closed \
  baking door_open cookies_out cookie_chosen; do
  [ -s "$SHOTS/${shot}_$FRAME.png" ] || fail "no screenshot $shot"
done
echo "the cookie line at $FRAME: mixed after $(stirred_until "$mixed" "$stir") s of stirring," \
  "rolled after $(rolled_until "$ROLL_DONE") s of rolling, cut as $cuts"
