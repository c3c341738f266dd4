#!/usr/bin/env bash
# The cake from the launch to the plate, played as a small child would: the five cakes sweep
# past, the child drags the strip until the cake it wants is in sight and taps it near its
# visible middle; on the batter it drags every ingredient from its visible middle to the bowl's
# and stirs with the whisk held by its middle, missing by up to 20 units each time
# (drag_lib.sh). Next on the batter fades to the oven. Round R chooses flavour R and starts the
# misses at R, so every flavour and every miss is played. In every round but the vanilla one
# the back key's start-over question answered "yes" is home from the oven after a fade; the
# vanilla round (its child takes the green-tea cake first) goes on to the plate: the cake
# baked, decorated (cake_lib.sh), eaten, back to its decoration, eaten again, photographed and
# on to the food choice. The pictures of each round go to SHOTS. Usage: cake_line_test.sh PELMORA FRAME SHOTS
PELMORA="$1" FRAME="$2" SHOTS="$3"
source "$(dirname "$0")/home_lib.sh"
source "$(dirname "$0")/drag_lib.sh"
source "$(dirname "$0")/cake_lib.sh"
source "$(dirname "$0")/lines_lib.sh"
mkdir -p "$SHOTS"
fake_mail_client

# The round that goes on from the oven to the plate.
TO_THE_PLATE=1

# The strip moved right one cake at a time from where flavour K was brought into sight, each
# drag from a cake's middle to where the one after it stands, until the first two cakes stand
# in sight again.
bring_back_from() {
  local k="$1"
  for ((step = k - 1; step >= 1; --step)); do
    echo "drag @choose_${FLAVOURS[step]} @choose_${FLAVOURS[step + 1]} 1.0"
    echo "wait 0.5"
  done
}

# The child of the plate round takes the green-tea cake first, then changes its mind.
GREENTEA=3
change_of_mind() {
  local round="$1"
  [ "$round" = "$TO_THE_PLATE" ] || return 0
  bring_into_sight "$GREENTEA"
  child_tap "$round" 2 choose_greentea
  echo "wait 0.6"
  bring_back_from "$GREENTEA"
}

play_round() {
  local round="$1"
  cat <<SCRIPT
$(to_food_choice)
$(cake_to_oven "$round" "$(change_of_mind "$round")")
$(if [ "$round" = "$TO_THE_PLATE" ]; then to_the_plate "$round"; else home_from_the_oven; fi)
SCRIPT
}

home_from_the_oven() {
  cat <<SCRIPT
wait 0.5
back
expect-node btn_yes visible 0.5
wait 0.4
tap @btn_yes
expect-screen HomeLayer 2.5
SCRIPT
}

# From the oven's screen line: baked, decorated, eaten, back to the decoration, eaten again,
# photographed, and next to the food choice.
to_the_plate() {
  local round="$1"
  cat <<SCRIPT
$(cake_oven_steps "$round")
wait 1.6
$(cake_decoration_steps "$round")
wait 1.7
$(cake_bites)
expect-node eat_again visible 5
expect-node btn_next visible 1
shot cake_eaten_$FRAME
tap @btn_pre
expect-screen SL_DecorationLayer 0.2
expect-node caketopper1 visible
shot back_to_decoration_$FRAME
tap @caketopper1
expect-node zoom_close visible
wait 1.2
tap @btn_next
expect-screen EatLayer 1
wait 3.9
$(cake_bites)
expect-node btn_next visible 6
tap @btn_camer
wait 0.6
shot cake_photo_page_$FRAME
tap @btn_ablum
expect-node btn_ok visible 1
# The message slides in before its button takes a tap.
wait 0.4
tap @btn_ok
wait 0.5
tap @btn_share
wait 0.2
tap @btn_close
wait 0.6
expect-node btn_ablum hidden
tap @btn_next
expect-screen ChooseFood 1
wait 0.9
shot choose_food_after_cake_$FRAME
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

# The NTH eating screen of the play: the whole measured at T1 + 3.7 s, then a share every 2.0 s
# (at least LINES measurements in all before the screen is left), and the button to eat again within 0.75 s of the first share above 0.6.
check_eating() {
  local nth="$1" lines="$2" slice="$WORK/eating$1.jsonl" t1 eaten steady over again
  awk -v n="$nth" '/"event":"screen"/ { on = /"name":"EatLayer"/ && ++seen == n } on' "$TRACE" >"$slice"
  t1="$(sed -n '1s/^{"t":\([0-9.]*\),.*/\1/p' "$slice")"
  eaten="$(grep -F '"event":"eaten"' "$slice" | sed -n 's/^{"t":\([0-9.]*\),.*/\1/p' | tr '\n' ' ')"
  steady="$(awk -v e="$eaten" -v m="$lines" 'BEGIN { n = split(e, a, " ")
    for (i = 2; i <= n; ++i) if (a[i] - a[i - 1] < 1.98 || a[i] - a[i - 1] > 2.02) n = 0
    print (n >= m) }')"
  check "eating screen $nth: the whole at T1 + 3.7 s, then a share every 2.0 s: $eaten" \
    's == 1 && e - t >= 3.68 && e - t <= 3.72' s="$steady" e="${eaten%% *}" t="$t1"
  over="$(grep -F '"share"' "$slice" | awk -F'"share":"' '$2 + 0 > 0.6 { print; exit }' |
    sed -n 's/^{"t":\([0-9.]*\),.*/\1/p')"
  again="$(grep -F '"path":"sound/general/draw_success.mp3"' "$slice" | sed -n '1s/^{"t":\([0-9.]*\),.*/\1/p')"
  check "eating screen $nth: eat_again within 0.75 s of the first share above 0.6" \
    'o != "" && a - o >= 0 && a - o <= 0.75' a="$again" o="$over"
}

# The cake's way on from the oven: baked, decorated, eaten twice with a look back at its
# decoration between, photographed and on to the food choice, the stack never deeper than three.
check_the_plate() {
  local whole="$TRACE" t0 t1 eaten jpegs
  ! grep -q 'not built yet' "$TRACE" || fail "something is not built yet"
  ! grep -F '"event":"screen"' "$TRACE" | grep -q '"depth":[4-9]' || fail "the stack grew deeper than three"
  TRACE="$WORK/oven.jsonl"
  sed -n '/"name":"OvenScene"/,$p' "$whole" >"$TRACE"
  check_cake_oven "$round"
  TRACE="$WORK/decoration.jsonl"
  sed -n '/"name":"SL_DecorationLayer"/,/"name":"EatLayer"/p' "$whole" >"$TRACE"
  check_cake_decoration
  t0="$(time_of '"name":"SL_DecorationLayer"')"
  within "the banner drops 0.05 s after the decoration came" "$t0" \
    "$(time_of 'kelvra/sound/banner drop.mp3')" 0.05
  TRACE="$whole"

  [ "$(grep -F '"event":"saved"' "$TRACE" | grep -c -F '/eatFood0.png')" = 2 ] || fail "the cake was not saved twice"
  # The making music from the food choice's next plays on until the food choice comes back.
  music="$(sed -n '/"path":"sound\/make stage.mp3"/,$p' "$TRACE" | grep -F '"event":"music"' |
    sed 's/.*"path":"\([^"]*\)".*/\1/' | tr '\n' ' ')"
  [ "$music" = "sound/make stage.mp3 sound/start page.mp3 " ] || fail "music: $music"
  check "the food choice's music only after the cake" 'm >= e' \
    m="$(time_of '"path":"sound/start page.mp3"' last)" e="$(time_of '"name":"EatLayer"' last)"

  # The first screen is left once eat_again is there; the second is eaten on to the camera.
  check_eating 1 2
  check_eating 2 3

  # The photo page: one album picture, its message, one e-mail.
  jpegs=("$WORK"/storage/PelmoraFood/*.jpg)
  [ "${#jpegs[@]}" = 1 ] && [ -f "${jpegs[0]}" ] || fail "not one album picture"
  [ "$(identify -format '%wx%h' "${jpegs[0]}")" = "${visible_w%.*}x${visible_h%.*}" ] ||
    fail "the album picture is not the visible size"
  [ "$(count_of '"message":"Image was saved to your Camera Roll!"')" -ge 1 ] || fail "no album message"
  [ "$(count_of '"event":"email"')" = 1 ] || fail "not one e-mail"
  check_saved_cake
}

for ((round = 0; round < DRAG_ROUNDS; ++round)); do
  flavour="${FLAVOURS[round]}"
  rm -rf "$WORK/writable" "$WORK/storage"
  run_game "$FRAME" "$(play_round "$round")" --shots "$SHOTS" --draw-on-demand --seed 7
  echo "round $round at $FRAME" >&2
  screens="$(sed -n 's/.*"event":"screen","name":"\([A-Za-z_]*\)","depth":\([0-9]*\).*/\1:\2/p' "$TRACE" |
    tr '\n' ' ')"
  expected="LoadingLayer:1 HomeLayer:1 ChooseFood:2 SelectLayer:2 MakeScene:2 OvenScene:2 HomeLayer:1 "
  [ "$round" = "$TO_THE_PLATE" ] &&
    expected="LoadingLayer:1 HomeLayer:1 ChooseFood:2 SelectLayer:2 MakeScene:2 OvenScene:2 SL_DecorationLayer:2 EatLayer:3 SL_DecorationLayer:2 EatLayer:3 ChooseFood:1 "
  [ "$screens" = "$expected" ] || fail "round $round: screens $screens"
  grep -q '^E/' "$STDERR" && fail "round $round: an error on stderr"
  whole="$TRACE"
  TRACE="$WORK/to_the_oven.jsonl"
  sed '/"name":"OvenScene"/q' "$whole" >"$TRACE"
  # The flavour.
  chosen="$flavour "
  [ "$round" = "$TO_THE_PLATE" ] && chosen="greentea $flavour "
  [ "$(grep -F '"event":"flavour"' "$TRACE" | sed 's/.*"name":"\([a-z]*\)".*/\1/' | tr '\n' ' ')" = "$chosen" ] ||
    fail "round $round: the flavours chosen were not $chosen"
  [ "$(count_of 'kelvra/sound/choose.mp3')" = "$(wc -w <<<"$chosen")" ] ||
    fail "round $round: not one choice sound per flavour taken"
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

  TRACE="$whole"
  if [ "$round" = "$TO_THE_PLATE" ]; then
    check_the_plate
  else
    # Home after the question, behind a fade.
    [ "$(count_of '"event":"dialog","message":"Are you sure you want to start over?"')" = 1 ] ||
      fail "round $round: the back key asked no start-over question"
    answered="$(time_of '"event":"answer","message":"Are you sure you want to start over?","result":"yes"')"
    home="$(time_of '"name":"HomeLayer"' last)"
    check "round $round: yes is home after a 1.0 s fade" 'h - a >= 0.95 && h - a <= 1.1' \
      h="$home" a="$answered"
  fi
done
echo "$DRAG_ROUNDS cakes made at $FRAME, every drag from a middle to a middle with every miss, one to the plate"
