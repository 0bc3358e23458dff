#!/usr/bin/env bash
# A server that cannot be reached or fails gets the program's own page,
# which tries again by itself and brings the application back with no key
# pressed: down at start, stopped while running, and 503 from the proxy.
source "${DAIXI_E2E_LIB:-$(dirname "$0")/lib.sh}"
source "$(dirname "$0")/webview_lib.sh"
start_x
port=$(free_port)
use_proxy "$port"
start_app
started=$SECONDS
wait_until "the retry page" 20 recovery_page_shown
app_running || fail "the program ended without its server"
shot webview-retry
not_blank "$SHOTS/webview-retry.png" 20
pass "the server down at start: the retry page"
PORT=$port start_server
wait_until "the start page with no key pressed" 40 at_least 1 beacons event=paint page="$START_PATH"
[ $((SECONDS - started)) -le 35 ] || fail "the page came back after $((SECONDS - started)) s"
pass "down at start, then started: the page is back after $((SECONDS - started)) s"

stop_server
focus_main
xdotool key F5
wait_until "the retry page" 20 recovery_page_shown
app_running || fail "the program ended when its server stopped"
PORT=$port start_server
restarted=$SECONDS
painted=$(beacons event=paint page="$START_PATH")
wait_until "the page after the server restarted" 15 at_least $((painted + 1)) beacons event=paint page="$START_PATH"
pass "stopped while running, started again: back after $((SECONDS - restarted)) s with no key"

# F5 on the retry page tries at once.
stop_server
xdotool key F5
wait_until "the retry page" 20 recovery_page_shown
PORT=$port start_server
painted=$(beacons event=paint page="$START_PATH")
xdotool key F5
wait_until "F5 on the retry page" 3 at_least $((painted + 1)) beacons event=paint page="$START_PATH"
pass "F5 on the retry page retries at once"

stop_server
PORT=$port start_server --unavailable 1
painted=$(beacons event=paint page="$START_PATH")
xdotool key F5
wait_until "the retry page for the 503" 20 recovery_page_shown
shot webview-retry-503
wait_until "the application after the 503" 10 at_least $((painted + 1)) beacons event=paint page="$START_PATH"
[ -z "$(recovery_page_shown)" ] || fail "the retry page stayed after the application came back"
pass "503 from the proxy: the retry page, then the application"
app_running || fail "program ended"
