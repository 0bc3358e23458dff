#!/usr/bin/env bash
# On a Wayland session (weston with Xwayland, no platform chosen) the
# program goes through Xwayland: its main window is an X window with its
# caption, and it closes through the question with exit code 0. weston runs
# nested in a bare X server, whose pointer and keys reach it as a person's
# would; the program's windows are looked up on Xwayland.
source "${DAIXI_E2E_LIB:-$(dirname "$0")/lib.sh}"
# The fixture server as the engine's proxy, so the picture shows the sales
# application; weston's clean-up and this test's error handling stay.
source "$(dirname "${BASH_SOURCE[0]}")/webview_lib.sh"
trap - ERR
source "$(dirname "${BASH_SOURCE[0]}")/weston_lib.sh"
trap 'stop_server; stop_weston; stop_all' EXIT
start_bare_x
OUTER_DISPLAY=$DISPLAY
start_weston nested --xwayland
# The session as a Wayland desktop sets it up; Qt's platform is left unset.
unset QT_QPA_PLATFORM
export WAYLAND_DISPLAY=$WAYLAND_SOCKET_NAME XDG_SESSION_TYPE=wayland DISPLAY=$XWAYLAND_DISPLAY
start_server
start_app
w=$(main_window)
[ "$(xdotool getwindowname "$w")" = "$TITLE" ] || fail "caption"
pass "the main window is an Xwayland window with its caption"
wait_painted
sleep 1
import -window "$w" "$SHOTS/wayland-xwayland.png"; echo "screenshot: $SHOTS/wayland-xwayland.png"

# The title bar's close button (the window is maximised: no border), at
# the same place on weston's output, whose window is at the outer origin.
window_rect "$w"
close_question() {
  for _ in 1 2 3; do
    DISPLAY=$OUTER_DISPLAY xdotool mousemove $((WX + WW - 6 - 16)) $((WY + 15)) sleep 0.3 click 1
    for _ in $(seq 30); do [ -n "$(question_window)" ] && return; sleep 0.1; done
  done
  fail "the close button opened no question"
}
close_question
q=$(question_window)
import -window "$q" "$SHOTS/wayland-xwayland-question.png"
# Tab to OK, then Enter.
for _ in $(seq 30); do [ "$(xdotool getwindowfocus 2>/dev/null)" = "$q" ] && break; sleep 0.1; done
DISPLAY=$OUTER_DISPLAY xdotool key Tab Return
wait_app_exit
[ "$APP_RC" = 0 ] || fail "exit code $APP_RC after OK"
pass "closed through the question with exit code 0"
