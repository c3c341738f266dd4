# The cake's oven and decoration as a small child plays them, shared by the plays that start at
# those screens and by the play of the whole cake line. Each steps function prints script lines
# from the moment its screen's `screen` line is in; each check reads $TRACE, which a caller
# may narrow to the part of a longer play where the screen ran.
#
#   source home_lib.sh; source drag_lib.sh; source cake_lib.sh
#   cake_oven_steps ROUND            the tin in, the bake, the cake out, the decoration's fade
#   check_cake_oven ROUND
#   cake_decoration_steps ROUND      pieces, a plate, the questions, a reset, again, next
#   check_cake_decoration
#   check_saved_cake                 the last eatFood0.png against the frame
# Shots are named NAME_FRAME; a caller adds its round.

cake_oven_steps() {
  local round="$1"
  cat <<SCRIPT
wait 2.1
shot mould_waiting_$FRAME
$(child_drag "$round" 0 mould oven 0.5)
wait 1.2
shot in_oven_$FRAME
$(child_tap "$round" 1 light)
wait 3.0
$(child_tap "$round" 2 light)
shot baking_$FRAME
wait 3.2
shot baked_$FRAME
$(child_tap "$round" 3 light)
wait 2.2
shot cake_out_$FRAME
expect-screen SL_DecorationLayer 3.2
SCRIPT
}

# The game time of the K-th (1-based) trace line containing $1.
time_of_nth() {
  grep -F "$1" "$TRACE" | sed -n "${2}s/^{\"t\":\([0-9.]*\),.*/\1/p"
}

within_a_frame() {
  check "round $1: $2" "d - e >= -0.018 && d - e <= 0.018" d="$3" e="$4"
}

# The door opens a second after the oven came, the tin comes with it and goes in, the light's
# press bakes six ticks a second apart (a press meanwhile changes nothing), the door opens
# again, the stars 2.0 s later and the decoration 2.0 s after them behind a 1.0 s fade.
check_cake_oven() {
  local round="$1" shown opened pressed tick at reopened stars decoration
  shown="$(time_of '"name":"OvenScene"')"
  opened="$(time_of 'kelvra/sound/oven_open.mp3')"
  within_a_frame "$round" "the door opens 1.0 s after the start" "$(awk -v o="$opened" -v s="$shown" 'BEGIN{print o-s}')" 1.0
  [ "$(time_of 'kelvra/sound/swish.mp3')" = "$opened" ] || fail "round $round: the tin came not with the door"
  [ "$(count_of 'kelvra/sound/oven_closedoor.mp3')" = 1 ] || fail "round $round: the tin never went in"
  [ "$(count_of 'kelvra/sound/baking.mp3","loop":"1"')" = 1 ] ||
    fail "round $round: not one baking hum (a press while baking must change nothing)"
  [ "$(count_of '"event":"bake"')" = 6 ] || fail "round $round: not six ticks"
  pressed="$(time_of 'kelvra/sound/baking.mp3')"
  for tick in 1 2 3 4 5 6; do
    at="$(time_of "\"event\":\"bake\",\"tick\":\"$tick\"")"
    within_a_frame "$round" "tick $tick a second after the one before" \
      "$(awk -v a="$at" -v p="$pressed" 'BEGIN{print a-p}')" "$tick"
  done
  [ "$(time_of 'kelvra/sound/baking ok.mp3')" = "$at" ] || fail "round $round: no ding at tick 6"
  [ "$(count_of 'kelvra/sound/oven_open.mp3')" = 2 ] || fail "round $round: the door never opened again"
  reopened="$(time_of_nth 'kelvra/sound/oven_open.mp3' 2)"
  stars="$(time_of 'kelvra/sound/all star .mp3')"
  within_a_frame "$round" "the stars 2.0 s after the door opens" \
    "$(awk -v s="$stars" -v r="$reopened" 'BEGIN{print s-r}')" 2.0
  decoration="$(time_of '"name":"SL_DecorationLayer"')"
  [ -n "$decoration" ] || fail "round $round: the decoration never came"
  within_a_frame "$round" "the decoration 2.0 s after the stars and a 1.0 s fade" \
    "$(awk -v n="$decoration" -v s="$stars" 'BEGIN{print n-s}')" 3.0
}

# The drag K of the round taking THING, held off its middle, to the cake's middle moved by
# (DX, DY): the child aims the thing, not its finger, so the thing lands missing that point by
# the drop miss alone (a grab miss of +20 would otherwise push a frosting piece's corner handle
# under the item panel).
onto_cake() {
  local round="$1" k="$2" thing="$3" dx="$4" dy="$5" seconds="$6" miss
  read -r -a miss <<<"$(child_misses "$round" "$k")"
  awk -v t="$thing" -v g="${miss[0]}" -v d="${miss[1]}" -v dx="$dx" -v dy="$dy" -v s="$seconds" 'BEGIN {
    split(g, a, ","); split(d, m, ",")
    printf "drag @%s%s @cake%+d,%+d %s\n", t, g, dx + a[1] + m[1], dy + a[2] + m[2], s }'
}

# The column pushed up by a finger from its third item's middle, as far as DY, to bring the
# items below its visible part into sight.
scroll_column() {
  echo "drag @item2 @item2+0,$1 0.6"
  echo "wait 0.5"
}

# The topper onto the cake's top, grown to 1.5 at its hidden handle and turned 45°
# clockwise.
cake_topper() {
  local round="$1" k="$2"
  cat <<SCRIPT
tap @dec_icon_caketopper
wait 0.6
tap @item1
wait 1.2
# Up on the cake's top, so the grown topper's handle stays clear of the shelf.
$(onto_cake "$round" "$k" caketopper1 0 100 0.5)
wait 1.1
drag @caketopper1+100,-100 @caketopper1+150,-150 0.4
drag @zoom_scale @caketopper1+0,-212 0.4
SCRIPT
}

# A frosting piece (ITEM, icing1 unless given) dropped on the cake and shrunk to 0.5 at its
# hidden handle once it is quiet again; with SCROLL the column is pushed up first to bring the
# item into sight.
cake_frosting() {
  local round="$1" k="$2" item="${3:-1}" scroll="${4:-}"
  cat <<SCRIPT
tap @dec_icon_icing
wait 0.6
$([ -z "$scroll" ] || scroll_column "$scroll")
tap @item$item
wait 1.2
$(onto_cake "$round" "$k" "icing$item" 60 -40 0.4)
wait 1.1
drag @icing$item+100,-100 @icing$item+25,-25 0.4
SCRIPT
}

# With the candy column open: its first sweet placed and taken off again by its cross, then
# plate PLATE (2 unless given) under the cake; with SCROLL the column is pushed up first.
cake_sweet_off_and_plate() {
  local plate="${1:-2}" scroll="${2:-}"
  cat <<SCRIPT
tap @item0
wait 1.2
tap @candy0
tap @zoom_close
expect-node candy0 hidden
tap @dec_icon_plates
wait 0.6
$([ -z "$scroll" ] || scroll_column "$scroll")
tap @item$plate
wait 1.6
SCRIPT
}

# From the decoration's screen line with its opening over: a sweet placed and dragged from its
# middle onto the middle of the cake, pushed down to its limit, a frosting piece shrunk at its
# hidden handle, a topper grown and turned, a sweet taken off by its cross, a plate, one
# question at a time, a reset after the question, the cake decorated again and next with a box
# still showing, on to the eating screen with the cake arrived.
cake_decoration_steps() {
  local round="$1"
  cat <<SCRIPT
shot deco_arrived_$FRAME
tap @dec_icon_candy
wait 0.2
# The strip is off while the panel slides in.
tap @dec_icon_icing
wait 0.5
shot candy_column_$FRAME
tap @item2
wait 0.4
# Both grids are off while the piece flies (item4 is below the column's visible part).
tap @item1
shot candy_flying_$FRAME
wait 0.8
shot candy_landed_$FRAME
$(onto_cake "$round" 0 candy2 -80 -60 0.5)
# Pushed down to the visible bottom, however tall the frame.
drag @candy2 @candy2+0,-$(awk -v o="$offy" 'BEGIN { printf "%d", 355 + o }') 0.6
shot candy_at_limit_$FRAME
$(onto_cake "$round" 1 candy2 -80 -60 0.5)
$(cake_frosting "$round" 2 5 340)
$(cake_topper "$round" 3)
shot topper_grown_turned_$FRAME
tap @dec_icon_cake
wait 0.6
tap @item0
wait 1.2
$(onto_cake "$round" 4 cake0 -100 40 0.5)
tap @dec_icon_candy
wait 0.6
$(cake_sweet_off_and_plate 3 280)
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
$(cake_topper "$round" 5)
tap @dec_icon_candy
wait 0.6
tap @item2
wait 1.2
$(onto_cake "$round" 6 candy2 -80 -60 0.5)
tap @dec_icon_plates
wait 0.6
$(scroll_column 280)
tap @item3
wait 1.6
# Selected just before next: its box must stay out of the picture.
tap @caketopper1
tap @btn_next
expect-screen EatLayer 1
wait 2.2
shot cake_arrived_$FRAME
SCRIPT
}

# Bites 95 units apart over the cake, which stands 51 left of and 40 below the middle of the
# eating screen's food, and three along the topper's top.
cake_bites() {
  local dx dy
  for dy in -95 0 95; do
    for dx in -142 -47 47 142; do
      printf 'tap @food%+d,%+d\n' "$((dx - 51))" "$((dy - 40))"
    done
  done
  for dx in -95 0 95; do
    printf 'tap @food%+d,%+d\n' "$((dx - 51))" "$((190 - 40))"
  done
}

# The visible design size and the room beside the 640 x 960 frame.
read -r visible_w visible_h offx offy < <(awk -v f="$FRAME" 'BEGIN {
  split(f, wh, "x"); w = wh[1]; h = wh[2]
  s = (w / 640 < h / 960) ? w / 640 : h / 960; vw = w / s; vh = h / s
  printf "%.4f %.4f %.4f %.4f\n", vw, vh, (vw - 640) / 2, (vh - 960) / 2 }')

decoration() { grep -F '"event":"decoration"' "$TRACE" | grep -F "$1" || true; }
field() { sed -n "s/.*\"$1\":\"\\([^\"]*\\)\".*/\\1/p"; }

# What cake_decoration_steps did, up to its next.
check_cake_decoration() {
  local categories expected x y line turned rotation deleted reset questions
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
  check_landings

  released() { decoration '"action":"released"' | grep -F "\"item\":\"$1\""; }
  released candy2 | grep -q '"y":"100.0"' || fail "candy2 did not stop 100 above the bottom"
  released icing5 | grep -q '"scale":"0.50"' || fail "icing5 was not shrunk to 0.5 at its corner"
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
  [ "$(decoration '"action":"plate","path":"kelvra/png/cake/dec/plates/plates3.png"' | wc -l)" = 2 ] ||
    fail "plate 3 not put under the cake twice"
  reset="$(time_of '"action":"reset"')"
  [ -n "$reset" ] && [ "$(time_of '"path":"kelvra/sound/reset.mp3"')" = "$reset" ] || fail "no reset with its sound"
  # The yes is lifted 0.6 s and a frame after the last question came (the script's wait and its
  # finger down), the reset 0.6 s after that.
  within "the reset 0.6 s after the yes" "$(time_of '"user_data":"102"' last)" "$reset" 1.217
  questions="$(grep -F '"event":"dialog"' "$TRACE" | field user_data | tr '\n' ' ')"
  [ "$questions" = "102 101 102 " ] || fail "questions asked: $questions"
}

# Every piece lands with the stars 1.0 s after its "add.mp3", every plate 1.5 s after.
check_landings() {
  local added landed action flight
  while read -r added landed action; do
    flight=1.0
    [ "$action" = plate ] && flight=1.5
    within "a $action lands $flight s after its add.mp3" "$added" "$landed" "$flight"
    grep -q -F "{\"t\":$landed,\"event\":\"effect\",\"path\":\"kelvra/sound/all star .mp3\"" "$TRACE" ||
      fail "no stars as the $action at $landed landed"
  done < <(paste -d ' ' <(times_of '"path":"kelvra/sound/add.mp3"') <(grep -E '"action":"(placed|plate)"' "$TRACE" |
    sed -n 's/^{"t":\([0-9.]*\),.*"action":"\([a-z]*\)".*/\1 \2/p'))
}

# The last picture next saved: the visible size in whole pixels, transparent corners, the cake
# in it and neither stand nor plate (counted from its lower-left corner).
check_saved_cake() {
  local saved="$WORK/writable/eatFood0.png" size h w corner cake_x
  [ -f "$saved" ] || fail "no saved picture"
  size="$(identify -format '%wx%h' "$saved")"
  w="${visible_w%.*}" h="${visible_h%.*}"
  [ "$size" = "${w}x$h" ] || fail "the saved picture is $size"
  alpha() { convert "$saved" -format "%[fx:int(255*p{$1,$2}.a)]" info:; }
  for corner in "0 0" "$((w - 1)) 0" "0 $((h - 1))" "$((w - 1)) $((h - 1))"; do
    # shellcheck disable=SC2086
    [ "$(alpha $corner)" = 0 ] || fail "a corner of the saved picture shows ($corner)"
  done
  cake_x="$(awk -v o="$offx" 'BEGIN { printf "%d", 269 + o }')"
  row() { awk -v h="$h" -v o="$offy" -v y="$1" 'BEGIN { printf "%d", h - 1 - (y + o) }'; }
  [ "$(alpha "$cake_x" "$(row 440)")" = 255 ] || fail "the cake is not in the saved picture"
  [ "$(alpha "$cake_x" "$(row 540)")" = 255 ] || fail "the topper is not in the saved picture"
  [ "$(alpha "$cake_x" "$(row 270)")" = 0 ] || fail "the stand or the plate is in the saved picture"
}

# A mail client first on PATH that only records what it is given, in $WORK/mail.txt.
fake_mail_client() {
  mkdir -p "$WORK/bin"
  printf '#!/usr/bin/env bash\nprintf "%%s\\n" "$@" >>"%s/mail.txt"\n' "$WORK" >"$WORK/bin/xdg-email"
  chmod +x "$WORK/bin/xdg-email"
  export PATH="$WORK/bin:$PATH"
}
