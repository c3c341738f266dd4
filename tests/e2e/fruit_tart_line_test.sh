#!/usr/bin/env bash
# The fruit tart from the food choice through the filling, the pour, the oven, the fruit
# topping, the decoration (a nut, a plate, a fork), the eating and the photo page back to the
# food choice, played as a small child would: every ingredient, the spoon
# and the mixing bowl dragged from their visible
# middle to the visible middle of the bowl or the tart shell, missing both by up to 20 units
# (drag_lib.sh), one round of misses per play. Every drag must pour at the first try. The
# sugar dropped far from the bowl springs back first, and so does the mixing bowl. The last
# round's pictures go to SHOTS.
# Usage: fruit_tart_line_test.sh PELMORA FRAME SHOTS
PELMORA="$1" FRAME="$2" SHOTS="$3"
source "$(dirname "$0")/home_lib.sh"
source "$(dirname "$0")/drag_lib.sh"
mkdir -p "$SHOTS"

pour() {
  local round="$1" k="$2" thing="$3"
  child_drag "$round" "$k" "$thing" bowl
  echo "expect-node ${thing}Inbowl visible 0.5"
}

# Bites about 110 units apart over the tart, whose filling is 444 x 482.
bite_grid() {
  local dx dy
  for dy in -165 -55 55 165; do
    for dx in -165 -55 55 165; do
      printf 'tap @food%+d,%+d\n' "$dx" "$dy"
    done
  done
}

play_round() {
  local round="$1"
  cat <<SCRIPT
$(to_food_choice)
wait 0.9
tap @food_2
wait 0.3
shot food_chosen_$FRAME
tap @btn_next
expect-screen FruitTartIngredients 0.5
wait 2.3
shot first_batch_$FRAME
drag @sugar 600 150 0.4
wait 0.5
expect-node sugarInbowl hidden
$(pour "$round" 0 egg1)
wait 0.6
shot egg_cracking_$FRAME
wait 1
$(pour "$round" 1 sugar)
wait 2.5
$(pour "$round" 2 milk)
wait 3
expect-node flour hidden
$(pour "$round" 3 egg0)
expect-node flour visible 3
wait 1.5
shot second_batch_$FRAME
$(pour "$round" 4 vanilla)
wait 1
$(pour "$round" 5 martha)
wait 3
$(pour "$round" 6 flour)
expect-node mixPrompt visible 5
wait 0.2
shot spoon_arrived_$FRAME
$(child_drag "$round" 7 spoon bowl)
expect-node mixPrompt hidden
stroke @bowl 1.4 40
shot stirred_1_4_$FRAME
stroke @bowl 0.5 40
shot first_stage_$FRAME
stroke @bowl-80,0 4.6 40
shot filling_done_$FRAME
expect-screen FruitTartPour 1.5
wait 0.3
tap @mixThing
wait 0.6
shot pour_ready_$FRAME
drag @mixThing 600 150 0.4
wait 0.5
$(child_drag "$round" 8 mixThing bow)
wait 1.2
shot pouring_$FRAME
expect-screen FruitTartBake 5
tap @button
wait 0.8
shot oven_closed_$FRAME
tap @button
tap @button
wait 1.0
shot baking_$FRAME
tap @startOver
wait 0.3
shot start_over_question_$FRAME
tap @btn_no
expect-screen FruitTartAddFruit 7
wait 2.5
shot topping_ready_$FRAME
tap @fruitLayer+0,44
tap @item0
wait 0.3
shot fruit_chosen_$FRAME
tap @fruitLayer+0,44
tap @fruitLayer-90,60
tap @fruitLayer+90,30
tap @fruitLayer+0,128
tap @item1
tap @fruitLayer-40,20
tap @fruitLayer+50,70
wait 0.3
shot fruits_on_tart_$FRAME
tap @btn_reset
wait 0.6
tap @btn_no
wait 0.5
tap @btn_reset
wait 0.6
tap @btn_yes
wait 0.5
tap @fruitLayer+0,44
tap @fruitLayer+70,50
wait 0.3
shot before_next_$FRAME
tap @btn_next
expect-screen ChangeLoading 0.5
wait 0.5
shot curtain_$FRAME
expect-screen DecorationLayer 4.5
wait 2.3
shot decoration_arrived_$FRAME
tap @tab_nuts
wait 1.2
tap @item0
wait 0.3
tap @food-30,50
wait 0.4
tap @tab_plates
wait 1.2
tap @item1
wait 1
tap @tab_forks
wait 1.2
tap @item0
wait 1
shot decorated_$FRAME
tap @btn_next
expect-screen EatLayer 1.5
# The whole tart is measured 3.7 s in; bites before that would shrink the whole.
wait 4
$(bite_grid)
expect-node eat_again visible 2.8
wait 0.8
shot eaten_$FRAME
tap @btn_camer
wait 0.6
expect-node btn_ablum visible 1
shot photo_page_$FRAME
tap @btn_ablum
expect-node btn_ok visible 1
wait 0.4
shot photo_saved_$FRAME
tap @btn_ok
wait 0.5
tap @btn_close
wait 0.6
expect-node btn_ablum hidden
tap @btn_next
expect-screen ChooseFood 2
wait 0.9
shot choose_food_again_$FRAME
SCRIPT
}

for ((round = 0; round < DRAG_ROUNDS; ++round)); do
  rm -rf "$WORK/writable" "$WORK/storage"
  run_game "$FRAME" "$(play_round "$round")" --shots "$SHOTS" --draw-on-demand --seed 7
  screens="$(grep -o '"event":"screen","name":"[A-Za-z]*"' "$TRACE" | sed 's/.*"name":"//;s/"//' | tr '\n' ' ')"
  [ "$screens" = "LoadingLayer HomeLayer ChooseFood FruitTartIngredients FruitTartPour FruitTartBake FruitTartAddFruit ChangeLoading DecorationLayer EatLayer ChooseFood " ] ||
    fail "round $round: screens $screens"
  # Two drops far from their target spring back; no child's drag does.
  springs="$(count_of '"key":"ComponentTouchCancle"')"
  [ "$springs" = 2 ] || fail "round $round: $springs drags sprang back, not the two far drops"
  [ "$(count_of '"key":"FallThingfallEnd"')" = 8 ] || fail "round $round: not seven pours and the filling"
  [ "$(count_of '"key":"TimerChangeEnd"')" = 1 ] || fail "round $round: the filling was not stirred smooth"
  # The second batch 0.35 s after the fourth pour; an egg cracks for 1.2 s.
  fourth="$(times_of FallThingfallEnd | sed -n 4p)"
  second_batch="$(times_of '"path":"sound/ingredients_fly_in.mp3"' | awk -v a="$fourth" '$1 > a' | head -n1)"
  within "round $round: the second batch 0.35 s after the fourth pour" "$fourth" "$second_batch" 0.35
  within "round $round: egg1 pours for 1.2 s" "$(component FallThingstartFall egg1)" \
    "$(component FallThingfallEnd egg1)" 1.2
  # Four stages across three strokes: the first after 1.5 s of stirring, smooth after 6.2 s.
  [ "$(count_of '"key":"TimerChangeFrame","owner":"mixLayer"')" = 4 ] ||
    fail "round $round: not four filling stages"
  stir='sound/stir the batter.mp3'  # the spoon's loop
  within "round $round: the first stage after 1.5 s of stirring" 0 \
    "$(stirred_until "$(component TimerChangeFrame mixLayer)" "$stir")" 1.5
  within "round $round: smooth after 6.2 s of stirring" 0 \
    "$(stirred_until "$(component TimerChangeEnd mixLayer)" "$stir")" 6.2
  # The bowl dropped beside the shell sprang back before it poured, for 2.5 s.
  check "round $round: the mixing bowl sprang back before its pour" 'c < s' \
    c="$(component ComponentTouchCancle mixThing)" s="$(component FallThingstartFall mixThing)"
  within "round $round: the filling pours for 2.5 s" "$(component FallThingstartFall mixThing)" \
    "$(component FallThingfallEnd mixThing)" 2.5
  mixed="$(time_of '"key":"TimerChangeEnd"')"
  poured="$(time_of '"name":"FruitTartPour"')"
  check "round $round: the pour 0.8 s after the filling is smooth" 'p - m >= 0.766 && p - m <= 0.834' \
    p="$poured" m="$mixed"
  started="$(time_of '"key":"FallThingstartFall","owner":"mixThing"')"
  baking="$(time_of '"name":"FruitTartBake"')"
  check "round $round: the oven 4.4 s after the pour starts" 'b - s >= 4.366 && b - s <= 4.434' \
    b="$baking" s="$started"
  [ "$(count_of 'sound/baking.mp3","loop":"1"')" = 1 ] || fail "round $round: not one oven loop"
  pressed="$(time_of 'sound/baking.mp3"')"
  topping="$(time_of '"name":"FruitTartAddFruit"')"
  check "round $round: the topping 5.9 s after the press (5.1 s, then the fade)" \
    't - p >= 5.866 && t - p <= 5.934' t="$topping" p="$pressed"
  ! grep -q 'not built yet' <(grep -v '"from":"DecorationLayer"' "$TRACE") ||
    fail "round $round: a screen of the tart line is not built"
  # Eight drops: six (one on the rim) that the reset's no keeps and its yes clears, then two.
  drops="$(sed -n '/"name":"FruitTartAddFruit"/,/"name":"ChangeLoading"/p' "$TRACE" |
    grep -c -F '"path":"sound/category_selection_1.mp3"' || true)"
  [ "$drops" = 8 ] || fail "round $round: $drops drop sounds, not one per tap on the tart after a choice"
  [ "$(count_of '"path":"sound/Sound/reset.mp3"')" = 1 ] || fail "round $round: not one reset"
  grep -q '"event":"saved","path":"[^"]*addFruitFritTart.png"' "$TRACE" ||
    fail "round $round: the topped tart was not saved"
  [ -s "$WORK/writable/addFruitFritTart.png" ] || fail "round $round: no topped tart in the writable folder"
  # The decoration's one nut, then the tart eaten, photographed and kept, and the food choice.
  stamps="$(sed -n '/"name":"DecorationLayer"/,/"name":"EatLayer"/p' "$TRACE" |
    grep -c -F '"path":"sound/category_selection_1.mp3"' || true)"
  [ "$stamps" = 1 ] || fail "round $round: $stamps nuts stamped on the tart, not one"
  grep -q '"event":"saved","path":"[^"]*eatFood2.png"' "$TRACE" ||
    fail "round $round: the decorated tart was not saved"
  [ -s "$WORK/writable/eatFood2.png" ] || fail "round $round: no decorated tart in the writable folder"
  grep -q '"screen","name":"EatLayer","depth":2' "$TRACE" || fail "round $round: the tart was not pushed to eating"
  [ "$(count_of '"event":"dialog","message":"Image was saved to your Camera Roll!"')" = 1 ] ||
    fail "round $round: the photo of the eaten tart was not kept"
  jpegs=("$WORK"/storage/PelmoraFood/*.jpg)
  [ "${#jpegs[@]}" = 1 ] && [ -s "${jpegs[0]}" ] || fail "round $round: not one album picture"
  curtain="$(time_of '"name":"ChangeLoading"')"
  decoration="$(time_of '"name":"DecorationLayer"')"
  check "round $round: the curtain to the decoration in 3.8-4.0 s" 'd - c >= 3.8 && d - c <= 4.0' \
    d="$decoration" c="$curtain"
done
echo "$DRAG_ROUNDS fruit tarts at $FRAME, middle to middle"
