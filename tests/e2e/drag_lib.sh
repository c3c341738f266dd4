# Child-sized drags, shared by the plays of every screen. A small child grabs a thing where it
# looks grabbable, by its visible middle, and lets go where it looks right, on the visible
# middle of where it goes, missing both by up to 20 design units. Such a drag must succeed at
# every frame shape.
#
#   source drag_lib.sh
#   child_drag ROUND K THING TARGET [SECONDS]
#   child_tap ROUND K THING
#
# prints the script line of the K-th drag (or tap) of a play in round ROUND (0 to
# DRAG_ROUNDS - 1); a tap misses the thing's middle as the drag's start does. The
# misses are the corners of the square of ±20 at both ends, so that together they take the
# drop point to every corner of ±40 from where a perfect drag would leave it, plus a perfect
# drag. Drag K of round R uses miss (K + R) mod DRAG_ROUNDS: played in every round, each drag
# of a play meets every miss.
DRAG_MISSES=(
  "+0,+0 +0,+0"
  "+20,+20 -20,-20"
  "-20,+20 +20,-20"
  "+20,-20 -20,+20"
  "-20,-20 +20,+20"
)
DRAG_ROUNDS=${#DRAG_MISSES[@]}

# The grab and drop misses of the K-th drag of round ROUND.
child_misses() {
  echo "${DRAG_MISSES[$((($2 + $1) % DRAG_ROUNDS))]}"
}

child_drag() {
  local round="$1" k="$2" thing="$3" target="$4" seconds="${5:-0.5}"
  local miss
  read -r -a miss <<<"$(child_misses "$round" "$k")"
  echo "drag @$thing${miss[0]} @$target${miss[1]} $seconds"
}

child_tap() {
  local round="$1" k="$2" thing="$3"
  local miss
  read -r -a miss <<<"$(child_misses "$round" "$k")"
  echo "tap @$thing${miss[0]}"
}
