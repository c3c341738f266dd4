#!/usr/bin/env bash
# The game's own hand-overs, seen in the trace with the depth of the scene stack: home pushes
# the food choice, the cookie line replaces it, the curtain goes back to the root, and the
# questions on the way (start over by the back key, exit, the start-over button) are asked and
# answered, no first, then yes. Usage: navigation_test.sh PELMORA FRAME
PELMORA="$1" FRAME="$2"
source "$(dirname "$0")/home_lib.sh"

run_game "$FRAME" "
$(to_food_choice)
wait 0.9
back
$(answer no)
back
$(answer yes)
expect-screen HomeLayer 1.5
back
$(answer no)
wait 4
tap @btn_play
expect-screen ChooseFood 3.5
wait 0.9
tap @food_1
wait 0.3
tap @btn_next
expect-screen CookieChooseFlavor 0.5
wait 1.6
tap @cookie_1
wait 0.5
tap @btn_next
expect-screen ChangeLoading 0.5
expect-screen CookieIngredients 4.5
wait 1
tap @startOver
$(answer no 0.6)
expect-screen CookieIngredients
tap @startOver
$(answer yes 0.6)
expect-screen HomeLayer 2
" --draw-on-demand

# The screens, the questions and the answers, in their order.
story() {
  sed -n -e 's/^.*"event":"screen","name":"\([^"]*\)","depth":\([0-9]*\)}$/screen \1 \2/p' \
    -e 's/^.*"event":"dialog","message":"\([^"]*\)"\(,"user_data":"[0-9]*"\)\{0,1\}}$/dialog \1/p' \
    -e 's/^.*"event":"answer","message":"\([^"]*\)","result":"\([^"]*\)"}$/answer \1 \2/p' \
    "$TRACE"
}
expected="screen LoadingLayer 1
screen HomeLayer 1
screen ChooseFood 2
dialog 你想要重新开始吗?
answer 你想要重新开始吗? no
dialog 你想要重新开始吗?
answer 你想要重新开始吗? yes
screen HomeLayer 1
dialog Are you sure you want to exit this game?
answer Are you sure you want to exit this game? no
screen ChooseFood 2
screen CookieChooseFlavor 2
screen ChangeLoading 1
screen CookieIngredients 1
dialog 你想要重新开始吗?
answer 你想要重新开始吗? no
dialog 你想要重新开始吗?
answer 你想要重新开始吗? yes
screen HomeLayer 1"
if [ "$(story)" != "$expected" ]; then
  diff <(echo "$expected") <(story) >&2 || true
  fail "the screens, depths and questions differ from the expected story"
fi
echo "the hand-overs and questions of a play, with their stack depths, at $FRAME"
