#!/usr/bin/env bash
# Nothing waits for the window manager's answer about frames: without a
# window manager (nobody answers _NET_REQUEST_FRAME_EXTENTS) the question is
# on screen soon after a click on our title bar's close button. The program
# used to wait a quarter of a second for that answer twice first: 560-680 ms
# on a quiet machine, over a second on a busy one; now about 60 ms quiet and
# 300 ms busy (best of five, the search that sees the window included).
source "${DAIXI_E2E_LIB:-$(dirname "$0")/lib.sh}"
# A bare X server first: no window manager.
exec {XVFB_FD}< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
XVFB_PID=$!
read -r -t 30 number <&"$XVFB_FD" || fail "Xvfb did not start"
export DISPLAY=":$number"
trap 'kill "$XVFB_PID"; stop_all' EXIT
start_app
w=$(main_window)
sleep 1

# Best of five rounds: close click to question on screen, in ms; each round
# answers Cancel on 取消. Sets BEST.
measure() { # label
  local bx by t0 ms
  window_rect "$w"
  local border=$SKIN_BORDER
  xprop -id "$w" _NET_WM_STATE 2>/dev/null | grep -q MAXIMIZED_VERT && border=0
  # Our close button: the last caption button, 6 pixels in from the border.
  bx=$((WX + WW - border - 6 - 16)); by=$((WY + border + 15))
  BEST=
  for round in 1 2 3 4 5; do
    t0=$(date +%s%N)
    xdotool mousemove "$bx" "$by" click 1
    for _ in $(seq 1000); do [ -n "$(question_window)" ] && break; sleep 0.005; done
    [ -n "$(question_window)" ] || fail "$1, round $round: no question after our close button"
    ms=$((($(date +%s%N) - t0) / 1000000))
    echo "$1, round $round: close click to question on screen: $ms ms"
    { [ -z "$BEST" ] || [ "$ms" -lt "$BEST" ]; } && BEST=$ms
    [ "$round" = 1 ] && shot "question-$1"
    window_rect "$(question_window)" # skinned: our border and title bar inside
    sleep 0.2
    xdotool mousemove $((WX + SKIN_BORDER + 182 + 37)) $((WY + SKIN_BORDER + SKIN_TITLE + 125 + 12)) click 1
    for _ in $(seq 50); do [ "$(question_count)" = 0 ] && break; sleep 0.1; done
    [ "$(question_count)" = 0 ] || fail "$1, round $round: 取消 did not close the question"
    app_running || fail "$1, round $round: the program ended on Cancel"
    sleep 0.3
  done
}

measure no-wm
[ "$BEST" -lt 500 ] || fail "without a window manager the question took $BEST ms at best to appear"
pass "without a window manager the question is on screen $BEST ms after the click (best of 5)"
