#!/usr/bin/env bash
# The page sees keys first. A page that consumes Ctrl+F, Ctrl+P, Ctrl+R, F5
# and Alt+Right (preventDefault) gets them and nothing of ours happens: no
# find window, no print preview, no reload, no going forward. On a page that leaves them alone, the page
# still sees each key and then our shortcut runs. The page's console stays
# out of the program's stderr.
source "${DAIXI_E2E_LIB:-$(dirname "$0")/lib.sh}"
source "$(dirname "$0")/webview_lib.sh"
start_x
start_server --landing /clothing/terminal
start_app
wait_painted /clothing/terminal
focus_main
for key in ctrl+f ctrl+p ctrl+r F5; do
  xdotool key "$key"
  name=$(echo "$key" | tr 'A-Z' 'a-z')
  wait_until "the page taking $key" 5 beacons event=consumed key="$name"
done
sleep 1.5
shot webview-page-keys-consumed
[ -z "$(window_named "查找")" ] || fail "the find window opened for a consumed Ctrl+F"
[ -z "$(window_named "打印预览")" ] || fail "the print preview opened for a consumed Ctrl+P"
[ "$(requests GET /clothing/terminal)" = 1 ] || fail "a consumed Ctrl+R or F5 reloaded the page"
[ "$(window_named "$TITLE")" = "$(main_window)" ] || fail "another window took the activation"
pass "a page that consumes Ctrl+F, Ctrl+P, Ctrl+R and F5 gets them, and nothing else happens"

# The page's second link leads to a page without keys of its own.
xdotool key Tab Tab Return
wait_painted /clothing/keys
focus_main
xdotool key ctrl+f
wait_until "the find window" 5 window_named "查找"
wait_until "the page seeing Ctrl+F" 5 beacons event=key page=/clothing/keys key=f ctrl=1
xdotool key Escape
wait_until "the find window closing" 5 sh -c "[ -z \"\$(xdotool search --onlyvisible --name '^查找' 2>/dev/null)\" ] && echo 1"
focus_main
xdotool key ctrl+p
wait_until "the print preview" 15 window_named "打印预览"
wait_until "the page seeing Ctrl+P" 5 beacons event=key page=/clothing/keys key=p ctrl=1
shot webview-page-keys-preview
xdotool key Escape
wait_until "the print preview closing" 10 sh -c "[ -z \"\$(xdotool search --onlyvisible --name '^打印预览' 2>/dev/null)\" ] && echo 1"
focus_main
before=$(requests GET /clothing/keys)
xdotool key ctrl+r
wait_until "the reload by Ctrl+R" 10 at_least $((before + 1)) requests GET /clothing/keys
wait_until "the reloaded page" 10 at_least 2 beacons event=paint page=/clothing/keys
xdotool key F5
wait_until "the reload by F5" 10 at_least $((before + 2)) requests GET /clothing/keys
app_running || fail "program ended"
! grep -q "console-probe" "$APP_LOG" || fail "the page's console reached the program's stderr"
pass "a page that leaves the keys alone sees them, and then our shortcuts run"

# Alt+Left, left alone, goes back to the terminal; there Alt+Right is the
# terminal's own and goes nowhere.
keys_requests=$(requests GET /clothing/keys)
xdotool key alt+Left
wait_until "going back to the terminal" 10 at_least 2 beacons event=show page=/clothing/terminal
xdotool key alt+Right
wait_until "the terminal taking Alt+Right" 5 beacons event=consumed key=alt+arrowright
sleep 1.5
[ "$(requests GET /clothing/keys)" = "$keys_requests" ] || fail "a consumed Alt+Right went forward"
[ "$(last_beacon_value page event=show)" = /clothing/terminal ] || fail "not on the terminal any more"
pass "Alt+Left goes back; the page's own Alt+Right does not go forward"
