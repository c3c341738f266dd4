#!/usr/bin/env bash
# On the food choice a tap while the foods slide in does nothing; food_2 then food_1 leaves
# food_1 chosen, with the sparkle on it and the next button shown.
# Usage: home_choose_test.sh PELMORA FRAME SHOTS
PELMORA="$1" FRAME="$2" SHOTS="$3"
source "$(dirname "$0")/home_lib.sh"

run_game "$FRAME" "
$(to_food_choice)
wait 0.3
tap @food_1
expect-node btn_next hidden
wait 0.6
expect-node btn_next hidden
tap @food_2
wait 0.3
tap @food_1
expect-node btn_next visible
wait 1.2
shot choose_$FRAME
# The sparkle lies on the chosen food: a tap on it chooses that food again.
tap @particle
tap @btn_next
" --shots "$SHOTS" --draw-on-demand

[ "$(count_of '"event":"screen","name":"CookieChooseFlavor"')" = 1 ] || fail "next did not start the cookie line"
[ "$(count_of 'sound/choose.mp3')" = 3 ] || fail "not one choice sound per food tap"
[ "$(count_of '"event":"music","path":"sound/make stage.mp3"')" = 1 ] || fail "no making music"
[ -s "$SHOTS/choose_$FRAME.png" ] || fail "no screenshot"
echo "food_1 chosen with the sparkle on it; next pressed"
