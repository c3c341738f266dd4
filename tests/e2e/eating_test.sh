#!/usr/bin/env bash
# A child eating the decorated cookie: next on the decoration pushes the eating screen, a tap
# while the cookie flies in takes no bite, back returns to the decoration as it was, next again,
# a grid of bites past 60 %, eat again, the photo page (album and e-mail), next to the food
# choice. Checks the trace, the album JPEG and the share PNG.
# Usage: eating_test.sh PELMORA FRAME SHOTS
PELMORA="$1" FRAME="$2" SHOTS="$3"
source "$(dirname "$0")/home_lib.sh"

# A fake mail client that records what it is given.
mkdir -p "$WORK/bin"
cat >"$WORK/bin/xdg-email" <<MAIL
#!/usr/bin/env bash
printf '%s\n' "\$@" >>"$WORK/mail.txt"
MAIL
chmod +x "$WORK/bin/xdg-email"
export PATH="$WORK/bin:$PATH"

play() {
  cat <<SCRIPT
$(cookie_to_eating)
wait 0.3
tap @food
shot eat_flying_$FRAME
wait 1.5
shot eat_hint_$FRAME
tap @btn_pre
expect-screen DecorationLayer 0.3
shot back_to_decoration_$FRAME
tap @btn_next
expect-screen EatLayer 1
wait 1.8
tap @food+0,40
expect-node tap_eat hidden 0.7
wait 2.2
tap @food-90,0
tap @food+90,0
wait 4.2
expect-node btn_next hidden
expect-node eat_again hidden
shot eat_partial_$FRAME
$(bite_grid food 95 3 3)
expect-node eat_again visible 2.8
expect-node btn_next visible 0.8
wait 0.8
shot eat_eaten_$FRAME
tap @eat_again
wait 0.7
expect-node eat_again hidden
expect-node btn_next visible
shot eat_whole_again_$FRAME
tap @btn_camer
tap @btn_close
wait 0.6
expect-node btn_ablum visible
shot photo_page_$FRAME
tap @btn_ablum
expect-node btn_ok visible 1
wait 0.4
shot album_saved_$FRAME
tap @btn_ok
wait 0.5
tap @btn_share
wait 0.2
tap @btn_share
wait 0.2
tap @btn_close
wait 0.6
expect-node btn_ablum hidden
shot photo_closed_$FRAME
tap @btn_next
expect-screen ChooseFood 1
wait 0.9
shot choose_food_again_$FRAME
SCRIPT
}

run_game "$FRAME" "$(play)" --shots "$SHOTS" --draw-on-demand --seed 5 \
  --start-at DecorationLayer --food foodIndex=1 --food cookieFlavor=3 --food cookieShape=1

screens="$(grep -F '"event":"screen"' "$TRACE" | sed 's/.*"name":"\([^"]*\)".*/\1/' | tr '\n' ' ')"
[ "$screens" = "DecorationLayer EatLayer DecorationLayer EatLayer ChooseFood " ] ||
  fail "screens in the wrong order: $screens"
grep -F '"event":"screen"' "$TRACE" | grep -q '"depth":[4-9]' && fail "the stack grew deeper than three"
[ "$(grep -F '"event":"saved"' "$TRACE" | grep -c 'eatFood1.png')" = 2 ] || fail "not saved twice"
[ "$(count_of '"message":"Image was saved to your Camera Roll!"')" -ge 1 ] || fail "no album message"

# The second eating screen: no bite before eating begins, the whole at T0 + 3.7 s, the first
# share at T0 + 5.7 s.
t0="$(grep -F '"name":"EatLayer"' "$TRACE" | sed -n '2s/^{"t":\([0-9.]*\),.*/\1/p')"
whole="$(grep -F '"event":"eaten"' "$TRACE" | head -n1 | sed 's/^{"t":\([0-9.]*\),.*/\1/')"
share="$(grep -F '"event":"eaten"' "$TRACE" | grep -F '"share"' | head -n1 | sed 's/^{"t":\([0-9.]*\),.*/\1/')"
check "the whole is measured at T0 + 3.7 s" 'w - t >= 3.68 && w - t <= 3.72' t="$t0" w="$whole"
check "the first share comes at T0 + 5.7 s" 's - t >= 5.68 && s - t <= 5.72' t="$t0" s="$share"

# Two e-mails with the same file; exactly one album JPEG and one share PNG.
[ "$(grep -c -x -- '--subject' "$WORK/mail.txt")" = 2 ] || fail "not two e-mails"
[ "$(count_of '"event":"email","subject":"Pelmora Food"')" = 2 ] || fail "not two e-mail trace lines"
[ "$(grep -c -x -F 'Pelmora Food' "$WORK/mail.txt")" = 2 ] || fail "the subject is not Pelmora Food"
jpegs=("$WORK"/storage/PelmoraFood/*.jpg)
pngs=("$WORK"/storage/shareCache/share/*.png)
[ "${#jpegs[@]}" = 1 ] && [ -f "${jpegs[0]}" ] || fail "not one album picture"
[ "${#pngs[@]}" = 1 ] && [ -f "${pngs[0]}" ] || fail "not one share picture"
[ "$(grep -c -x -F "${pngs[0]}" "$WORK/mail.txt")" = 2 ] || fail "the e-mails do not carry the share picture"
if command -v identify >/dev/null && identify -version 2>/dev/null | grep -q ImageMagick; then
  size="$(identify -format '%wx%h' "${jpegs[0]}")"
  [ "$(identify -format '%wx%h' "${pngs[0]}")" = "$size" ] || fail "the share picture's size differs"
  [ "$(identify -format '%[channels]' "${pngs[0]}")" = srgb ] || fail "the share picture has alpha"
fi
echo "ate the cookie, ate it again, kept and sent the photo, back to the food choice at $FRAME"
