#!/usr/bin/env bash
# Prints the play of the three foods in one run, from launch, for the frame FRAME: the cookie
# made, decorated and eaten; the chocolate cake made, decorated, eaten and photographed; the
# fruit tart made, decorated, eaten and photographed, whose next leads to the party; the party
# eaten and photographed, and its curtain back to the food choice. The three-food play and
# its benchmark both run this script. With "again", the three foods are played once more
# after the party, each of them then leading to the party again, as after the first party
# every finished food does. Usage: three_foods_script.sh FRAME [again]
FRAME="$1"
source "$(dirname "$0")/home_lib.sh"
source "$(dirname "$0")/drag_lib.sh"
source "$(dirname "$0")/cake_lib.sh"
source "$(dirname "$0")/lines_lib.sh"

# Each food from the food choice to the next on its eating screen.
cookie() {
  cookie_line_steps
  echo "wait 2.3"
  cookie_icing_and_candy
  echo "tap @btn_next"
  echo "expect-screen EatLayer 1"
  cookie_eaten_steps
}
cake() {
  cake_to_oven 0
  cake_oven_steps 0
  echo "wait 2.6"
  cake_decorated_steps 0
  echo "expect-screen EatLayer 1"
  cake_eaten_steps
  echo "tap @btn_next"
}
tart() {
  tart_line_steps 0
  echo "tap @btn_next"
}

back_to_food_choice() {
  cat <<SCRIPT
expect-screen ChooseFood 1
wait 0.9
shot choose_food_after_$1_$FRAME
SCRIPT
}

# The cookie and then the cake each lead back to the food choice, the tart to the party.
to_food_choice
cookie
back_to_food_choice cookie
cake
back_to_food_choice cake
tart
party_steps "$FRAME"
if [ "${2:-}" = again ]; then
  for food in cookie cake tart; do
    "$food"
    party_steps "after_${food}_again_$FRAME"
  done
fi
