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
