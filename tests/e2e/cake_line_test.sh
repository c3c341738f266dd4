#!/usr/bin/env bash
# The cake from the food choice to its flavour, played as a small child would: the five cakes
# sweep past, the child drags the strip until the cake it wants is in sight and taps it near
# its visible middle, missing by up to 20 units (drag_lib.sh). The chosen cake brings the next
# button; a second tap on it changes nothing; next says the batter is still to come, and the
# back key's start-over question answered "yes" is home at once. Round R chooses flavour R with
# miss R, so every flavour and every miss is played. The pictures of each flavour's round go to
# SHOTS. Usage: cake_line_test.sh PELMORA FRAME SHOTS
PELMORA="$1" FRAME="$2" SHOTS="$3"
source "$(dirname "$0")/home_lib.sh"
source "$(dirname "$0")/drag_lib.sh"
mkdir -p "$SHOTS"

FLAVOURS=(chocolate vanilla strawberry greentea blueberry)

# The strip moved left one cake at a time, each drag from a cake's middle to where the one
# before it stands, until flavour K stands in sight.
bring_into_sight() {
  local k="$1"
  for ((step = 1; step < k; ++step)); do
    echo "drag @choose_${FLAVOURS[step]} @choose_${FLAVOURS[step - 1]} 1.0"
    echo "wait 0.5"
  done
}

play_round() {
  local round="$1" flavour="${FLAVOURS[$1]}"
  cat <<SCRIPT
expect-screen HomeLayer 3.2
wait 4.4
tap @btn_play
expect-screen ChooseFood 3.5
wait 0.9
tap @food_0
wait 0.3
tap @btn_next
expect-screen SelectLayer 2
wait 0.5
shot strip_sweep_$FRAME
wait 1.1
shot strip_$FRAME
expect-node btn_next hidden
$(bring_into_sight "$round")
$(child_tap "$round" 0 "choose_$flavour")
expect-node btn_next visible 0.1
wait 0.6
shot ${flavour}_chosen_$FRAME
$(child_tap "$round" 1 "choose_$flavour")
wait 0.5
tap @btn_next
wait 0.5
expect-screen SelectLayer
back
expect-node btn_yes visible 0.5
wait 0.4
shot start_over_question_$FRAME
tap @btn_yes
expect-screen HomeLayer 1
wait 0.5
shot home_again_$FRAME
SCRIPT
}

for ((round = 0; round < DRAG_ROUNDS; ++round)); do
  flavour="${FLAVOURS[round]}"
  rm -rf "$WORK/writable" "$WORK/storage"
  run_game "$FRAME" "$(play_round "$round")" --shots "$SHOTS" --draw-on-demand --seed 7
  screens="$(sed -n 's/.*"event":"screen","name":"\([A-Za-z]*\)","depth":\([0-9]*\).*/\1:\2/p' "$TRACE" |
    tr '\n' ' ')"
  [ "$screens" = "LoadingLayer:1 HomeLayer:1 ChooseFood:2 SelectLayer:2 HomeLayer:1 " ] ||
    fail "round $round: screens $screens"
  [ "$(count_of '"event":"flavour"')" = 1 ] || fail "round $round: not one flavour chosen"
  [ "$(count_of "\"event\":\"flavour\",\"name\":\"$flavour\"")" = 1 ] ||
    fail "round $round: $flavour was not the flavour chosen"
  [ "$(count_of 'kelvra/sound/choose.mp3')" = 1 ] || fail "round $round: not one choice sound"
  shown="$(time_of '"name":"SelectLayer"')"
  chosen="$(time_of '"event":"flavour"')"
  check "round $round: the cake taken only after the sweep" 'c - s >= 1.5' c="$chosen" s="$shown"
  [ "$(count_of 'kelvra/sound/button_general.mp3')" = 1 ] || fail "round $round: next made no sound"
  [ "$(count_of '"from":"SelectLayer","to":"MakeScene","status":"not built yet"')" = 1 ] ||
    fail "round $round: next did not say the batter is still to come"
  [ "$(count_of '"event":"dialog","message":"Are you sure you want to start over?"')" = 1 ] ||
    fail "round $round: the back key asked no start-over question"
  answered="$(time_of '"event":"answer","message":"Are you sure you want to start over?","result":"yes"')"
  home="$(time_of '"name":"HomeLayer"' last)"
  check "round $round: yes is home without a fade" 'h - a >= 0 && h - a <= 0.034' \
    h="$home" a="$answered"
done
echo "$DRAG_ROUNDS cake flavours at $FRAME, each tapped near its middle"
