#!/usr/bin/env bash
# A page whose script never yields is noticed within 15 s: a message offers
# to wait or to reload; reload ends the renderer and brings the page back.
# A slow page that still yields is left alone, and the status bar's clock
# ticks throughout.
source "${DAIXI_E2E_LIB:-$(dirname "$0")/lib.sh}"
source "$(dirname "$0")/webview_lib.sh"
HANG=/clothing/hang
MESSAGE=网页没有响应
start_x
start_server --landing "$HANG?focus=btn-slow"
start_app
wait_painted "$HANG"
w=$(main_window)
client_area "$w"
clock="$((WIDTH - 650))x20+$((X + 650))+$((Y + HEIGHT - 23))"

# The clock panel, sampled every 1.5 s into a file while the test runs.
samples=$(mktemp)
(while :; do import -window root -crop "$clock" png:- 2>/dev/null | md5sum >>"$samples"; sleep 1.5; done) &
SAMPLER=$!
# The clock never showed the same time in three samples running (3 s); one
# repeat is allowed for a screenshot that a busy machine delayed.
clock_ticked() {
  awk 'prev == $1 && prev2 == $1 { stood++ } { prev2 = prev; prev = $1 } END { exit stood > 0 }' "$samples" ||
    fail "the clock stood still for 3 s or more (see $samples)"
}
message_window() { window_named "$MESSAGE"; }

focus_main
xdotool key Return
wait_until "the slow task to start" 5 beacons event=slow state=start
for _ in $(seq 20); do
  [ -z "$(message_window)" ] || fail "a slow page that still works was taken for hung"
  [ "$(beacons event=slow state=done)" = 1 ] && break
  sleep 1
done
[ "$(beacons event=slow state=done)" = 1 ] || fail "the slow task did not finish"
[ -z "$(message_window)" ] || fail "a slow page that still works was taken for hung"
pass "a slow page (8 x 2 s of work) is left alone"

painted=$(beacons event=paint page="$HANG")
xdotool key Tab Return
wait_until "the page to hang" 5 beacons event=hang state=start
hung=$SECONDS
wait_until "the hang message" 16 message_window
[ $((SECONDS - hung)) -le 15 ] || fail "the message came after $((SECONDS - hung)) s"
sleep 0.5
shot webview-hang
pass "the hung page: the message after $((SECONDS - hung)) s"

xdotool key alt+w
sleep 1
[ -z "$(message_window)" ] || fail "waiting did not close the message"
wait_until "the message again while the page still hangs" 16 message_window
[ "$(beacons event=paint page="$HANG")" = "$painted" ] || fail "the page reloaded while the staff waited"
pass "wait: the message closes, and comes back while the page still hangs"

xdotool key alt+r
wait_until "the page back after reload" 10 at_least $((painted + 1)) beacons event=paint page="$HANG"
sleep 1
[ -z "$(message_window)" ] || fail "the message stayed after the reload"
app_running || fail "the program ended"
kill "$SAMPLER"
clock_ticked
pass "reload brings the page back; the clock ticked throughout ($(wc -l <"$samples") samples)"
