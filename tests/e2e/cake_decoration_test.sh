#!/usr/bin/env bash
# A child decorating the vanilla cake as the oven leaves it: a sweet placed and dragged from
# its middle onto the middle of the cake (missing both a little, drag_lib.sh), pushed down to
# its limit, a frosting piece shrunk at its hidden handle, a topper grown and turned, a sweet
# taken off by its cross, a plate put under the cake, one question at a time, a reset after
# the question, the cake decorated again, next with a box still showing, and back from the
# eating screen to the same decorations. Checks the trace and the saved picture.
# Usage: cake_decoration_test.sh PELMORA FRAME SHOTS
PELMORA="$1" FRAME="$2" SHOTS="$3"
source "$(dirname "$0")/home_lib.sh"
source "$(dirname "$0")/drag_lib.sh"

# The topper onto the cake and up to its top, grown to 1.5 at its hidden handle and turned 45°
# clockwise.
topper() {
  local round="$1" k="$2"
  cat <<SCRIPT
tap @dec_icon_caketopper
wait 0.6
tap @item1
wait 1.2
$(child_drag "$round" "$k" caketopper1 cake 0.5)
# Up to the cake's top, so the grown topper's handle stays clear of the shelf.
drag @caketopper1 @caketopper1+0,100 0.4
wait 1.1
drag @caketopper1+100,-100 @caketopper1+150,-150 0.4
drag @zoom_scale @caketopper1+0,-212 0.4
SCRIPT
}

play() {
  local round="$1"
  cat <<SCRIPT
expect-screen SL_DecorationLayer 1
wait 2.6
shot deco_arrived_$FRAME
tap @dec_icon_candy
wait 0.2
# The strip is off while the panel slides in.
tap @dec_icon_icing
wait 0.5
shot candy_column_$FRAME
tap @item2
wait 0.4
# Both grids are off while the piece flies.
tap @item1
wait 0.8
shot candy_landed_$FRAME
$(child_drag "$round" 0 candy2 cake 0.5)
drag @candy2 @candy2+0,-700 0.6
shot candy_at_limit_$FRAME
$(child_drag "$round" 1 candy2 cake 0.5)
tap @dec_icon_icing
wait 0.6
tap @item1
wait 1.2
$(child_drag "$round" 2 icing1 cake 0.4)
wait 1.1
drag @icing1+100,-100 @icing1+25,-25 0.4
$(topper "$round" 3)
shot topper_grown_turned_$FRAME
tap @dec_icon_cake
wait 0.6
tap @item0
wait 1.2
tap @dec_icon_candy
wait 0.6
tap @item0
wait 1.2
tap @candy0
tap @zoom_close
expect-node candy0 hidden
tap @dec_icon_plates
wait 0.6
tap @item2
wait 1.6
shot plate_on_stand_$FRAME
tap @dec_icon_cake
wait 0.6
tap @dec_icon_cake
wait 0.6
shot column_closed_$FRAME
tap @btn_reset
wait 0.6
# One question at a time.
back
shot reset_question_$FRAME
tap @btn_no
wait 0.7
back
wait 0.6
tap @btn_no
wait 0.7
expect-screen SL_DecorationLayer
tap @btn_reset
wait 0.6
tap @btn_yes
wait 0.7
expect-node caketopper1 hidden
shot after_reset_$FRAME
wait 0.5
$(topper "$round" 4)
tap @dec_icon_candy
wait 0.6
tap @item2
wait 1.2
$(child_drag "$round" 5 candy2 cake 0.5)
tap @dec_icon_plates
wait 0.6
tap @item2
wait 1.6
# Selected just before next: its box must stay out of the picture.
tap @caketopper1
tap @btn_next
expect-screen EatLayer 1
wait 2.2
shot cake_arrived_$FRAME
tap @btn_pre
expect-screen SL_DecorationLayer 1
expect-node caketopper1 visible
shot back_to_decoration_$FRAME
tap @caketopper1
expect-node zoom_close visible
SCRIPT
}

width="${FRAME%x*}" height="${FRAME#*x}"
# The visible design size and the room beside the 640 x 960 frame.
read -r visible_w visible_h offx offy < <(awk -v w="$width" -v h="$height" 'BEGIN {
  s = (w / 640 < h / 960) ? w / 640 : h / 960; vw = w / s; vh = h / s
  printf "%.4f %.4f %.4f %.4f\n", vw, vh, (vw - 640) / 2, (vh - 960) / 2 }')

decoration() { grep -F '"event":"decoration"' "$TRACE" | grep -F "$1" || true; }
field() { sed -n "s/.*\"$1\":\"\\([^\"]*\\)\".*/\\1/p"; }

verify() {
  # Categories open and close in the script's order; candy opens again after a piece was placed.
  categories="$(grep -F '"event":"decoration"' "$TRACE" | grep -E '"action":"(open|close)"' |
    sed -n 's/.*"action":"\([a-z]*\)","category":"\([a-z]*\)".*/\1 \2/p' | tr '\n' ' ')"
  expected="open candy open icing open caketopper open cake open candy open plates open cake close cake open caketopper open candy open plates "
  [ "$categories" = "$expected" ] || fail "categories: $categories"
  [ "$(count_of '"path":"kelvra/sound/select.mp3"')" = 11 ] || fail "a strip tap during a slide was heard"

  # Every piece lands on one of the four spots, 1.0 s after its "add.mp3".
  while read -r line; do
    x="$(field x <<<"$line")" y="$(field y <<<"$line")"
    check "a piece landed off its spots" \
      '(x - offx == 280 || x - offx == 325 || x - offx == 370 || x - offx == 415) && (y - offy - 480) * (y - offy - 480) < 0.01' \
      x="$x" y="$y" offx="$offx" offy="$offy"
  done < <(decoration '"action":"placed"')
  [ "$(decoration '"action":"placed"' | wc -l)" = 7 ] || fail "not seven pieces placed"
  [ "$(count_of '"path":"kelvra/sound/add.mp3"')" = 9 ] || fail "a tap during a flight reached the column"

  released() { decoration '"action":"released"' | grep -F "\"item\":\"$1\""; }
  released candy2 | grep -q '"y":"100.0"' || fail "candy2 did not stop 100 above the bottom"
  released icing1 | grep -q '"scale":"0.50"' || fail "icing1 was not shrunk to 0.5 at its corner"
  # Grown to 1.5 and turned 45° clockwise, before the reset and after it.
  turned=0
  while read -r rotation; do
    if awk -v r="$rotation" 'BEGIN { exit !(r > 1 || r < -1) }'; then
      check "the topper turned $rotation, not 45" 'r > 44 && r < 46' r="$rotation"
      turned=$((turned + 1))
    fi
  done < <(released caketopper1 | grep -F '"scale":"1.50"' | field rotation)
  [ "$turned" -ge 2 ] || fail "the topper was not grown and turned twice"

  deleted="$(time_of '"action":"deleted","item":"candy0"')"
  [ -n "$deleted" ] || fail "candy0 was not deleted"
  [ "$(time_of '"path":"kelvra/sound/delete.mp3"')" = "$deleted" ] || fail "no delete sound with the deletion"
  [ "$(decoration '"action":"plate","path":"kelvra/png/cake/dec/plates/plates2.png"' | wc -l)" = 2 ] ||
    fail "plate 2 not put under the cake twice"
  reset="$(time_of '"action":"reset"')"
  [ -n "$reset" ] && [ "$(time_of '"path":"kelvra/sound/reset.mp3"')" = "$reset" ] || fail "no reset with its sound"
  questions="$(grep -F '"event":"dialog"' "$TRACE" | field user_data | tr '\n' ' ')"
  [ "$questions" = "102 101 102 " ] || fail "questions asked: $questions"

  # Next: the picture saved, then the eating screen over the decoration (the start is the root).
  [ "$(grep -F '"event":"saved"' "$TRACE" | grep -c -F '/eatFood0.png')" = 1 ] || fail "the cake was not saved once"
  [ "$(count_of '"screen","name":"EatLayer","depth":2')" = 1 ] || fail "no push of the eating screen"
  [ "$(count_of '"screen","name":"SL_DecorationLayer","depth":1')" = 2 ] || fail "not back on the decoration"
  ! grep -q 'not built yet' "$TRACE" || fail "something is not built yet"

  saved="$WORK/writable/eatFood0.png"
  [ -f "$saved" ] || fail "no saved picture"
  size="$(identify -format '%wx%h' "$saved")"
  [ "$size" = "${visible_w%.*}x${visible_h%.*}" ] || fail "the saved picture is $size"
  alpha() { convert "$saved" -format "%[fx:int(255*p{$1,$2}.a)]" info:; }
  h="${visible_h%.*}"
  for corner in "0 0" "$((${visible_w%.*} - 1)) 0" "0 $((h - 1))" "$((${visible_w%.*} - 1)) $((h - 1))"; do
    [ "$(alpha $corner)" = 0 ] || fail "a corner of the saved picture shows ($corner)"
  done
  # Counted from the lower-left corner: the cake's middle shows, the stand's place does not.
  cake_x="$(awk -v o="$offx" 'BEGIN { printf "%d", 269 + o }')"
  [ "$(alpha "$((cake_x - 100))" "$(awk -v h="$h" -v o="$offy" 'BEGIN { printf "%d", h - 1 - (440 + o) }')")" = 255 ] ||
    fail "the cake is not in the saved picture"
  [ "$(alpha "$cake_x" "$(awk -v h="$h" -v o="$offy" 'BEGIN { printf "%d", h - 1 - (250 + o) }')")" = 0 ] ||
    fail "the stand or the plate is in the saved picture"
}

# Every drag in every round of misses; the screenshots of each round side by side.
for ((round = 0; round < DRAG_ROUNDS; ++round)); do
  rm -rf "$WORK/writable"
  run_game "$FRAME" "$(play "$round" | sed "s/^shot \(.*\)$/shot \1_r$round/")" --shots "$SHOTS" \
    --draw-on-demand --seed 7 --start-at SL_DecorationLayer --food cakeFlavor=vanilla
  echo "round $round at $FRAME" >&2
  verify
done
echo "decorated the cake, reset, decorated again, ate and came back at $FRAME, every round"
