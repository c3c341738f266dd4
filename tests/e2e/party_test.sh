#!/usr/bin/env bash
# The party after all three foods: the cake and the fruit tart are recorded as finished
# (the pack's stand-ins copied into the writable folder, --food finishedFoods), then either the
# cookie is decorated and eaten for real and its next leads to the party ("reach"), or the game
# starts at the party with all three ("start", with the folders given relative to where it
# starts). The foods fly in, the crowd dances, the three
# are eaten past 45 %, a photo is kept, and the curtain leads back to the food choice.
# Usage: party_test.sh PELMORA FRAME SHOTS PACK reach|start
PELMORA="$1" FRAME="$2" SHOTS="$3" PACK="$4" MODE="$5"
source "$(dirname "$0")/home_lib.sh"
source "$(dirname "$0")/lines_lib.sh"

mkdir -p "$WORK/writable"
foods=(0 2)
[ "$MODE" = start ] && foods=(0 1 2)
for food in "${foods[@]}"; do
  cp "$PACK/testfood/eatFood$food.png" "$WORK/writable/"
done
finished="$(IFS=,; echo "${foods[*]}")"

if [ "$MODE" = reach ]; then
  run_game "$FRAME" "$(cookie_to_eating; cookie_eaten_steps; party_steps "${MODE}_$FRAME")" \
    --shots "$SHOTS" --draw-on-demand --seed 5 \
    --start-at DecorationLayer --food foodIndex=1 --food cookieFlavor=3 --food cookieShape=1 \
    --food "finishedFoods=$finished"
else
  # Folders named from where the game starts, as a person at a shell names them.
  cd "$WORK"
  run_game "$FRAME" "$(party_steps "${MODE}_$FRAME")" --shots "$SHOTS" --draw-on-demand --seed 5 \
    --start-at EatLayer1 --food "finishedFoods=$finished" --writable writable --storage storage
fi

# The launch option recorded the foods, as their decorations would have.
[ "$(count_of "\"eatFoodPath\":\"eatFood0.png,$([ "$MODE" = start ] && echo eatFood1.png),eatFood2.png\"")" -ge 1 ] ||
  fail "the launch option did not record the finished foods"
screens="$(grep -F '"event":"screen"' "$TRACE" | sed 's/.*"name":"\([^"]*\)".*/\1/' | tr '\n' ' ')"
expected="EatLayer1 ChangeLoading ChooseFood "
[ "$MODE" = reach ] && expected="DecorationLayer EatLayer $expected"
[ "$screens" = "$expected" ] || fail "screens in the wrong order: $screens"

# The party's timeline from its entry T1.
t1="$(time_of '"name":"EatLayer1"')"
party_lines() { awk -v t="$t1" -F'[:,]' '$2 + 0 >= t - 0.001' "$TRACE" | grep -F "$1"; }
nth_time() { party_lines "$1" | sed -n "$2s/^{\"t\":\([0-9.]*\),.*/\1/p"; }
party_lines '"path":"sound/rock-that-party.mp3"' | grep -q '"event":"music"' || fail "no party music"
n=1
for at in 0 0.5 1.0 1.95; do
  check "a flight's sound at T1 + $at s" 'f - t >= a - 0.034 && f - t <= a + 0.034' \
    t="$t1" a="$at" f="$(nth_time '"path":"sound/ingredients_fly_in.mp3"' $n)"
  n=$((n + 1))
done
n=1
for dance in Animation3:2.5 Animation4:5.0 Animation5:7.5 Animation2:10.0; do
  line="$(party_lines '"event":"animation"' | sed -n "${n}p")"
  grep -qF "\"animation\":\"${dance%%:*}\"" <<<"$line" || fail "dance $n is not ${dance%%:*}: $line"
  check "dance $n at T1 + ${dance##*:} s" 'd - t >= a - 0.034 && d - t <= a + 0.034' \
    t="$t1" a="${dance##*:}" d="$(sed -n 's/^{"t":\([0-9.]*\),.*/\1/p' <<<"$line")"
  n=$((n + 1))
done
check "the whole is measured at T1 + 4.7 s" 'w - t >= 4.68 && w - t <= 4.72' \
  t="$t1" w="$(nth_time '"event":"eaten"' 1)"
check "the first share comes at T1 + 6.7 s" 's - t >= 6.68 && s - t <= 6.72' \
  t="$t1" s="$(party_lines '"event":"eaten"' | grep -F '"share"' | sed -n '1s/^{"t":\([0-9.]*\),.*/\1/p')"
party_lines '"event":"eaten"' | grep -vqF '"nodes":"3"' && fail "a party check without the three foods"
curtain="$(time_of '"name":"ChangeLoading"')" chosen="$(time_of '"name":"ChooseFood"' last)"
check "the curtain lasts its 3.1 s and the fade 0.8 s" 'c - l >= 3.8 && c - l <= 4.0' l="$curtain" c="$chosen"

jpegs=("$WORK"/storage/PelmoraFood/*.jpg)
[ "${#jpegs[@]}" = 1 ] && [ -f "${jpegs[0]}" ] || fail "not one album picture of the party"
if command -v identify >/dev/null && identify -version 2>/dev/null | grep -q ImageMagick; then
  visible="$(awk -v f="$FRAME" 'BEGIN { split(f, p, "x"); w = 640; h = 960;
    if (p[2] / p[1] > 1.5) h = int(640 * p[2] / p[1]); else w = int(960 * p[1] / p[2]);
    printf "%dx%d", w, h }')"
  [ "$(identify -format '%wx%h' "${jpegs[0]}")" = "$visible" ] ||
    fail "the party photo is not of the visible size $visible"
  # Against the screen just before the camera was pressed, scaled to the photo: the home
  # button's corner differs, the tart agrees within the JPEG's loss, the top row is not black.
  convert "$SHOTS/party_eaten_${MODE}_$FRAME.png" -resize "${visible}!" "$WORK/screen.png"
  high="${visible#*x}"
  difference() {
    convert "${jpegs[0]}" -crop "$1" +repage "$WORK/photo_part.png"
    convert "$WORK/screen.png" -crop "$1" +repage "$WORK/screen_part.png"
    compare -metric RMSE "$WORK/photo_part.png" "$WORK/screen_part.png" null: 2>&1 |
      sed 's/.*(\(.*\))/\1/'
  }
  check "no home button in the photo" 'd > 0.15' d="$(difference 120x120+20+20)"
  check "the tart in the photo" 'd < 0.1' \
    d="$(difference "100x100+420+$((high - 235 - (high - 960) / 2 - 50))")"
  check "the photo's top row is not black" 'm > 0.1' \
    m="$(convert "${jpegs[0]}" -crop "${visible%x*}x1+0+0" -format '%[fx:mean]' info:)"
fi
echo "the party ($MODE) at $FRAME: three foods eaten while the crowd danced, a photo kept, back to the food choice"
