#!/usr/bin/env bash
# Natively on Wayland (Qt's platform chosen explicitly), under weston nested
# in a bare X server: restoring through the title bar's button, maximising
# and restoring through the window menu never kill the program; restored, it
# takes its own bounds once the compositor has agreed; it then closes through
# the question with exit code 0. The client's protocol log (WAYLAND_DEBUG)
# shows what was asked and answered.
source "${DAIXI_E2E_LIB:-$(dirname "$0")/lib.sh}"
source "$(dirname "${BASH_SOURCE[0]}")/weston_lib.sh"
start_bare_x
start_weston nested
weston_window() { xdotool search --onlyvisible --classname "^weston-" 2>/dev/null | head -1; }
wait_for "weston's window on $DISPLAY" weston_window
weston_window=$(weston_window)

: >"$APP_LOG"
(export WAYLAND_DISPLAY=$WAYLAND_SOCKET_NAME QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1
 unset DISPLAY; exec "$BINARY") >"$APP_LOG" 2>&1 &
APP_PID=$!

count() { grep -c "$1" "$APP_LOG" || true; }
# The compositor's configure events for the program's top-level window.
maximized_configure='xdg_toplevel@[0-9]*\.configure([0-9]*, [0-9]*, array\[[0-9]*\])'
wait_for "the window maximised by the compositor" count_positive "$maximized_configure"
sleep 3 # the skin takes the frame over at the first activation
app_running || fail "program ended at start-up"
window_rect "$weston_window" # the output's origin on the X screen: WX WY
shot wayland-native-maximised

# The output's height less the maximised window's gives weston's panel.
read -r width height <<<"$(grep -o 'xdg_toplevel@[0-9]*\.configure([0-9]*, [0-9]*' "$APP_LOG" | tail -1 | sed 's/.*(//; s/,//')"
panel=$((WESTON_HEIGHT - height))
check_alive() { # what was done
  sleep 1.5
  app_running || fail "$1 killed the program"
  grep -q "does not match the configured" "$APP_LOG" && fail "$1: protocol error"
  pass "$1 keeps the program running"
}

# The title bar's restore button, second from the right.
unset_before=$(count 'unset_maximized()')
# On a busy machine the first click can come before the skin has the frame:
# click again, as a person would.
for _ in 1 2 3; do
  xdotool mousemove $((WX + 300)) $((WY + 300)) sleep 0.3 \
    mousemove $((WX + width - 6 - 33 - 16)) $((WY + panel + 15)) sleep 0.3 click 1
  for _ in $(seq 20); do [ "$(count 'unset_maximized()')" -gt "$unset_before" ] && break 2; sleep 0.1; done
done
check_alive "the title bar's restore button"
[ "$(count 'unset_maximized()')" -gt "$unset_before" ] ||
  fail "no restore was asked for (weston at $WX,$WY; pointer $(xdotool getmouselocation))"
for _ in $(seq 30); do grep -q 'set_window_geometry(0, 0, 1024, 768)' "$APP_LOG" && break; sleep 0.1; done
grep -q 'set_window_geometry(0, 0, 1024, 768)' "$APP_LOG" || fail "restored without its 1024x768 bounds"
pass "restored to its 1024x768 outer bounds after the compositor agreed"
shot wayland-native-restored

# The window menu (Alt+Space): 最大化 (X), then 还原 (R).
# The key goes in once the menu's pop-up surface exists.
window_menu() { # key
  local before; before=$(count '\.get_popup(')
  for _ in 1 2 3; do
    xdotool key alt+space
    for _ in $(seq 30); do [ "$(count '\.get_popup(')" -gt "$before" ] && break 2; sleep 0.1; done
  done
  [ "$(count '\.get_popup(')" -gt "$before" ] || fail "Alt+Space opened no window menu"
  sleep 0.5
  xdotool key "$1"
}
# Chooses an entry of the window menu until the compositor is asked for what it
# does (a key pressed while the menu is still being mapped can be lost).
menu_until() { # key request
  local before; before=$(count "$2")
  for _ in 1 2 3; do
    window_menu "$1"
    for _ in $(seq 30); do [ "$(count "$2")" -gt "$before" ] && return 0; sleep 0.1; done
  done
  return 1
}
menu_until x '\.set_maximized()' || fail "no maximise was asked for"
check_alive "the window menu's 最大化"
menu_until r 'unset_maximized()' || fail "no restore was asked for by the menu"
check_alive "the window menu's 还原"

# Closing: the window menu's 关闭, the question, Tab to OK and Enter.
window_menu c
sleep 1.5
app_running || fail "closed without the question"
shot wayland-native-question
xdotool key Tab Return
wait_app_exit
[ "$APP_RC" = 0 ] || fail "exit code $APP_RC after OK"
pass "closed through the question with exit code 0"
