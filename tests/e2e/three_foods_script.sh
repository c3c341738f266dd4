#!/usr/bin/env bash
# Prints the play of the three foods in one run, from launch, for the frame FRAME: the cookie
# made, decorated and eaten; the chocolate cake made, decorated, eaten and photographed; the
# fruit tart made, decorated, eaten and photographed, whose next leads to the party; the party
# eaten and photographed, and its curtain back to the food choice. The three-food play and
# its benchmark both run this script. Usage: three_foods_script.sh FRAME
FRAME="$1"
source "$(dirname "$0")/home_lib.sh"
source "$(dirname "$0")/drag_lib.sh"
source "$(dirname "$0")/cake_lib.sh"
source "$(dirname "$0")/lines_lib.sh"

# The cookie, the first food: its next leads to the food choice.
to_food_choice
cookie_line_steps
echo "wait 2.3"
cookie_icing_and_candy
echo "expect-screen EatLayer 1"
cookie_eaten_steps
cat <<SCRIPT
expect-screen ChooseFood 1
wait 0.9
shot choose_food_after_cookie_$FRAME
SCRIPT
# The cake, the second: two foods finished, still not the party.
cake_to_oven 0
cake_oven_steps 0
echo "wait 2.6"
cake_decorated_steps 0
echo "expect-screen EatLayer 1"
cake_eaten_steps
cat <<SCRIPT
tap @btn_next
expect-screen ChooseFood 1
wait 0.9
shot choose_food_after_cake_$FRAME
SCRIPT
# The tart, the third: its next leads to the party.
tart_line_steps 0
echo "tap @btn_next"
party_steps "$FRAME"
