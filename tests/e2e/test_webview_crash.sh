#!/usr/bin/env bash
# A killed renderer leaves the program running with a page that says so and
# counts down to a reload: the page is back within 5 s with no key pressed.
# The fourth kill in a row leaves the page waiting for a person; F5 (or its
# button) loads the page again.
source "${DAIXI_E2E_LIB:-$(dirname "$0")/lib.sh}"
source "$(dirname "$0")/webview_lib.sh"
start_x
start_server
start_app
wait_painted

kill_renderers() {
  local victims
  wait_until "a renderer" 10 renderers
  victims=$(renderers)
  kill -9 $victims 2>/dev/null || true  # one may have ended by itself meanwhile
}

for n in 1 2 3; do
  painted=$(beacons event=paint page="$START_PATH")
  sleep 0.5
  kill_renderers
  killed=$(date +%s.%N)
  [ "$n" = 1 ] && wait_until "the crash page after kill $n" 4 recovery_page_shown && shot webview-crashed
  wait_until "the page back after kill $n" 6 at_least $((painted + 1)) beacons event=paint page="$START_PATH"
  took=$(python3 -c 'import sys; print(f"{float(sys.argv[1]) - float(sys.argv[2]):.1f}")' \
    "$(last_beacon_time event=paint page="$START_PATH")" "$killed")
  python3 -c 'import sys; sys.exit(float(sys.argv[1]) > 5)' "$took" ||
    fail "kill $n: the page came back after $took s"
  pass "kill $n: the page is back after $took s with no key pressed"
  app_running || fail "the program ended with its renderer"
done

painted=$(beacons event=paint page="$START_PATH")
sleep 0.5
kill_renderers
wait_until "the crash page after the fourth kill" 10 recovery_page_shown
sleep 6
[ "$(beacons event=paint page="$START_PATH")" = "$painted" ] || fail "the fourth kill reloaded by itself"
[ -n "$(recovery_page_shown)" ] || fail "the crash page is gone after the fourth kill"
shot webview-crashed-waiting
pass "the fourth kill in a row: the page waits"

focus_main
xdotool key F5
wait_until "the page again" 10 at_least $((painted + 1)) beacons event=paint page="$START_PATH"
pass "F5 on the crash page loads the page again"
app_running || fail "program ended"
