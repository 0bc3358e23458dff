#!/usr/bin/env bash
# Tab past the page's last element: the main window holds no other widget
# that takes the focus, so the focus comes round to the page again and the
# next Tab reaches its first element; the page keeps the keyboard all along.
source "${DAIXI_E2E_LIB:-$(dirname "$0")/lib.sh}"
source "$(dirname "$0")/webview_lib.sh"
open_keys_page
xdotool type --delay 40 'a'
wait_until "typing in the memo field" 5 beacons event=input field=memo value=a
# The memo field is the page's last element; its first two are the home
# link and the goods link. The first Tab leaves the page and, no other
# widget taking the focus, comes round to it; the page then starts again at
# its top.
for _ in 1 2 3; do xdotool key Tab; sleep 0.4; done
xdotool key Return
wait_until "the goods page, by the second link" 10 beacons event=show page=/clothing/goods
[ "$(last_beacon_value value event=input field=memo)" = a ] || fail "Tab typed into the memo field"
shot webview-tab-round
app_running || fail "program ended"
pass "Tab past the last element comes round to the page's first"
