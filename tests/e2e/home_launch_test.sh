#!/usr/bin/env bash
# Launch to the home screen at 3.0 s with its own tune; play is locked while it spins in; then
# play pushes the food choice. Usage: home_launch_test.sh PELMORA FRAME SHOTS
PELMORA="$1" FRAME="$2" SHOTS="$3"
source "$(dirname "$0")/home_lib.sh"

run_game "$FRAME" "
expect-screen LoadingLayer
wait 2.9
expect-screen LoadingLayer
expect-screen HomeLayer 0.2
# The play button is still spinning in 3.4 s after the screen appeared.
wait 3.3
tap @btn_play
wait 0.5
expect-screen HomeLayer
wait 0.7
shot home_$FRAME
tap @btn_play
expect-screen ChooseFood 3.5
" --shots "$SHOTS"

loading="$(time_of '"event":"screen","name":"LoadingLayer"')"
home="$(time_of '"event":"screen","name":"HomeLayer"')"
loading_tune="$(time_of '"path":"sound/Kids Fun.mp3"')"
home_tune="$(time_of '"event":"music","path":"sound/start page.mp3"')"
spin="$(time_of 'play button_spin magnify.mp3')"
choice="$(time_of '"event":"screen","name":"ChooseFood"')"
for value in loading home loading_tune home_tune spin choice; do
  [ -n "${!value}" ] || fail "no trace of $value"
done
check "home screen 3.0 s after the loading screen, within a frame" \
  "h - l >= 2.983 && h - l <= 3.017" l="$loading" h="$home"
check "the home tune replaces the loading tune as the screen appears" \
  "k <= m && m - h <= 0.017 && m >= h" k="$loading_tune" m="$home_tune" h="$home"
[ "$(count_of 'play button_spin magnify.mp3')" = 1 ] || fail "play took a tap while spinning in"
check "the only play that counted came after the spin-in (4.3 s)" "s - h >= 4.3" s="$spin" h="$home"
# Pushed 2.5 s after the tap; the trace names it once its 0.8 s fade has run.
check "food choice pushed 2.5 s after the play tap" "c - s >= 3.28 && c - s <= 3.35" \
  c="$choice" s="$spin"
[ -s "$SHOTS/home_$FRAME.png" ] || fail "no screenshot"
echo "home at ${home} s (loading from ${loading} s), play at ${spin} s, food choice at ${choice} s"
