#!/usr/bin/env bash
# The cake from the food choice through its flavour to the whisked batter, played as a small
# child would: the five cakes sweep past, the child drags the strip until the cake it wants is
# in sight and taps it near its visible middle; on the batter it drags every ingredient from
# its visible middle to the bowl's and stirs with the whisk held by its middle, missing by up
# to 20 units each time (drag_lib.sh). Next on the batter fades to the oven, and there the back
# key's start-over question answered "yes" is home after a fade. Round R chooses
# flavour R and starts the misses at R, so every flavour and every miss is played. The
# pictures of each flavour's round go to SHOTS. Usage: cake_line_test.sh PELMORA FRAME SHOTS
PELMORA="$1" FRAME="$2" SHOTS="$3"
source "$(dirname "$0")/home_lib.sh"
source "$(dirname "$0")/drag_lib.sh"
source "$(dirname "$0")/lines_lib.sh"
mkdir -p "$SHOTS"

play_round() {
  local round="$1"
  cat <<SCRIPT
$(to_food_choice)
$(cake_to_oven "$round")
wait 0.5
back
expect-node btn_yes visible 0.5
wait 0.4
tap @btn_yes
expect-screen HomeLayer 2.5
SCRIPT
}

# The drop of NAME (the first or the last of its drops) is counted as step COUNT after its
# time, to a frame.
check_drop() {
  local round="$1" name="$2" count="$3" which="${4:-first}"
  local dropped counted
  dropped="$(time_of "\"event\":\"drop\",\"tool\":\"$name\"" "$which")"
  counted="$(time_of "\"event\":\"step\",\"count\":\"$count\",\"tool\":\"$name\"")"
  check "round $round: $name counted after ${DROP_SECONDS[$name]} s" \
    'c - d >= s - 0.018 && c - d <= s + 0.018' c="$counted" d="$dropped" s="${DROP_SECONDS[$name]}"
}

# The batter's stage S comes `frames` counted moves (one a frame) after stage S - 1.
check_stages() {
  local round="$1" before stage moves gap at
  before="$(time_of '"event":"batter","stage":"0","moves":"80"')"
  [ -n "$before" ] || fail "round $round: the batter never came"
  for stage in "1 160 80" "2 190 30" "3 260 70"; do
    read -r stage moves gap <<<"$stage"
    at="$(time_of "\"event\":\"batter\",\"stage\":\"$stage\",\"moves\":\"$moves\"")"
    check "round $round: batter stage $stage $gap moves after the one before" \
      'a - b >= g / 60 - 0.018 && a - b <= g / 60 + 0.018' a="$at" b="$before" g="$gap"
    before="$at"
  done
}

for ((round = 0; round < DRAG_ROUNDS; ++round)); do
  flavour="${FLAVOURS[round]}"
  rm -rf "$WORK/writable" "$WORK/storage"
  run_game "$FRAME" "$(play_round "$round")" --shots "$SHOTS" --draw-on-demand --seed 7
  screens="$(sed -n 's/.*"event":"screen","name":"\([A-Za-z]*\)","depth":\([0-9]*\).*/\1:\2/p' "$TRACE" |
    tr '\n' ' ')"
  [ "$screens" = "LoadingLayer:1 HomeLayer:1 ChooseFood:2 SelectLayer:2 MakeScene:2 OvenScene:2 HomeLayer:1 " ] ||
    fail "round $round: screens $screens"

  # The flavour.
  [ "$(count_of '"event":"flavour"')" = 1 ] || fail "round $round: not one flavour chosen"
  [ "$(count_of "\"event\":\"flavour\",\"name\":\"$flavour\"")" = 1 ] ||
    fail "round $round: $flavour was not the flavour chosen"
  [ "$(count_of 'kelvra/sound/choose.mp3')" = 1 ] || fail "round $round: not one choice sound"
  shown="$(time_of '"name":"SelectLayer"')"
  chosen="$(time_of '"event":"flavour"')"
  check "round $round: the cake taken only after the sweep" 'c - s >= 1.5' c="$chosen" s="$shown"

  # The batter's arrivals: the bowl as the 1.0 s fade after next ends (the screen line), the
  # first batch after it.
  pressed="$(time_of 'kelvra/sound/button_general.mp3')"
  batter="$(time_of '"name":"MakeScene"')"
  swish="$(time_of '"kelvra/sound/swish.mp3"')"
  check "round $round: the bowl flies in as the fade ends" \
    's - b >= 0 && s - b <= 0.018 && s - p >= 1.0 && s - p <= 1.05' s="$swish" b="$batter" p="$pressed"
  [ "$(count_of '"event":"tool","name":"flour","report":"TouchUpOutRect"')" = 1 ] ||
    fail "round $round: the flour let go beside the bowl was not reported"
  # Every ingredient went in at its first drag, and took its time.
  [ "$(count_of '"event":"drop"')" = 7 ] || fail "round $round: not seven drops"
  check_drop "$round" sugar 1
  check_drop "$round" egg 2 first
  check_drop "$round" egg 3 last
  check_drop "$round" flour 4
  check_drop "$round" milk 6
  check_drop "$round" butter 7
  check_drop "$round" "$flavour" 8
  four="$(time_of '"event":"step","count":"4"')"
  five="$(time_of '"event":"step","count":"5"')"
  check "round $round: the second batch is called within 0.5 s" 'f - v >= 0 && f - v <= 0.52' \
    f="$five" v="$four"
  [ "$(count_of 'kelvra/sound/add milk.mp3","loop":"1"')" = 1 ] ||
    fail "round $round: the milk did not glug in a loop"

  # The whisk: the batter's stages, a stirring sound at most every 3 s, the stars at the end.
  check_stages "$round"
  stirs="$(count_of 'kelvra/sound/stir the batter.mp3')"
  [ "$stirs" -ge 2 ] && [ "$stirs" -le 3 ] || fail "round $round: $stirs stirring sounds"
  done_at="$(time_of '"event":"batter","stage":"3"')"
  stars="$(time_of 'kelvra/sound/all star .mp3')"
  check "round $round: the stars once the whisk has left" 's - d >= 0.49 && s - d <= 0.54' \
    s="$stars" d="$done_at"
  oven="$(time_of '"name":"OvenScene"')"
  pressed="$(time_of 'kelvra/sound/button_general.mp3' last)"
  check "round $round: next fades to the oven in 1.0 s" 'o - p >= 0.95 && o - p <= 1.1' \
    o="$oven" p="$pressed"

  # Home after the question, behind a fade.
  [ "$(count_of '"event":"dialog","message":"Are you sure you want to start over?"')" = 1 ] ||
    fail "round $round: the back key asked no start-over question"
  answered="$(time_of '"event":"answer","message":"Are you sure you want to start over?","result":"yes"')"
  home="$(time_of '"name":"HomeLayer"' last)"
  check "round $round: yes is home after a 1.0 s fade" 'h - a >= 0.95 && h - a <= 1.1' \
    h="$home" a="$answered"
  grep -q '^E/' "$STDERR" && fail "round $round: an error on stderr"
done
echo "$DRAG_ROUNDS cakes made at $FRAME, every drag from a middle to a middle with every miss"
