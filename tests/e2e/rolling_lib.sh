# The rolling time of a play's trace, shared by the plays that roll the dough.
#
#   source rolling_lib.sh   (after home_lib.sh, which names TRACE)
#   rolled_until MOMENT
#
# prints the seconds of rolling until MOMENT: each touch of the pin rolls from its first move
# on the dough (the first touch from the pin's loop sound, which starts at the first contact;
# the others from their first move) to its lift; a touch that sprang back rolled nothing.
rolled_until() {
  local moment="$1"
  grep -F -e '"owner":"tool"' -e 'rolling pin.mp3' "$TRACE" | awk -v m="$moment" '
    { t = substr($0, 6) + 0 }
    /rolling pin.mp3/ { if (touching && !on_dough) { start = t; on_dough = 1 } ever = 1; next }
    /ComponentTouchBegan/ { touching = 1; on_dough = 0; start = -1; next }
    /ComponentTouchMove/ { if (touching && ever && !on_dough) { start = t; on_dough = 1 } next }
    /ComponentTouchEnd/ { if (on_dough && start >= 0 && start < m) total += (t < m ? t : m) - start
                          touching = 0; on_dough = 0; next }
    /ComponentTouchCancle/ { touching = 0; on_dough = 0 }
    END { if (on_dough && start < m) total += m - start; printf "%.3f", total }'
}

# check_rolling WHAT: the checks of a play that drops the pin beside the dough once (a drag of
# 0.4 s) and then rolls it flat, each time to two frames: the pin sprang back 0.2 s after the
# release and rolled nothing; its loop sound starts at the first contact; the pin turns at
# 2.6 s of rolling and the dough is rolled at 7.8 s, summed over the touches, with the success
# sound once; the cutting comes 0.6 s after the stars, without a fade. WHAT starts each message.
check_rolling() {
  local what="$1" tolerance=0.034
  [ "$(count_of '"key":"ComponentTouchCancle","owner":"tool"')" = 1 ] ||
    fail "$what: not one spring-back of the pin, the one beside the dough"
  local began back release
  began="$(time_of '"key":"ComponentTouchBegan","owner":"tool"')"
  back="$(time_of '"key":"ComponentTouchCancle","owner":"tool"')"
  # The drag lifts its finger one frame after its last move.
  release="$(awk -v t="$began" 'BEGIN { print t + 0.4 + 1 / 60 }')"
  check "$what: the pin is back at rest 0.2 s after the release" \
    "b - r >= 0.2 - $tolerance && b - r <= 0.2 + $tolerance" b="$back" r="$release"
  check "$what: no stage before the spring-back" 's > b' s="$(time_of '"event":"stage"')" b="$back"
  local sound
  sound="$(time_of 'rolling pin.mp3')"
  [ -n "$sound" ] || fail "$what: the pin never reached the dough"
  check "$what: the loop sound starts at the first contact, after the spring-back" \
    's > b' s="$sound" b="$back"
  ROLL_TURNED="$(time_of '"stage":"0"')"
  ROLL_DONE="$(time_of '"stage":"3"')"
  [ -n "$ROLL_TURNED" ] && [ -n "$ROLL_DONE" ] || fail "$what: the rolling did not finish"
  check "$what: the pin turns at 2.6 s of rolling" \
    "r >= 2.6 - $tolerance && r <= 2.6 + $tolerance" r="$(rolled_until "$ROLL_TURNED")"
  check "$what: the dough is rolled at 7.8 s of rolling" \
    "r >= 7.8 - $tolerance && r <= 7.8 + $tolerance" r="$(rolled_until "$ROLL_DONE")"
  [ "$(count_of '"stage":"3"')" = 1 ] || fail "$what: not one last stage"
  [ "$(count_of 'sound/other/draw_success.mp3')" = 1 ] || fail "$what: not one success sound"
  check "$what: the cutting comes 0.6 s after the stars" \
    "c - d >= 0.6 - $tolerance && c - d <= 0.6 + $tolerance" \
    c="$(time_of '"name":"CookieCut"')" d="$ROLL_DONE"
}
