#!/usr/bin/env bash
# The back key on the home screen asks to exit; yes ends the process with status 0 half a
# second after the answer. Usage: home_exit_test.sh PELMORA FRAME
PELMORA="$1" FRAME="$2"
source "$(dirname "$0")/home_lib.sh"

run_game "$FRAME" "
expect-screen HomeLayer 3.2
wait 1
back
$(answer yes)
wait 3
" --draw-on-demand

click="$(time_of 'button_general.mp3' last)"
exit_time="$(time_of '"event":"exit","status":0')"
[ -n "$click" ] || fail "the yes button was not pressed"
[ -n "$exit_time" ] || fail "no exit with status 0"
# The dialog closes (0.32 s) before it answers; the game then waits 0.5 s.
check "exit about 0.5 s after the answer" "e - c >= 0.78 && e - c <= 0.9" e="$exit_time" c="$click"
echo "yes at ${click} s, exit at ${exit_time} s"
