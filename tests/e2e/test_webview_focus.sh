#!/usr/bin/env bash
# The keyboard between the page and the program's own windows: keys go to
# the window that has the focus, never to the page under the pointer; while
# the question is open the page takes no clicks and no keys, and it has the
# keyboard again once the question is answered; a click in the page takes
# the keyboard back from another window of the program.
source "${DAIXI_E2E_LIB:-$(dirname "$0")/lib.sh}"
source "$(dirname "$0")/webview_lib.sh"
open_keys_page
xdotool type --delay 40 'ab'
wait_until "the typed text" 5 beacons event=input field=memo value=ab
memo_value() { last_beacon_value value event=input field=memo; }

# The memo field lies in the page's form, below its header, its navigation
# (whose second link leads to the goods page), its heading and the line of
# article numbers.
client_area "$(main_window)"
FIELD_X=$((X + 160)) FIELD_Y=$((Y + 195))
LINK_X=$((X + 76)) LINK_Y=$((Y + 69))

open_question
xdotool mousemove "$FIELD_X" "$FIELD_Y"
sleep 0.2
xdotool type --delay 40 'xy'
xdotool click 1
sleep 0.3
xdotool type --delay 40 'z'
xdotool mousemove "$LINK_X" "$LINK_Y" click 1
sleep 0.8
[ "$(memo_value)" = ab ] || fail "the page took keys while the question was open: $(memo_value)"
[ "$(requests GET /clothing/goods)" = 0 ] || fail "the page took a click while the question was open"
[ -n "$(question_window)" ] || fail "the question went away"
pass "while the question is open the page takes no keys or clicks"
xdotool key Escape
sleep 0.5
[ -z "$(question_window)" ] || fail "Escape did not answer the question"
sleep 0.5 # the window manager gives the main window the focus back
xdotool type --delay 40 'c'
wait_until "typing after the question" 5 beacons event=input field=memo value=abc
pass "the page has the keyboard again after the question"

xdotool key ctrl+f
wait_until "the find dialog" 5 window_named "查找"
xdotool mousemove "$FIELD_X" "$FIELD_Y"
sleep 0.2
xdotool type --delay 40 'qq'
sleep 0.8
[ "$(memo_value)" = abc ] || fail "keys typed into the find dialog reached the page under the pointer"
shot webview-focus-find
xdotool click 1
sleep 0.3
xdotool type --delay 40 'd'
wait_until "typing after a click in the page" 5 beacons event=input field=memo value=abcd
pass "keys go to the focused window, and a click in the page gives it the keyboard"
app_running || fail "program ended"
