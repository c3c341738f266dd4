#!/usr/bin/env bash
# The three foods in one run, from launch, and the party (three_foods_script.sh): the cookie,
# then the chocolate cake, each eaten and back to the food choice, then the fruit tart, whose
# next leads to the party with the real cake beside the other two. Checks the order of the
# screens and the saved pictures, the music, the party's timeline and shares, and, on the
# party's screenshot, the real cake standing on its plate where the party's scene places it.
# Usage: three_foods_test.sh PELMORA FRAME SHOTS PACK
PELMORA="$1" FRAME="$2" SHOTS="$3" PACK="$4"
source "$(dirname "$0")/home_lib.sh"
source "$(dirname "$0")/cake_lib.sh"
mkdir -p "$SHOTS"
fake_mail_client

run_game "$FRAME" "$(bash "$(dirname "$0")/three_foods_script.sh" "$FRAME")" --shots "$SHOTS" \
  --draw-on-demand --seed 7

screens="$(sed -n 's/.*"event":"screen","name":"\([A-Za-z_0-9]*\)".*/\1/p' "$TRACE" | tr '\n' ' ')"
cookie="CookieChooseFlavor ChangeLoading CookieIngredients CookieRoll CookieCut ChangeLoading CookieBake DecorationLayer EatLayer"
cake="SelectLayer MakeScene OvenScene SL_DecorationLayer EatLayer"
tart="FruitTartIngredients FruitTartPour FruitTartBake FruitTartAddFruit ChangeLoading DecorationLayer EatLayer"
[ "$screens" = "LoadingLayer HomeLayer ChooseFood $cookie ChooseFood $cake ChooseFood $tart EatLayer1 ChangeLoading ChooseFood " ] ||
  fail "screens in the wrong order: $screens"
! grep -F '"event":"screen"' "$TRACE" | grep -q '"depth":"\?[4-9]' || fail "the stack grew deeper than three"
! grep -q 'not built yet' "$TRACE" "$STDERR" || fail "something is not built yet"
saved="$(sed -n 's/.*"event":"saved","path":"[^"]*\/writable\/\([^"]*\)".*/\1/p' "$TRACE" | tr '\n' ' ')"
[ "$saved" = "eatFood1.png eatFood0.png addFruitFritTart.png eatFood2.png " ] ||
  fail "the foods were saved as $saved"

# The purge as each food choice after an eating screen or the party comes leaves the same
# cached textures: nothing of the foods' screens stays.
mapfile -t purged < <(awk '/"event":"screen","name":"ChooseFood","depth":1/ { after = 1; next }
  after && /"event":"textures"/ { sub(/.*"after":"/, ""); sub(/".*/, ""); print; after = 0 }' "$TRACE")
[ "${#purged[@]}" = 3 ] && [ "${purged[1]}" = "${purged[0]}" ] && [ "${purged[2]}" = "${purged[0]}" ] ||
  fail "the food choices after the foods kept different textures: ${purged[*]}"

# The home's music, the making music from each next on the food choice and the food choice's
# after each eating screen, the party's own music and the food choice's after it.
music="$(sed -n 's/.*"event":"music","path":"\([^"]*\)".*/\1/p' "$TRACE" | tr '\n' '|')"
making="sound/make stage.mp3|sound/start page.mp3|"
[ "$music" = "sound/Kids Fun.mp3|sound/start page.mp3|$making${making}sound/make stage.mp3|sound/rock-that-party.mp3|sound/start page.mp3|" ] ||
  fail "the music went $music"

# The party from its entry T: the first share at T + 6.7 s, every check over the three foods,
# the curtain to the food choice in 3.8 to 4.0 s.
party="$(time_of '"name":"EatLayer1"')"
party_lines() { awk -v t="$party" -F'[:,]' '$2 + 0 >= t - 0.001' "$TRACE" | grep -F "$1"; }
first_share="$(party_lines '"share"' | sed -n '1s/^{"t":\([0-9.]*\),.*/\1/p')"
within "the party's first share at T + 6.7 s" "$party" "$first_share" 6.7
party_lines '"event":"eaten"' | grep -vqF '"nodes":"3"' && fail "a party check without the three foods"
check "the curtain lasts its 3.1 s and the fade 0.8 s" 'c - l >= 3.8 && c - l <= 4.0' \
  l="$(time_of '"name":"ChangeLoading"' last)" c="$(time_of '"name":"ChooseFood"' last)"
# The cake's, the tart's and the party's photos in the album.
jpegs=("$WORK"/storage/PelmoraFood/*.jpg)
[ "${#jpegs[@]}" = 3 ] || fail "${#jpegs[@]} album pictures, not the cake's, the tart's and the party's"

# On the party's screenshot before the first bite: the middle of the saved cake, scaled as the
# party's "food0" scales it, is where "food0" centres its "food" moved by (-51, -40); the rim of
# the chosen plate is below it, at (-51, -220) from the same centre, where the cake rests.
# The frame's pixels per design unit; the visible size and the room beside the design frame
# come from cake_lib.sh.
scale="$(awk -v w="${FRAME%x*}" -v v="$visible_w" 'BEGIN { printf "%.6f", w / v }')"
food_x=345 food_y=600 food_scale=0.5  # "food0"'s "food" centre on the table, and its scale
# like PICTURE CROP X Y WHAT: the part CROP (WxH+X+Y in the picture's pixels) of PICTURE, drawn at
# the food's scale with its middle at design point (X, Y), looks like the party's screenshot.
like() {
  local picture="$1" crop="$2" x="$3" y="$4" what="$5" geometry
  geometry="$(awk -v c="$crop" -v x="$x" -v y="$y" -v s="$scale" -v f="$food_scale" -v vh="$visible_h" \
    'BEGIN { split(c, p, "[x+]"); w = int(p[1] * f * s); h = int(p[2] * f * s)
      printf "%dx%d %dx%d+%d+%d", w, h, w, h, x * s - w / 2, (vh - y) * s - h / 2 }')"
  read -r size region <<<"$geometry"
  convert "$picture" -crop "$crop" +repage -resize "$size!" -alpha off "$WORK/expected.png"
  convert "$SHOTS/party_hint_$FRAME.png" -crop "$region" +repage -alpha off "$WORK/seen.png"
  check "$what" 'd < 0.08' \
    d="$(compare -metric RMSE "$WORK/expected.png" "$WORK/seen.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/')"
}
if command -v identify >/dev/null && identify -version 2>/dev/null | grep -q ImageMagick; then
  cake_x="$(awk -v o="$offx" 'BEGIN { printf "%d", 269 + o - 60 }')"
  cake_y="$(awk -v h="$visible_h" -v o="$offy" 'BEGIN { printf "%d", int(h) - (440 + o) - 40 }')"
  like "$WORK/writable/eatFood0.png" "120x80+$cake_x+$cake_y" \
    "$(awk -v o="$offx" -v x="$food_x" -v f="$food_scale" 'BEGIN { print x + o - 51 * f }')" \
    "$(awk -v o="$offy" -v y="$food_y" -v f="$food_scale" 'BEGIN { print y + o - 40 * f }')" \
    "the real cake at the party where its food centre puts it"
  # The plate's rim just below the cake's foot: 240 x 24 of the 488 x 440 plate, 8 below its
  # top surface (250 above its bottom), that is 4 above the plate's centre.
  like "$PACK/kelvra/png/cake/dec/plates/plates2.png" "240x24+124+200" \
    "$(awk -v o="$offx" -v x="$food_x" -v f="$food_scale" 'BEGIN { print x + o - 51 * f }')" \
    "$(awk -v o="$offy" -v y="$food_y" -v f="$food_scale" 'BEGIN { print y + o + (4 - 220) * f }')" \
    "the cake's plate 2 under it at the party"
fi
echo "the cookie, the cake and the tart in one run at $FRAME, and the party with the real cake"
