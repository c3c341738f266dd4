# The food lines as a small child plays them, in script fragments shared by the plays of one
# line and the play of all three foods in one run. Each steps function prints script lines
# from the moment its screen's `screen` line is in (a food's from the food choice's, after
# to_food_choice of home_lib.sh); shots are named NAME_FRAME.
#
#   source home_lib.sh; source drag_lib.sh; source lines_lib.sh (the cake's steps: cake_lib.sh too)
#   photo_kept TAG                   on an eating screen: a photo kept in the album
#   cookie_line_steps                the cookie from the food choice to its decoration
#   cookie_icing_and_candy           the cookie painted with icing, a candy on it
#   cookie_eaten_steps               from its eating screen: bites past 60 %, then next
#   cake_to_oven ROUND [LINES]       the cake from the food choice through its batter to the oven
#   tart_line_steps ROUND            the tart from the food choice to its photo kept
#   party_steps TAG                  from the next that leads to the party to the food choice
#   cake_decorated_steps ROUND       every category once, a sweet taken off, a plate, next
#   cake_eaten_steps                 from its eating screen: bites past 60 %, the photo kept

# On an eating screen once its buttons are in: the camera, the photo page, the photo kept in
# the album, its message answered, the page closed. Shots are named NAME_TAG.
photo_kept() {
  local tag="$1"
  cat <<SCRIPT
tap @btn_camer
wait 0.6
expect-node btn_ablum visible 1
shot photo_page_$tag
tap @btn_ablum
expect-node btn_ok visible 1
wait 0.4
shot photo_saved_$tag
tap @btn_ok
wait 0.5
tap @btn_close
wait 0.6
expect-node btn_ablum hidden
SCRIPT
}

# Two flavour choices (the last one counts), the curtain, six ingredients poured in a mixed
# order with a drop beside the bowl first, stirring with a pause, the pin dropped beside the
# dough and then rolled in three touches, six cookies cut with two drops that glide back and a
# swipe along the bar, baking with two quick taps, a press on a cookie released off the pan,
# and the choice of the cookie in place 2.
cookie_line_steps() {
  cat <<SCRIPT
$(to_cookie_flavours)
# Taps while the row slides in do nothing.
tap @cookie_1
expect-node btn_next hidden
wait 1.0
shot flavour_row_$FRAME
# Flavour 5 sits further along the row: scroll to it, pick it, scroll back and pick 1.
drag @cookie_3 @cookie_3-400,0 0.4
wait 1.0
tap @cookie_5
wait 0.5
drag @cookie_5 @cookie_5+400,0 0.4
wait 1.0
tap @cookie_1
wait 0.5
shot flavour_chosen_$FRAME
tap @btn_next
expect-screen ChangeLoading 0.5
wait 1.5
shot curtain_$FRAME
expect-screen CookieIngredients 4
wait 2.2
shot first_batch_$FRAME
# Dropped beside the bowl: it springs back and nothing pours.
drag @whitesugar @limit+265,0 0.4
wait 0.5
expect-node whitesugarInbowl hidden
drag @vanilla @limit 0.4
wait 2
drag @milk @limit 0.4
wait 3
shot two_poured_$FRAME
expect-node flour hidden
drag @whitesugar @limit 0.4
expect-node flour visible 3
wait 1.5
shot second_batch_$FRAME
drag @egg @limit 0.4
wait 2
drag @butter @limit 0.4
wait 1
drag @flour @limit 0.4
wait 4
shot spoon_arrived_$FRAME
# Into the bowl in one move, then stir 1.4 s, lift, and stir on; each stroke begins on the
# spoon where the last one left it.
down @spoon
move @spoonLImit+30,126
up @spoonLImit+30,126
stroke @spoonLImit+0,46 1.4 40
shot stirred_1_4_$FRAME
stroke @spoonLImit-10,46 0.5 40
shot first_stage_$FRAME
stroke @spoonLImit-30,46 6.5 40
wait 0.5
shot mixed_$FRAME
wait 2
shot final_pose_$FRAME
# The rolling table: the pin dropped beside the dough springs back; then onto the dough in
# one move, and rolled 1.0 s, 1.6 s and 5.4 s.
expect-screen CookieRoll 1
wait 1.8
shot roll_waiting_$FRAME
drag @tool @tool+0,-150 0.4
wait 0.5
down @tool
move @dough
up @dough
stroke @tool 1.0 15
wait 0.5
stroke @tool 1.6 15
wait 0.4
shot roll_turned_$FRAME
expect-node title_h visible
stroke @tool 5.4 15
shot rolled_stars_$FRAME
expect-screen CookieCut 1
# The cutting table: the text leaves by itself; the same cutter twice, a drop between the rows
# and one on the reset button glide back, a swipe along the bar to its end, four more cookies
# with the cutters now in view.
wait 1.6
shot cut_start_$FRAME
expect-node text hidden 5
drag @cutter_small1 @limit_0 0.5
wait 0.6
drag @cutter_small1 @limit_1 0.5
wait 0.6
drag @cutter_small2 @dough 0.5
wait 0.6
expect-node btn_reset visible
drag @cutter_small2 @btn_reset 0.5
wait 0.6
drag @cutter_small3 @cutter_small0 0.4
wait 1.0
drag @cutter_small6 @limit_2 0.5
wait 0.6
shot cut_three_$FRAME
drag @cutter_small8 @limit_3 0.5
wait 0.6
drag @cutter_small7 @limit_4 0.5
wait 0.6
drag @cutter_small9 @limit_5 0.5
expect-node btn_next visible 1
wait 1.0
shot cut_six_$FRAME
tap @btn_next
expect-screen ChangeLoading 0.5
expect-screen CookieBake 4.5
# The oven: two quick taps bake once; a press on a cookie released off the pan chooses
# nothing; the cookie in place 2 is chosen, and a second tap right after does nothing.
wait 1.0
shot oven_closed_$FRAME
tap @button
tap @button
wait 2
shot baking_$FRAME
wait 2.6
shot door_open_$FRAME
wait 3.4
shot cookies_out_$FRAME
down @cookie_1
move @startOver
up @startOver
wait 0.3
tap @cookie_2
tap @cookie_4
wait 0.9
shot cookie_chosen_$FRAME
expect-screen DecorationLayer 1
SCRIPT
}

# On the decoration screen, once the cookie is in: icing painted across the cookie, a candy
# tapped on below its middle.
cookie_icing_and_candy() {
  cat <<SCRIPT
tap @tab_icing
wait 1.2
tap @item0
wait 0.3
drag @food-260,40 @food+260,40 0.4
tap @tab_candy
wait 1.2
tap @item0
wait 0.3
tap @food+0,-90
wait 0.4
SCRIPT
}

# From the cookie's eating screen line: a grid of bites once eating has begun, past 60 %, next.
cookie_eaten_steps() {
  cat <<SCRIPT
wait 1.8
tap @food
wait 2.2
$(bite_grid food 95 3 3 0 0)
expect-node btn_next visible 3.6
wait 0.2
tap @btn_next
SCRIPT
}

FLAVOURS=(chocolate vanilla strawberry greentea blueberry)
# From the moment an ingredient reaches the bowl to its step being counted.
declare -A DROP_SECONDS=([sugar]=2.0 [flour]=2.0 [egg]=2.9 [milk]=4.0 [butter]=2.5
  [chocolate]=3.0 [vanilla]=3.75 [strawberry]=1.0 [greentea]=3.35 [blueberry]=1.0)
# The whisk's head lies at (0.14, 0.18) of its 200 x 300 picture from the lower left: from the
# picture's middle that is (-72, -96), so a finger holding the middle keeps it (72, 96) off.
HEAD_X=72 HEAD_Y=96
# The whisk's target is the bowl's middle moved 5 to the left.
RECT_X=-5

# The strip moved left one cake at a time, each drag from a cake's middle to where the one
# before it stands, until flavour K stands in sight.
bring_into_sight() {
  local k="$1"
  for ((step = 1; step < k; ++step)); do
    echo "drag @choose_${FLAVOURS[step]} @choose_${FLAVOURS[step - 1]} 1.0"
    echo "wait 0.5"
  done
}

# Drag K of the round takes ingredient NAME to the bowl and waits until it is counted.
put_in() {
  local round="$1" k="$2" name="$3"
  child_drag "$round" "$k" "$name" bowl
  awk -v s="${DROP_SECONDS[$name]}" 'BEGIN { printf "wait %.2f\n", s + 0.3 }'
}

# The whisk held by its middle (missing by the grab miss of drag K), never lifted: a small
# first move sends the bowl to the middle of the screen; 1.6 s later the head is dragged into
# it (missing its middle by the drop miss) and the finger circles there, radius 40, one turn a
# second, for 5 s.
stir() {
  local round="$1" k="$2" miss
  read -r -a miss <<<"$(child_misses "$round" "$k")"
  awk -v g="${miss[0]}" -v d="${miss[1]}" -v hx="$HEAD_X" -v hy="$HEAD_Y" -v rx="$RECT_X" 'BEGIN {
    split(g, m, ","); split(d, j, ",")
    printf "down @whisk%+d,%+d\n", m[1], m[2]
    printf "move @whisk%+d,%+d\n", m[1] - 3, m[2]
    print "wait 1.6"
    centre = sprintf("@bowl%+d,%+d", rx + hx + m[1] + j[1], hy + m[2] + j[2])
    printf "drag @whisk%+d,%+d %s 0.3 hold\n", m[1], m[2], centre
    printf "stroke %s 5 40\n", centre
  }'
}

# The five cakes sweep past, the strip is dragged until flavour ROUND is in sight (after the
# script lines BEFORE_CHOICE, when given) and the cake tapped; on the batter every ingredient goes in at its first drag and the whisk stirs it
# smooth; next fades to the oven.
cake_to_oven() {
  local round="$1" before_choice="${2:-}" flavour="${FLAVOURS[$1]}" other
  cat <<SCRIPT
wait 0.9
tap @food_0
wait 0.3
tap @btn_next
expect-screen SelectLayer 2
wait 0.5
shot strip_sweep_$FRAME
wait 1.1
shot strip_$FRAME
expect-node btn_next hidden
$before_choice
$(bring_into_sight "$round")
$(child_tap "$round" 0 "choose_$flavour")
expect-node btn_next visible 0.1
wait 0.6
shot ${flavour}_chosen_$FRAME
$(child_tap "$round" 1 "choose_$flavour")
wait 0.5
tap @btn_next
expect-screen MakeScene 1.2
wait 2.8
shot batch1_$FRAME
expect-node $flavour visible
$(for other in "${FLAVOURS[@]}"; do [ "$other" = "$flavour" ] || echo "expect-node $other hidden"; done)
drag @flour @flour+0,-200 0.4
wait 0.6
$(child_drag "$round" 0 sugar bowl)
wait 1.0
shot sugar_pouring_$FRAME
wait 1.3
$(put_in "$round" 1 egg)
$(child_drag "$round" 2 egg bowl)
wait 1.6
shot egg_cracking_$FRAME
wait 1.6
expect-node egg hidden
$(put_in "$round" 3 flour)
wait 4.4
shot batch2_${flavour}_$FRAME
$(child_drag "$round" 4 milk bowl)
wait 2.0
shot milk_pouring_$FRAME
wait 2.3
$(put_in "$round" 5 butter)
$(child_drag "$round" 6 "$flavour" bowl)
wait 1.8
shot ${flavour}_pouring_$FRAME
wait 2.3
wait 2.8
shot whisk_ready_$FRAME
$(stir "$round" 7)
wait 0.8
shot batter_done_${flavour}_$FRAME
tap @btn_next
expect-screen OvenScene 1.5
SCRIPT
}

# Drags an ingredient into the bowl and sees it pour.
pour() {
  local round="$1" k="$2" thing="$3"
  child_drag "$round" "$k" "$thing" bowl
  echo "expect-node ${thing}Inbowl visible 0.5"
}

# The filling, the pour, the oven, the fruit topping, the decoration (a nut, a plate, a fork),
# bites about 110 units apart over the tart (its filling is 444 x 482) and the photo kept in
# the album; the photo page closed, next is the caller's.
tart_line_steps() {
  local round="$1"
  cat <<SCRIPT
wait 0.9
tap @food_2
wait 0.3
shot food_chosen_$FRAME
tap @btn_next
expect-screen FruitTartIngredients 0.5
wait 2.3
shot first_batch_$FRAME
drag @sugar 600 150 0.4
wait 0.5
expect-node sugarInbowl hidden
$(pour "$round" 0 egg1)
wait 0.6
shot egg_cracking_$FRAME
wait 1
$(pour "$round" 1 sugar)
wait 2.5
$(pour "$round" 2 milk)
wait 3
expect-node flour hidden
$(pour "$round" 3 egg0)
expect-node flour visible 3
wait 1.5
shot second_batch_$FRAME
$(pour "$round" 4 vanilla)
wait 1
$(pour "$round" 5 martha)
wait 3
$(pour "$round" 6 flour)
expect-node mixPrompt visible 5
wait 0.2
shot spoon_arrived_$FRAME
$(child_drag "$round" 7 spoon bowl)
expect-node mixPrompt hidden
stroke @bowl 1.4 40
shot stirred_1_4_$FRAME
stroke @bowl 0.5 40
shot first_stage_$FRAME
stroke @bowl-80,0 4.6 40
shot filling_done_$FRAME
expect-screen FruitTartPour 1.5
wait 0.3
tap @mixThing
wait 0.6
shot pour_ready_$FRAME
drag @mixThing 600 150 0.4
wait 0.5
$(child_drag "$round" 8 mixThing bow)
wait 1.2
shot pouring_$FRAME
expect-screen FruitTartBake 5
tap @button
wait 0.8
shot oven_closed_$FRAME
tap @button
tap @button
wait 1.0
shot baking_$FRAME
tap @startOver
wait 0.3
shot start_over_question_$FRAME
tap @btn_no
expect-screen FruitTartAddFruit 7
wait 2.5
shot topping_ready_$FRAME
tap @fruitLayer+0,44
tap @item0
wait 0.3
shot fruit_chosen_$FRAME
tap @fruitLayer+0,44
tap @fruitLayer-90,60
tap @fruitLayer+90,30
tap @fruitLayer+0,128
tap @item1
tap @fruitLayer-40,20
tap @fruitLayer+50,70
wait 0.3
shot fruits_on_tart_$FRAME
tap @btn_reset
wait 0.6
tap @btn_no
wait 0.5
tap @btn_reset
wait 0.6
tap @btn_yes
wait 0.5
tap @fruitLayer+0,44
tap @fruitLayer+70,50
wait 0.3
shot before_next_$FRAME
tap @btn_next
expect-screen ChangeLoading 0.5
wait 0.5
shot curtain_$FRAME
expect-screen DecorationLayer 4.5
wait 2.3
shot decoration_arrived_$FRAME
tap @tab_nuts
wait 1.2
tap @item0
wait 0.3
tap @food-30,50
wait 0.4
tap @tab_plates
wait 1.2
tap @item1
wait 1
tap @tab_forks
wait 1.2
tap @item0
wait 1
shot decorated_$FRAME
tap @btn_next
expect-screen EatLayer 1.5
# The whole tart is measured 3.7 s in; bites before that would shrink the whole.
wait 4
$(bite_grid food 110 4 4)
expect-node eat_again visible 2.8
wait 0.8
shot eaten_$FRAME
$(photo_kept "$FRAME")
SCRIPT
}

# From the next that leads to the party: the foods fly in and the hint shows, a few bites on the cookie
# only, then grids of bites on the three foods until eat-again and next come, the photo kept
# in the album, and the curtain back to the food choice. Shots are named NAME_TAG.
party_steps() {
  local tag="$1"
  cat <<SCRIPT
expect-screen EatLayer1 1
wait 1.0
shot party_arriving_$tag
wait 1.8
shot party_hint_$tag
wait 2.1
tap @food1-50,0
tap @food1+50,0
wait 4.2
expect-node btn_next hidden
expect-node eat_again hidden
shot party_partial_$tag
$(bite_grid food0 45 3 3 -25 -22)
$(bite_grid food1 60 3 3)
$(bite_grid food2 55 4 4)
expect-node eat_again visible 2.8
expect-node btn_next visible 0.8
wait 0.8
shot party_eaten_$tag
$(photo_kept "party_$tag")
tap @btn_next
expect-screen ChangeLoading 0.5
shot curtain_$tag
expect-screen ChooseFood 4.5
wait 0.9
shot choose_food_after_party_$tag
SCRIPT
}

# From the cake decoration's screen line with its opening over, every category once: a cake
# piece, a frosting piece shrunk at its hidden handle and a topper grown and turned (both of
# cake_lib.sh), a sweet, each dragged from its middle onto the cake's; a second sweet taken
# off by its cross; plate 2 (the column shows three plates whole); next.
cake_decorated_steps() {
  local round="$1"
  cat <<SCRIPT
tap @dec_icon_cake
wait 0.6
tap @item0
wait 1.2
$(child_drag "$round" 0 cake0 cake 0.5)
$(cake_frosting "$round" 1)
$(cake_topper "$round" 2)
tap @dec_icon_candy
wait 0.6
tap @item2
wait 1.2
$(child_drag "$round" 3 candy2 cake 0.5)
$(cake_sweet_off_and_plate)
shot cake_decorated_$FRAME
tap @btn_next
SCRIPT
}

# From the cake's eating screen line: bites over the cake and its topper (cake_lib.sh) past
# 60 %; the photo kept.
cake_eaten_steps() {
  cat <<SCRIPT
wait 2.2
shot cake_arrived_$FRAME
wait 1.7
$(cake_bites)
expect-node eat_again visible 5
expect-node btn_next visible 1
shot cake_eaten_$FRAME
$(photo_kept "cake_$FRAME")
SCRIPT
}
