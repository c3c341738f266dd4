#!/usr/bin/env bash
# The headless tour of `make play` (scripts/play.script) plays to its end: the cookie from the
# food choice to eating it, then the fruit tart to its photo and back to the food choice, then
# the cake from its flavours to eating it, and the party of the three foods back to the food
# choice.
# Usage: play_tour_test.sh PELMORA SHOTS
PELMORA="$1" SHOTS="$2"
source "$(dirname "$0")/home_lib.sh"
mkdir -p "$SHOTS"

run_game 640x960 "$(cat "$(dirname "$0")/../../scripts/play.script")" --shots "$SHOTS" --draw-on-demand
screens="$(grep -o '"event":"screen","name":"[A-Za-z0-9_]*"' "$TRACE" | sed 's/.*"name":"//;s/"//' | tr '\n' ' ')"
cookie="CookieChooseFlavor ChangeLoading CookieIngredients CookieRoll CookieCut ChangeLoading CookieBake DecorationLayer EatLayer"
tart="FruitTartIngredients FruitTartPour FruitTartBake FruitTartAddFruit ChangeLoading DecorationLayer EatLayer"
cake="SelectLayer MakeScene OvenScene SL_DecorationLayer EatLayer"
[ "$screens" = "LoadingLayer HomeLayer ChooseFood $cookie ChooseFood $tart ChooseFood $cake EatLayer1 ChangeLoading ChooseFood " ] ||
  fail "the tour went through $screens"
for picture in eatFood1.png addFruitFritTart.png eatFood2.png eatFood0.png; do
  [ -s "$WORK/writable/$picture" ] || fail "the tour left no $picture"
done
[ "$(count_of '"event":"dialog","message":"Image was saved to your Camera Roll!"')" = 3 ] ||
  fail "the cookie's, the tart's and the party's photos were not kept"
[ "$(count_of 'kelvra/sound/baking ok.mp3')" = 1 ] || fail "the cake was not baked"
[ "$(count_of '"action":"placed","item":"candy2"')" = 1 ] || fail "no sweet on the cake"
[ "$(count_of '"action":"plate","path":"kelvra/png/cake/dec/plates/plates2.png"')" = 1 ] ||
  fail "the cake got no plate"
[ "$(count_of 'sound/rock-that-party.mp3')" -ge 1 ] || fail "no party music"
echo "the tour played the three foods and the party to the end"
