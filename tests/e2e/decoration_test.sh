#!/usr/bin/env bash
# A child decorating a heart cookie: icing painted across the cookie and beyond its edge,
# candies and creams tapped on, a fruit piece placed, dragged from its middle to the middle of
# the cookie (missing both a little, drag_lib.sh), grown and turned by its handle, a second
# piece removed by its close button, a reset after the question, and next, which saves the
# picture of the cookie, after the back key's question was answered no, with a fruit piece's box
# showing. Checks the trace and the saved picture.
# Usage: decoration_test.sh PELMORA FRAME SHOTS
PELMORA="$1" FRAME="$2" SHOTS="$3"
source "$(dirname "$0")/home_lib.sh"
source "$(dirname "$0")/drag_lib.sh"
source "$(dirname "$0")/lines_lib.sh"

play() {
  local round="$1"
  cat <<SCRIPT
expect-screen DecorationLayer 1
# The tab row comes in over 2.2 s; a tap before then does nothing.
tap @food
# The tabs are still swinging in from the left.
wait 1.9
tap @viewBg-65,0
wait 0.4
shot deco_arrived_$FRAME
tap @tab_icing
wait 1.2
shot icing_column_$FRAME
tap @item1
wait 0.3
drag @food-260,80 @food+260,80 0.4
expect-node finger hidden
drag @food-260,0 @food+260,0 0.4
drag @food-260,-90 @food+260,-90 0.4
stroke @food 1.5 80
shot icing_painted_$FRAME
tap @tab_candy
wait 1.2
tap @item2
wait 0.3
tap @food
tap @food+20,20
tap @food-20,-20
tap @food+150,0
wait 0.4
tap @tab_cookie_cream
wait 1.2
tap @item0
wait 0.3
tap @food+60,-60
tap @food-60,60
wait 0.4
shot stamps_$FRAME
tap @tab_cookie_fruit
wait 1.2
tap @item3
# A tap while the piece flies reaches nothing.
tap @tab_candy
wait 0.7
shot fruit_landed_$FRAME
wait 1.6
$(child_drag "$round" 0 cookie_fruit3 food 0.5)
wait 0.2
tap @cookie_fruit3
drag @zoom_scale @zoom_scale+60,70 0.5
wait 0.2
shot fruit_scaled_$FRAME
# Out of the way of the second piece, which lands just below the middle; the first piece's box
# has gone before the second piece comes.
drag @cookie_fruit3 @food+70,60 0.4
wait 1.2
tap @item1
wait 0.8
tap @zoom_close
wait 0.2
tap @tab_cookie_fruit
wait 0.8
shot column_closed_$FRAME
tap @btn_reset
wait 1.2
shot reset_question_$FRAME
tap @btn_no
wait 1
tap @btn_reset
wait 1.2
tap @btn_yes
wait 1
shot after_reset_$FRAME
$(cookie_icing_and_candy)
tap @tab_cookie_fruit
wait 1.2
tap @item0
wait 0.7
shot final_decoration_$FRAME
# The back key asks to start over; no keeps the screen with everything on the cookie.
back
expect-node btn_no visible 0.5
wait 0.4
shot back_question_$FRAME
tap @btn_no
expect-node btn_no hidden 1
expect-screen DecorationLayer
expect-node candy0 visible
expect-node icing visible
expect-node cookie_fruit0 visible
# Touched just before next, so that its box shows while the picture is taken.
tap @cookie_fruit0
expect-node zoom_close visible
tap @btn_next
wait 1
shot after_next_$FRAME
SCRIPT
}

round=$((${#FRAME} % DRAG_ROUNDS))
run_game "$FRAME" "$(play "$round")" --shots "$SHOTS" --draw-on-demand --seed 5 \
  --start-at DecorationLayer --food foodIndex=1 --food cookieFlavor=3 --food cookieShape=1

decorating="$(sed -n '1,/"name":"EatLayer"/p' "$TRACE")"
arrived="$(time_of '"name":"DecorationLayer"')"
first_press="$(time_of 'sound/general/button_general.mp3')"
awk -v a="$arrived" -v p="$first_press" 'BEGIN { exit !(p - a >= 2.2) }' ||
  fail "a tab answered at $first_press, before the tab row was in (entered at $arrived)"
[ "$(grep -c -F '"path":"sound/ingredients_fly_in.mp3"' <<<"$decorating")" = 2 ] || fail "the cookie did not fly in"
[ "$(count_of '"key":"removeNode"')" = 1 ] || fail "the second piece was not removed"
# Two pieces before the reset, one after.
[ "$(count_of '"path":"sound/other/draw_success.mp3"')" = 3 ] ||
  fail "not three fruit landings (a tap during a flight reached an item?)"
[ "$(count_of '"path":"sound/UI/reset.mp3"')" = 1 ] || fail "no reset after yes"
[ "$(count_of '"event":"dialog","message":"你想要重新开始吗?"')" = 1 ] || fail "the back key did not ask to start over"
[ "$(count_of '"event":"answer","message":"你想要重新开始吗?","result":"no"')" = 1 ] ||
  fail "the start-over question was not answered no"
[ "$(count_of '"screen","name":"EatLayer","depth":2')" = 1 ] || fail "no hand-over to eating"
saved="$WORK/writable/eatFood1.png"
[ -f "$saved" ] || fail "no saved picture"
grep -F '"event":"saved"' "$TRACE" | grep -q 'eatFood1.png' || fail "the trace has no saved picture"
order="$(grep -n -F -e '"event":"saved"' -e 'sound/next.mp3' -e '"name":"EatLayer"' "$TRACE" | cut -d: -f1 | tr '\n' ' ')"
sorted="$(echo "$order" | tr ' ' '\n' | grep . | sort -n | tr '\n' ' ')"
[ "$order" = "$sorted" ] || fail "saved, its sound and the eating screen out of order"
if command -v identify >/dev/null && identify -version 2>/dev/null | grep -q ImageMagick; then
  [ "$(identify -format '%wx%h' "$saved")" = 360x360 ] || fail "the saved picture is not the food's size"
  corner="$(convert "$saved" -format '%[fx:int(255*p{2,2}.a)]' info:)"
  [ "$corner" = 0 ] || fail "the saved picture has a corner of alpha $corner"
  edge="$(convert "$saved" -format '%[fx:int(255*p{3,220}.a)]' info:)"
  [ "$edge" = 0 ] || fail "icing painted beyond the cookie shows in the saved picture ($edge)"
  # Along the last stroke, 40 above the middle, the icing covers the plain cookie.
  plain="$(dirname "$PELMORA")/../../assets/pack/kelvra/png/cookies/6/cookies3/cookies3_1.png"
  [ -f "$plain" ] || fail "no plain cookie picture at $plain"
  for x in 120 180 240; do
    [ "$(convert "$plain" -format "%[fx:int(255*p{$x,140}.a)]" info:)" = 255 ] ||
      fail "the plain cookie is not opaque at $x,140: the check points miss the cookie"
    [ "$(convert "$saved" -format "%[pixel:p{$x,140}]" info:)" != \
      "$(convert "$plain" -format "%[pixel:p{$x,140}]" info:)" ] ||
      fail "no icing on the stroke inside the cookie at $x,140"
  done
fi
echo "decorated, reset, decorated again and saved at $FRAME"
