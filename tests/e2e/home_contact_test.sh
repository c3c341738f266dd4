#!/usr/bin/env bash
# On a Chinese device the contact link opens the panel, whose links open the pages and a
# release elsewhere on it closes it; on an English device there is no link.
# Usage: home_contact_test.sh PELMORA FRAME SHOTS
PELMORA="$1" FRAME="$2" SHOTS="$3"
source "$(dirname "$0")/home_lib.sh"

run_game "$FRAME" "
expect-screen HomeLayer 3.2
wait 1
tap @btn_contact
expect-node contact_panel visible
shot contact_$FRAME
tap @link_agreement
tap @link_privacy
expect-node contact_panel visible
tap 40 40
expect-node contact_panel hidden
" --lang zh --shots "$SHOTS"
[ "$(count_of '"event":"url"')" = 2 ] || fail "the two links did not each open a page"
grep -F '"event":"url"' "$TRACE" | head -n1 | grep -q 'user-agreement\|agreement' ||
  fail "the first link is not the user agreement"

# Without --lang the environment names the language.
unset LANGUAGE LC_MESSAGES
export LC_ALL=C.UTF-8 LANG=en_GB.UTF-8
run_game "$FRAME" "
expect-screen HomeLayer 3.2
expect-node btn_contact hidden
" --draw-on-demand
echo "contact panel works in Chinese; no link in English"
