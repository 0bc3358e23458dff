#!/usr/bin/env bash
# Every way of closing the main window asks the one question, once; Cancel
# (Escape) leaves the program running. The same close request made a second
# time while the question is open brings the question to the front and
# changes nothing else: no second question, the main window stays as it was,
# and Cancel then leaves it exactly as before.
source "${DAIXI_E2E_LIB:-$(dirname "$0")/lib.sh}"
start_x
start_app
w=$(main_window)

main_state() { # what must not change: mapped, geometry, window-manager state
  xwininfo -id "$w" 2>/dev/null | awk '/Map State|Absolute upper-left|Width:|Height:/' | tr -s ' '
  xprop -id "$w" _NET_WM_STATE 2>/dev/null
}

wait_question_focused() {
  local q; q=$(question_window)
  for _ in $(seq 50); do [ "$(xdotool getwindowfocus 2>/dev/null)" = "$q" ] && return; sleep 0.1; done
}

cancel_question() { # description
  wait_question_focused
  xdotool key Escape
  for _ in $(seq 30); do [ "$(question_count)" = 0 ] && break; sleep 0.1; done
  [ "$(question_count)" = 0 ] || fail "$1: question still open after Escape"
  app_running || fail "$1: program ended on Cancel"
}

# Opens the question with `request`, makes the same request again while it
# is open, checks that only the question came forward, then answers Cancel.
# A key request (Alt+F4, the window menu) made while the question has the
# keyboard goes to the question, whose own rules answer Alt+F4 with Cancel:
# with `may_answer` that outcome is allowed, the main window must still be
# as it was.
close_twice() { # description, request command [may_answer]
  local what=$1 request=$2 may_answer=${3:-} before q
  before=$(main_state)
  $request
  wait_for "the question after $what" question_window
  sleep 0.3
  [ "$(question_count)" = 1 ] || fail "$what: $(question_count) questions"
  q=$(question_window)
  $request
  sleep 0.8
  xwininfo -id "$w" >/dev/null 2>&1 || fail "$what, twice: the main window was destroyed"
  [ "$(main_state)" = "$before" ] || fail "$what, twice: the main window changed: $(main_state)"
  if [ -n "$may_answer" ] && [ "$(question_count)" = 0 ]; then
    app_running || fail "$what, twice: the program ended"
    pass "$what, twice: the second reached the question and answered Cancel; main window as it was"
    return
  fi
  [ "$(question_count)" = 1 ] || fail "$what, twice: $(question_count) questions"
  [ "$(question_window)" = "$q" ] || fail "$what, twice: the open question was replaced"
  [ "$(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //')" = "$(printf '0x%x' "$q")" ] ||
    fail "$what, twice: the question is not the active window"
  cancel_question "$what"
  [ "$(main_state)" = "$before" ] || fail "$what: Cancel changed the main window: $(main_state)"
  pass "$what, twice: one question, brought forward; Cancel leaves the main window as it was"
}

# Our title bar's close button (the main window is maximised; it is the last
# caption button, 6 pixels in from the right edge).
read -r _ _ width _ <<<"$(frame_geometry "$w")"
close_button() { xdotool mousemove $((width - 6 - 16)) 16 click 1; }
# Alt+F4 and the window menu (Alt+Space, Up wraps to its last item, Close),
# with the keyboard focus put on the main window first.
alt_f4() { xdotool windowfocus --sync "$w" 2>/dev/null; xdotool key alt+F4; }
window_menu() { xdotool windowfocus --sync "$w" 2>/dev/null; xdotool key alt+space; sleep 0.5; xdotool key Up Return; }
# A task bar's Close: _NET_CLOSE_WINDOW sent to the main window.
task_bar_close() { wmctrl -i -c "$w"; }

xdotool windowactivate --sync "$w"
close_twice "Alt+F4" alt_f4 may_answer
close_twice "the window menu's Close" window_menu may_answer
close_twice "the task bar's Close (_NET_CLOSE_WINDOW)" task_bar_close
close_twice "our title bar's close button" close_button
shot after-close-paths

# The window list's Close by name still reaches the main window.
wmctrl -c "$TITLE"
wait_for "the question after closing by name" question_window
cancel_question "closing by name"
pass "closing by name asks; Cancel keeps the program"
