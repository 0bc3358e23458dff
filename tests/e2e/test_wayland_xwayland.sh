#!/usr/bin/env bash
# On a Wayland session (weston with Xwayland, no platform chosen) the
# program goes through Xwayland: its main window is an X window with its
# caption, maximised, and it closes through the title bar's close button and
# the question with exit code 0. weston runs nested in a bare X server, whose
# pointer and keys reach it as a person's would; the program's windows are
# looked up on Xwayland.
source "${DAIXI_E2E_LIB:-$(dirname "$0")/lib.sh}"
# The fixture server as the engine's proxy, so the picture shows the sales
# application; weston's clean-up and this test's error handling stay.
source "$(dirname "${BASH_SOURCE[0]}")/webview_lib.sh"
trap - ERR
source "$(dirname "${BASH_SOURCE[0]}")/weston_lib.sh"
trap 'stop_server; stop_weston; stop_all' EXIT
start_bare_x
start_weston nested --xwayland
# The session as a Wayland desktop sets it up; Qt's platform is left unset.
unset QT_QPA_PLATFORM
export WAYLAND_DISPLAY=$WAYLAND_SOCKET_NAME XDG_SESSION_TYPE=wayland DISPLAY=$XWAYLAND_DISPLAY
start_server
start_app
w=$(main_window)
[ "$(xdotool getwindowname "$w")" = "$TITLE" ] || fail "caption"
pass "the main window is an Xwayland window with its caption"

# weston maximises it as it maps it: the whole output below weston's panel.
maximised() {
  window_rect "$w"
  xprop -id "$w" _NET_WM_STATE | grep -q MAXIMIZED_HORZ && [ "$WW" = "$WESTON_WIDTH" ] &&
    [ $((WY + WH)) = "$WESTON_HEIGHT" ] && echo yes
}
wait_for "the main window maximised" maximised
pass "the main window is maximised"
wait_painted
sleep 1
import -window "$w" "$SHOTS/wayland-xwayland.png"; echo "screenshot: $SHOTS/wayland-xwayland.png"

# The title bar's close button (maximised: no border), at the same place on
# weston's output, whose window is at the bare screen's origin. Clicked once
# Xwayland has the pointer there.
window_rect "$w"
close_x=$((WX + WW - 6 - 16)) close_y=$((WY + 15))
weston_pointer "$close_x" "$close_y"
pointer_on_close() { [ "$(xdotool getmouselocation | cut -d' ' -f1-2)" = "x:$close_x y:$close_y" ] && echo yes; }
wait_for "the pointer on the close button on Xwayland" pointer_on_close
bare_xdotool click 1
wait_for "the question after the close button" question_window
q=$(question_window)
import -window "$q" "$SHOTS/wayland-xwayland-question.png"
# Tab to OK, then Enter, once the question has the keyboard.
for _ in $(seq 30); do [ "$(xdotool getwindowfocus 2>/dev/null)" = "$q" ] && break; sleep 0.1; done
bare_xdotool key Tab Return
wait_app_exit
[ "$APP_RC" = 0 ] || fail "exit code $APP_RC after OK"
pass "closed through the question with exit code 0"
