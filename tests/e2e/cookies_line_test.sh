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
source "$(dirname "$0")/lines_lib.sh"
mkdir -p "$SHOTS"
{ to_food_choice; cookie_line_steps; } >"$WORK/line.script"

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
