#!/usr/bin/env bash
# The cookie line from the flavour choice to the chosen baked cookie, played as a child would:
# two choices (the last one counts), the curtain, six ingredients poured in a mixed order with
# a drop beside the bowl first, stirring with a pause, rolling the dough flat, cutting six
# cookies, baking them and choosing one. Screenshots of every stage go to $COOKIE_SHOTS when
# it is set.
set -euo pipefail
PELMORA="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
SHOTS="${COOKIE_SHOTS:-$WORK/shots}"
mkdir -p "$SHOTS"

cat >"$WORK/cookies.script" <<'SCRIPT'
expect-screen HomeLayer 3.2
wait 4.4
tap @btn_play
expect-screen ChooseFood 3.5
wait 0.9
tap @food_1
wait 0.3
tap @btn_next
expect-screen CookieChooseFlavor 0.5
# Taps while the row slides in do nothing.
tap 240 480
expect-node btn_next hidden
wait 1.0
shot flavour_row
# Flavour 5 sits further along the row: scroll to it, pick it, scroll back and pick 1.
drag 560 480 160 480 0.4
wait 1.0
tap @cookie_5
wait 0.5
drag 100 480 500 480 0.4
wait 1.0
tap @cookie_1
wait 0.5
shot flavour_chosen
tap @btn_next
expect-screen ChangeLoading 0.5
wait 1.5
shot curtain
expect-screen CookieIngredients 4
wait 2.2
shot first_batch
# Dropped beside the bowl: it springs back and nothing pours.
drag @whitesugar 600 560 0.4
wait 0.5
expect-node whitesugarInbowl hidden
drag @vanilla 335 560 0.4
wait 2
drag @milk 335 560 0.4
wait 3
shot two_poured
expect-node flour hidden
drag @whitesugar 335 560 0.4
expect-node flour visible 3
wait 1.5
shot second_batch
drag @egg 335 560 0.4
wait 2
drag @butter 335 560 0.4
wait 1
drag @flour 335 560 0.4
wait 4
shot spoon_arrived
# Into the bowl in one move, then stir 1.4 s, lift, and stir on.
down @spoon
move 350 500
up 350 500
stroke 320 420 1.4 40
shot stirred_1_4
stroke 310 420 0.5 40
shot first_stage
stroke 290 420 6.5 40
wait 0.5
shot mixed
wait 2
shot final_pose
# The rolling table: the pin comes, is rolled onto the dough and rolls it flat.
expect-screen CookieRoll 1
wait 1.8
shot roll_waiting
down @tool
move @dough
up @dough
stroke @tool 2.8 15
shot roll_turned
stroke @tool 5.2 15
shot rolled_stars
expect-screen CookieCut 1
# The cutting table: six cookies cut, then the curtain to the oven.
wait 1.6
shot cut_start
drag @cutter_small0 @limit_0 0.5
wait 0.6
drag @cutter_small1 @limit_1 0.5
wait 0.6
drag @cutter_small3 @limit_2 0.5
wait 0.6
drag @cutter_small2 @limit_3 0.5
wait 0.6
drag @cutter_small4 @limit_4 0.5
wait 0.6
drag @cutter_small0 @limit_5 0.5
expect-node btn_next visible 1
wait 1.0
shot cut_six
tap @btn_next
expect-screen CookieBake 4.5
# The oven: two quick taps bake once; the cookie in place 2 is chosen, a second tap does nothing.
wait 1.0
shot oven_closed
tap @button
tap @button
wait 7.5
shot cookies_out
tap @cookie_2
tap @cookie_4
wait 1.5
shot cookie_chosen
SCRIPT

TRACE="$WORK/trace.jsonl"
if ! "$PELMORA" --headless --script "$WORK/cookies.script" \
  --shots "$SHOTS" --trace "$TRACE" --writable "$WORK/writable" --storage "$WORK/storage" \
  2>"$WORK/stderr.txt"; then
  cat "$WORK/stderr.txt" >&2
  exit 1
fi

fail() {
  echo "FAIL: $1" >&2
  grep -v MoveDistancePercent "$TRACE" | grep -v ComponentTouchMove >&2
  exit 1
}

# Game times of every trace line that contains all of the given texts.
times_of() {
  grep -F "$1" "$TRACE" | { if [ $# -gt 1 ]; then grep -F "$2"; else cat; fi; } |
    sed -n 's/^{"t":\([0-9.]*\),.*/\1/p'
}
component() {
  times_of "\"key\":\"$1\"" "\"owner\":\"$2\""
}
first() { head -n1; }
count() { wc -l | tr -d ' '; }

# The curtain lasts about 3.1 s and the dough table fades in over 0.8 s.
curtain="$(times_of '"name":"ChangeLoading"' | first)"
table="$(times_of '"name":"CookieIngredients"' | first)"
awk -v c="$curtain" -v t="$table" 'BEGIN { d = t - c; if (d < 3.8 || d > 4.0) exit 1 }' ||
  fail "curtain to dough table took $(awk -v c="$curtain" -v t="$table" 'BEGIN{print t-c}') s"

# Flavour 1's bottle holds a powder that sprinkles for 1.1 s; flavour 5's drop falls in 0.55 s.
vstart="$(component FallThingstartFall vanilla | first)"
vend="$(component FallThingfallEnd vanilla | first)"
awk -v s="$vstart" -v e="$vend" 'BEGIN { d = e - s; if (d < 1.08 || d > 1.12) exit 1 }' ||
  fail "the vanilla of flavour 1 did not pour for 1.1 s ($vstart to $vend)"

# The sugar dropped beside the bowl sprang back and poured only later.
[ "$(component ComponentTouchCancle whitesugar | count)" -ge 1 ] || fail "no spring back"
sugar_back="$(component ComponentTouchCancle whitesugar | first)"
sugar_pour="$(component FallThingstartFall whitesugar | first)"
awk -v b="$sugar_back" -v p="$sugar_pour" 'BEGIN { exit !(p > b) }' ||
  fail "the sugar poured before it was dragged into the bowl"

# Six pours, and the second batch comes 0.35 s after the third.
[ "$(times_of FallThingfallEnd | count)" -eq 6 ] || fail "not six pours"
third="$(times_of FallThingfallEnd | sed -n 3p)"
second_batch="$(times_of '"path":"sound/ingredients_fly_in.mp3"' | awk -v a="$third" '$1 > a' | first)"
awk -v a="$third" -v b="$second_batch" 'BEGIN { d = b - a; if (d < 0.34 || d > 0.36) exit 1 }' ||
  fail "second batch at $second_batch s, third pour at $third s"

# Stirring time is counted from the first stir of each stroke (its loop sound) to the lift;
# the finished dough no longer hears the last lift.
stirred_until() {
  local moment="$1"
  paste <(times_of 'sound/cookies/stir dough.mp3"') \
    <(component ComponentTouchEnd spoon | tail -n +2) |
    awk -v m="$moment" '{ end = ($2 != "" && $2 < m) ? $2 : m; if ($1 < m) total += end - $1 }
                        END { printf "%.3f", total }'
}
first_stage="$(component TimerChangeFrame mixLayer | first)"
mixed="$(component TimerChangeEnd mixLayer | first)"
[ -n "$first_stage" ] && [ -n "$mixed" ] || fail "the dough never changed"
[ "$(component TimerChangeFrame mixLayer | count)" -eq 5 ] || fail "not five dough stages"
at_first="$(stirred_until "$first_stage")"
at_end="$(stirred_until "$mixed")"
awk -v s="$at_first" 'BEGIN { if (s < 1.48 || s > 1.52) exit 1 }' ||
  fail "first dough stage after $at_first s of stirring, not 1.5 s"
awk -v s="$at_end" 'BEGIN { if (s < 7.68 || s > 7.72) exit 1 }' ||
  fail "mixing ended after $at_end s of stirring, not 7.7 s"

# The burst sounds, and 1.4 s later the rolling table fades in over 0.8 s.
[ -n "$(times_of 'sound/cookies/dough ready.mp3"' | first)" ] || fail "no burst"
rolling="$(times_of '"name":"CookieRoll"' | first)"
awk -v m="$mixed" -v r="$rolling" 'BEGIN { d = r - m; if (d < 2.166 || d > 2.234) exit 1 }' ||
  fail "the rolling table came at $rolling s, the dough was mixed at $mixed s"

# The dough is rolled and the cutting follows 0.6 s after the stars.
turned="$(times_of '"stage":"0"' | first)"
rolled="$(times_of '"stage":"3"' | first)"
cutting="$(times_of '"name":"CookieCut"' | first)"
[ -n "$turned" ] && [ -n "$rolled" ] && [ -n "$cutting" ] || fail "the dough was not rolled"
awk -v r="$rolled" -v c="$cutting" 'BEGIN { d = c - r; if (d < 0.566 || d > 0.634) exit 1 }' ||
  fail "the cutting came at $cutting s, the stars at $rolled s"
# Six cuts recorded as planned, one bake, and the cookie of place 2 (shape 3) chosen; the
# decoration screen replaces the oven 1.3 s later.
[ "$(times_of '"event":"cut"' | count)" -eq 6 ] || fail "not six cuts"
[ "$(times_of '"cookieShapes":"0,1,3,2,4,0"' | count)" -eq 1 ] || fail "the shapes were not recorded"
[ "$(times_of 'sound/baking.mp3","loop":"1"' | count)" -eq 1 ] || fail "not one bake"
[ "$(times_of '"event":"food","cookieShape"' | count)" -eq 1 ] || fail "not one choice"
chosen="$(times_of '"cookieShape":"3"' | first)"
decoration="$(times_of '"name":"DecorationLayer"' | first)"
[ -n "$chosen" ] && [ -n "$decoration" ] || fail "the cookie of place 2 was not chosen"
awk -v c="$chosen" -v d="$decoration" 'BEGIN { t = d - c; if (t < 1.266 || t > 1.334) exit 1 }' ||
  fail "the hand-over came at $decoration s, the choice at $chosen s"
echo "curtain ${curtain}-${table} s; first stage after ${at_first} s, mixed after ${at_end} s of stirring; rolled at ${rolled} s"
