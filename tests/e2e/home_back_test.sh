#!/usr/bin/env bash
# The back key on the food choice asks to start over: "no" keeps the screen, "yes" returns to
# a fresh home screen behind a white fade. Usage: home_back_test.sh PELMORA FRAME
PELMORA="$1" FRAME="$2"
source "$(dirname "$0")/home_lib.sh"

run_game "$FRAME" "
$(to_food_choice)
wait 0.9
back
$(answer no)
expect-screen ChooseFood
tap @food_0
expect-node btn_next visible
back
$(answer yes)
expect-screen HomeLayer 1.5
# A fresh home screen: its play button spins in again.
wait 4.4
tap @btn_play
expect-screen ChooseFood 3.5
" --draw-on-demand

[ "$(count_of '"event":"screen","name":"HomeLayer"')" = 2 ] || fail "not back on a new home screen"
[ "$(count_of 'play button_spin magnify.mp3')" = 2 ] || fail "the new home screen's play"
echo "no kept the food choice; yes started over"
